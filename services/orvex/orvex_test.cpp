/*
 * Tests the SDK's core on a hand-stepped clock: staying inactive without a usable configuration,
 * the device information, the heartbeats and the single delivery of the attribution. Start()
 * writes the configuration, binds the fakes and starts the container; Frames() then moves game
 * time, and Written() reads what the upload has put in the local file. Events appear there only
 * after an upload check, so a test must run frames before it reads.
 */
#include "services/orvex/orvex.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "services/orvex/orvex_platform.h"
#include "tests/support/temp_dir.h"

namespace tessary {
namespace {

class FakeDevice final : public IOrvexDevice {
 public:
  std::string InstallId() override { return "abc"; }
  std::string Model() override { return "desktop"; }
  std::string SystemVersion() override { return "Linux"; }
  bool HasNetwork() override { return true; }
};

// Holds the SDK's callback so that a test decides when, and how often, a result arrives. Stop()
// empties it, after which Deliver() does nothing.
class FakeAttribution final : public IOrvexAttribution {
 public:
  std::string ProviderName() override { return "Desk"; }
  void Start(std::function<void(const AttributionInfo&)> onResult) override { result = std::move(onResult); }
  void Stop() override { result = nullptr; }
  void Deliver(const std::string& network) {
    if (result) result(AttributionInfo{network, "", "", ""});
  }
  std::function<void(const AttributionInfo&)> result;
};

// The SDK in a container of its own, as the start-up context holds it, writing to a
// temporary data folder (no upload address: the local file).
class OrvexTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Time().Reset(); }

  void Start(std::string configText) {
    // An empty text writes no file at all, which is different from an empty file.
    if (!configText.empty()) {
      std::ofstream(dir / "OrvexConfig.json") << configText;
    }
    options.configFile = dir / "OrvexConfig.json";
    options.dataDir = dir.Path();
    container.BindInstance(options);
    container.Bind<IOrvexDevice>().FromInstance(device);
    container.Bind<IOrvexAttribution>().FromInstance(attribution);
    BindOrvexServices(container);
    container.Start();
    orvex = container.Resolve<Orvex>();
  }
  // Runs whole frames until t reaches seconds: Frames(4) makes 16 frames with the default step. A
  // quarter of a second is exact in binary, so the sum does not drift over a long run.
  void Frames(double seconds, float dt = 0.25f) {
    for (double t = 0; t < seconds; t += dt) {
      engine::Time().Advance(dt);
      container.Tick();
    }
  }
  // The items written to the local file so far.
  std::vector<nlohmann::json> Written() const {
    std::vector<nlohmann::json> items;
    std::ifstream in(dir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) items.push_back(nlohmann::json::parse(line));
    return items;
  }

  testing_support::TempDir dir;
  OrvexOptions options;
  FakeDevice device;
  FakeAttribution attribution;
  engine::Container container;
  Orvex* orvex = nullptr;
};

TEST_F(OrvexTest, WithoutAConfigurationTheSdkStaysInactive) {
  // No file, valid JSON that is not an object, and text that is not JSON must each leave the SDK
  // inactive.
  for (const char* text : {"", "[1, 2]", "not json"}) {
    SCOPED_TRACE(text);
    testing_support::TempDir other;
    engine::Container local;
    OrvexOptions localOptions;
    localOptions.configFile = other / "OrvexConfig.json";
    localOptions.dataDir = other.Path();
    if (*text) std::ofstream(localOptions.configFile) << text;
    local.BindInstance(localOptions);
    BindOrvexServices(local);
    engine::LogCapture log;
    local.Start();
    Orvex* sdk = local.Resolve<Orvex>();
    EXPECT_TRUE(log.Contains("Orvex fail to get any config from file or code"));
    EXPECT_EQ(sdk->GetStaticInfo(), nullptr);
    EXPECT_FALSE(sdk->Log("level_pass", OrvexParams{{"level_number", "8"}}));
    // Ten seconds go well past the first upload check, so an event that had been queued after all
    // would be in the file by now.
    for (int i = 0; i < 60 * 10; ++i) {
      engine::Time().Advance(1.0f / 60);
      local.Tick();
    }
    EXPECT_FALSE(std::filesystem::exists(other / "analytics.jsonl"));
  }
}

