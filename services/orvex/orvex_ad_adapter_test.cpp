/*
 * Drives the ad adapter through a real container with scripted ads and device ports, and checks
 * load timing, reward hand-over, logged events and banner size. The fixture writes a
 * configuration, starts the services, then moves the frame and wall clocks by hand while ticking
 * the container. Loads stay unanswered until the test fires the callbacks that the fake kept from
 * Start. Logged events are read back from the analytics file, so a test ticks a few more seconds
 * before looking there.
 */
#include "services/orvex/orvex_ad_adapter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/core/wall_clock.h"
#include "engine/di/container.h"
#include "services/orvex/orvex.h"
#include "services/orvex/orvex_platform.h"
#include "services/orvex/orvex_test_support.h"
#include "tests/support/temp_dir.h"

namespace tessary {
namespace {

// The ads stand-in as a script: it records loads and answers when the test says so.
class FakeMediation final : public IOrvexMediation {
 public:
  // Keeps the adapter's callbacks, so that a test can answer a load or close an ad at a moment of
  // its choosing.
  bool Start(const OrvexConfig&, OrvexMediationEvents e) override {
    events = std::move(e);
    return true;
  }
  void Load(OrvexAdType type) override { loads.push_back(type); }
  bool IsReady(OrvexAdType type) override { return ready[static_cast<int>(type)]; }
  void Show(OrvexAdType type, const std::string& entry) override { shows.emplace_back(type, entry); }
  void ShowBanner(BannerPos, int width, int height) override { banner = {width, height}; }
  void HideBanner() override {}
  void RemoveBanner() override {}

  // Marks the ad ready before firing the event, so code that reacts by asking IsReady already gets
  // true.
  void Loaded(OrvexAdType type) {
    ready[static_cast<int>(type)] = true;
    events.loaded(type, "unit");
  }
  int Loads(OrvexAdType type) const { return static_cast<int>(std::count(loads.begin(), loads.end(), type)); }

  OrvexMediationEvents events;
  std::vector<OrvexAdType> loads;
  std::vector<std::pair<OrvexAdType, std::string>> shows;
  // Indexed by OrvexAdType: 0 reward, 1 interstitial, 2 banner. Show leaves the flag set, so a
  // test that plays an ad clears it itself.
  bool ready[3] = {false, false, false};
  std::pair<int, int> banner{0, 0};
};

class FakeDevice final : public IOrvexDevice {
 public:
  std::string InstallId() override { return "abc"; }
  std::string Model() override { return ""; }
  std::string SystemVersion() override { return ""; }
  bool HasNetwork() override { return online; }
  bool online = true;
};

class OrvexAdAdapterTest : public ::testing::Test {
 protected:
  // Pins the wall clock; from here it moves only through Seconds, which keeps the 30-second waits
  // exact.
  void SetUp() override {
    engine::Time().Reset();
    engine::Wall().SetFixed(1710072000000);
  }
  void TearDown() override {
    container.Dispose();
    engine::Wall().UseRealTime();
  }
  void Start(const std::string& config = R"({"gameName": "Tessary"})") {
    std::ofstream(dir / "OrvexConfig.json") << config;
    options.configFile = dir / "OrvexConfig.json";
    options.dataDir = dir.Path();
    container.BindInstance(options);
    container.Bind<IOrvexMediation>().FromInstance(mediation);
    container.Bind<IOrvexDevice>().FromInstance(device);
    BindOrvexServices(container);
    container.Start();
    ad = container.Resolve<OrvexAd>();
    adapter = container.Resolve<OrvexAdAdapter>();
  }
  // Both clocks move before the tick, so each tick sees the new time. Seconds(31) with the default
  // step makes 62 ticks; 0.5 has an exact binary form, so the count does not drift.
  void Seconds(double seconds, float dt = 0.5f) {
    for (double t = 0; t < seconds; t += dt) {
      engine::Time().Advance(dt);
      engine::Wall().Advance(dt);
      container.Tick();
    }
  }
  // The value texts of the events of that name written so far.
  std::vector<std::string> Values(const std::string& name) const {
    std::vector<std::string> found;
    std::ifstream in(dir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      const auto item = nlohmann::json::parse(line);
      if (item.at("ev") == name) found.push_back(item.at("value").get<std::string>());
    }
    return found;
  }
  // Like Values, but parses the text a second time, because the value entry is itself JSON held in
  // a string. Use it where key order does not matter.
  std::vector<nlohmann::json> Events(const std::string& name) const {
    std::vector<nlohmann::json> found;
    std::ifstream in(dir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      const auto item = nlohmann::json::parse(line);
      if (item.at("ev") == name) found.push_back(nlohmann::json::parse(item.at("value").get<std::string>()));
    }
    return found;
  }

