// The SDK over the scripted platform stand-ins: ads, attribution and the device, delivered
// on the frames as the run delivers them.
#include "services/orvex/orvex_platform_bridge.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/core/wall_clock.h"
#include "engine/di/container.h"
#include "engine/platform/attribution.h"
#include "engine/platform/device_info.h"
#include "engine/platform/scripted_ads.h"
#include "services/orvex/orvex.h"
#include "services/orvex/orvex_ad.h"
#include "services/orvex/orvex_test_support.h"
#include "tests/support/temp_dir.h"

namespace tessary {
namespace {

class OrvexPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both clocks are reached through global functions and outlive a test, so they are set before
    // the SDK starts.
    engine::Time().Reset();
    engine::Wall().SetFixed(1710072000000);
  }
  void TearDown() override {
    // The container goes first, while the wall clock is still the scripted one; only then does
    // real time return.
    container.Dispose();
    engine::Wall().UseRealTime();
  }
  // The configuration file and the bindings must be in place before container.Start(); without
  // OrvexConfig.json the SDK would stay inactive and GetStaticInfo() would give null.
  void Start() {
    std::ofstream(dir / "OrvexConfig.json") << R"({"gameName": "Tessary"})";
    options.configFile = dir / "OrvexConfig.json";
    options.dataDir = dir.Path();
    container.BindInstance(options);
    container.Bind<engine::AdNetwork>().FromInstance(ads);
    container.Bind<engine::Attribution>().FromInstance(attribution);
    container.Bind<engine::DeviceInfo>().FromInstance(device);
    BindOrvexPlatform(container);
    BindOrvexServices(container);
    container.Start();
    orvex = container.Resolve<Orvex>();
    ad = container.Resolve<OrvexAd>();
  }
  // Frames as the run steps them: the clocks, the platform's poll, then the start-up context.
  void Frames(int count, float dt = 1.0f / 60) {
    for (int i = 0; i < count; ++i) {
      engine::Time().Advance(dt);
      engine::Wall().Advance(dt);
      // The polls come before Tick, so a result they deliver is already there for the same frame's
      // Tick.
      ads.Poll(dt);
      attribution.Poll(dt);
      container.Tick();
    }
  }
  // Reads the event names in file order. A missing file gives an empty list, and an event still
  // waiting in the upload queue does not show up.
  std::vector<std::string> Events() const {
    std::vector<std::string> names;
    std::ifstream in(dir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) names.push_back(nlohmann::json::parse(line).at("ev"));
    return names;
  }

  testing_support::TempDir dir;
  OrvexOptions options;
  engine::ScriptedAds ads;
  engine::ScriptedAttribution attribution;
  engine::ScriptedDevice device{"feedfacefeedfacefeedfacefeedface"};
  engine::Container container;
  Orvex* orvex = nullptr;
  OrvexAd* ad = nullptr;
};

TEST_F(OrvexPlatformTest, TheSdkRunsOverThePlatformStandIns) {
  Start();
  std::vector<std::string> attributions;
  orvex->SetAttributionInfoListener(
      [&](const AttributionInfo& info) { attributions.push_back(info.network); });
  RewardListener listener;
  ad->SetRewardedVideoListener(&listener);

  // The ad service and the shop reach the SDK through their ports, never the network directly
  // (the network has one listener, the SDK's).
  EXPECT_EQ(container.TryResolve<AdFacade>(), static_cast<AdFacade*>(ad));
  EXPECT_EQ(container.TryResolve<IEventLog>(), static_cast<IEventLog*>(orvex));
  ASSERT_NE(orvex->GetStaticInfo(), nullptr);
  EXPECT_EQ(orvex->GetStaticInfo()->deviceid, "feedfacefeedfacefeedfacefeedface");
  Frames(3);
  EXPECT_EQ(attributions, std::vector<std::string>{"Organic"});
  EXPECT_TRUE(ad->HasReward());
  EXPECT_TRUE(ad->HasInterstitial());
  EXPECT_EQ(ads.LoadsAsked(engine::AdKind::Banner), 1);

  ad->ShowReward("home_coin");
  Frames(3);
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"start home_coin", "closed home_coin reward"}));
  EXPECT_EQ(ads.LoadsAsked(engine::AdKind::Rewarded), 2);  // the next one at once
  EXPECT_TRUE(ad->HasReward());

  // Events reach the file only at an upload check, the first of which comes 3 game seconds after
  // start by default, so four seconds are run before reading. Two rewarded loads, one banner load
  // and one interstitial load make up the four ad_load events.
  Frames(60 * 4);
  const auto events = Events();
  EXPECT_EQ(std::count(events.begin(), events.end(), "ad_load"), 4);
  EXPECT_EQ(std::count(events.begin(), events.end(), "ad_show"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "game_start"), 1);
}

}  // namespace
}  // namespace tessary