TEST_F(OrvexTest, StartUpMakesTheDeviceInformationWithTheInstallIdOnly) {
  // bannerWidth is text here, and the other settings must still take effect.
  Start(R"({"gameName": "Tessary", "debug": true, "bannerWidth": "wide"})");
  const StaticInfo* info = orvex->GetStaticInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(orvex->IsDebug());
  EXPECT_EQ(info->gameName, "Tessary");
  EXPECT_EQ(info->deviceid, "abc");
  // rfind with position 0 can match only at the start, so this is a prefix test; the seconds and
  // the number that follow vary from run to run.
  EXPECT_EQ(info->sessionId.rfind("abc_", 0), 0u);
  EXPECT_TRUE(info->idfa.empty() && info->uid.empty() && info->idfv.empty() && info->android_id.empty());
  EXPECT_EQ(MakeSessionId("abc", 1700000000, 7), "abc_1700000000_7");

  // The first upload check falls shortly after 3 seconds, so four are enough to get the start-up
  // events written.
  Frames(4);
  const auto items = Written();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].at("ev"), "heartbeat");
  EXPECT_EQ(items[0].at("value"), R"({"passTime":"0"})");
  EXPECT_EQ(items[1].at("ev"), "game_start");
  // "band" is never set, so it is left out.
  EXPECT_EQ(items[1].at("value"), R"({"model":"desktop","version":"v0.1.5-desk"})");
}

TEST_F(OrvexTest, HeartbeatsDoubleTheirWaitUpToFiveMinutes) {
  Start(R"({"gameName": "Tessary"})");
  // After the beat at 1230 the next would be due at 1530, outside the run. The 70 seconds left
  // give the upload time to write the last one.
  Frames(1300);
  std::vector<int> times;
  for (const auto& item : Written()) {
    if (item.at("ev") != "heartbeat") continue;
    times.push_back(std::stoi(
        nlohmann::json::parse(item.at("value").get<std::string>()).at("passTime").get<std::string>()));
  }
  // The gaps are 10, 20, 40, 80, 160 and 320 seconds, then 300 and 300: the doubled wait passes
  // 300 once before it settles there.
  EXPECT_EQ(times, (std::vector<int>{0, 10, 30, 70, 150, 310, 630, 930, 1230}));
}

TEST_F(OrvexTest, TheAttributionListenerIsCalledOnceARun) {
  struct Case {
    const char* name;
    bool listenerFirst;
  };
  for (const Case& c : {Case{"listener first", true}, Case{"attribution first", false}}) {
    SCOPED_TRACE(c.name);
    FakeAttribution source;  // outlives the container, which stops it at dispose
    engine::Container local;
    OrvexOptions localOptions = options;
    std::ofstream(dir / "OrvexConfig.json") << R"({"gameName": "Tessary"})";
    localOptions.configFile = dir / "OrvexConfig.json";
    localOptions.dataDir = dir.Path();
    local.BindInstance(localOptions);
    local.Bind<IOrvexAttribution>().FromInstance(source);
    BindOrvexServices(local);
    local.Start();
    Orvex* sdk = local.Resolve<Orvex>();
    std::vector<std::string> first, second;
    // A listener set first waits for the result; one set afterwards must still get the result that
    // has already arrived.
    if (c.listenerFirst)
      sdk->SetAttributionInfoListener([&](const AttributionInfo& i) { first.push_back(i.network); });
    source.Deliver("Organic");
    if (!c.listenerFirst)
      sdk->SetAttributionInfoListener([&](const AttributionInfo& i) { first.push_back(i.network); });
    // The first listener has used up the run's one call, so neither setting this one nor the
    // second result may lead to another.
    sdk->SetAttributionInfoListener([&](const AttributionInfo& i) { second.push_back(i.network); });
    source.Deliver("late");
    EXPECT_EQ(first, std::vector<std::string>{"Organic"});
    EXPECT_TRUE(second.empty());
  }
}

TEST_F(OrvexTest, DisposeDropsTheAttributionListener) {
  Start(R"({"gameName": "Tessary"})");
  bool called = false;
  orvex->SetAttributionInfoListener([&](const AttributionInfo&) { called = true; });
  auto pending = attribution.result;  // a result the platform would still deliver
  // Dispose stops the source, which clears attribution.result; the copy taken above stays callable
  // and so can act as a late delivery.
  container.Dispose();
  ASSERT_TRUE(pending);
  pending(AttributionInfo{"Organic", "", "", ""});
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace tessary