  testing_support::TempDir dir;
  OrvexOptions options;
  FakeMediation mediation;
  FakeDevice device;
  // Declared after the fakes bound into it, so it is destroyed before them.
  engine::Container container;
  OrvexAd* ad = nullptr;
  OrvexAdAdapter* adapter = nullptr;
};

TEST_F(OrvexAdAdapterTest, MissingAdsAreLoadedAtOnceThenEveryThirtySecondsNeverTwiceAtATime) {
  Start();
  Seconds(0.5);
  EXPECT_EQ(mediation.Loads(OrvexAdType::Reward), 1);
  EXPECT_EQ(mediation.Loads(OrvexAdType::Interstitial), 1);
  EXPECT_EQ(mediation.Loads(OrvexAdType::Banner), 1);
  // 30 s on, nothing has answered: every kind is still loading, so nothing is asked again.
  Seconds(31);  // an attempt at 30 s
  EXPECT_EQ(mediation.loads.size(), 3u);
  // The video arrives, the interstitial fails: the next attempt asks for the interstitial only.
  mediation.Loaded(OrvexAdType::Reward);
  mediation.events.loadFailed(OrvexAdType::Interstitial, "unit", "3", "no fill");
  mediation.Loaded(OrvexAdType::Banner);
  // The clock stands at 0.5 + 31 = 31.5 s; 28 more give 59.5 s, half a second short of the next
  // attempt.
  Seconds(28);
  EXPECT_EQ(mediation.loads.size(), 3u);
  Seconds(2);  // the attempt at 60 s
  EXPECT_EQ(mediation.Loads(OrvexAdType::Interstitial), 2);
  EXPECT_EQ(mediation.loads.size(), 4u);
  EXPECT_TRUE(ad->HasReward());
  EXPECT_FALSE(ad->HasInterstitial());
  Seconds(4);  // past the upload's first check
  EXPECT_EQ(Events("ad_load").size(), 2u);
  const auto fails = Events("ad_load_fail");
  ASSERT_EQ(fails.size(), 1u);
  EXPECT_EQ(fails[0],
            (nlohmann::json{
                {"unitId", "unit"}, {"adtype", "interstitial"}, {"code", "3"}, {"message", "no fill"}}));
}

TEST_F(OrvexAdAdapterTest, NoNetworkNoLoad) {
  device.online = false;
  Start();
  Seconds(40);
  EXPECT_TRUE(mediation.loads.empty());
  device.online = true;
  // A full 30-second wait fits into these 31 s, wherever in its wait the adapter stood when the
  // network came back.
  Seconds(31);
  EXPECT_EQ(mediation.loads.size(), 3u);
}

TEST_F(OrvexAdAdapterTest, AClosedVideoPassesItsRewardFlagAndTheNextOneLoadsAtOnce) {
  Start();
  RewardListener listener;
  ad->SetRewardedVideoListener(&listener);
  Seconds(0.5);
  mediation.Loaded(OrvexAdType::Reward);
  ad->ShowReward("home_coin");
  ASSERT_EQ(mediation.shows.size(), 1u);
  EXPECT_EQ(mediation.shows[0].second, "home_coin");
  mediation.ready[0] = false;
  mediation.events.shown(OrvexAdType::Reward, "unit", "home_coin", {{"adsource_id", "house"}});
  mediation.events.clicked(OrvexAdType::Reward, "unit", "home_coin", {});
  mediation.events.closed(OrvexAdType::Reward, "unit", "home_coin", true, {});
  EXPECT_EQ(listener.calls,
            (std::vector<std::string>{"start home_coin", "click home_coin", "closed home_coin reward"}));
  EXPECT_EQ(mediation.Loads(OrvexAdType::Reward), 2);
  Seconds(4);
  const auto shows = Values("ad_show");
  ASSERT_EQ(shows.size(), 1u);
  // Compares the raw text to pin the key order: the ad info first, then unitId and adtype. Sorted
  // keys would put adtype before unitId.
  EXPECT_EQ(shows[0], R"({"adsource_id":"house","unitId":"unit","adtype":"reward"})");
  EXPECT_EQ(Events("ad_click").size(), 1u);
}

TEST_F(OrvexAdAdapterTest, TheBannerTakesTheConfiguredSizeOrTheDefaults) {
  struct Case {
    const char* config;
    int width, height;
  };
  // In the second case 0 and -1 both count as not configured: the width becomes 1080 - 10 = 1070
  // and the height 70.
  const Case cases[] = {
      {R"({"gameName": "T", "bannerWidth": 600, "bannerHeight": 90})", 600, 90},
      {R"({"gameName": "T", "bannerWidth": 0, "bannerHeight": -1})", kOrvexDesignWidth - 10, 70}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    // Built without a container, so its ports are still null and Init has to work out the size
    // without them.
    OrvexAdAdapter local;
    local.Init(*ParseOrvexConfig(c.config, "test"));
    EXPECT_EQ(local.BannerWidth(), c.width);
    EXPECT_EQ(local.BannerHeight(), c.height);
  }
}

}  // namespace
}  // namespace tessary
