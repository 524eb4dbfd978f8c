// One headless run with services.json pointing the analytics upload at a local server:
// level 1 won by scripted swipes, then a purchase confirmed on the store's card and a
// rewarded video closed on the ad's card, as a player would tap them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>

#include "app/application.h"
#include "app/game_scene.h"
#include "data/ad_status.h"
#include "data/global_data_controller.h"
#include "data/shop_config.h"
#include "data/signals.h"
#include "engine/core/file_io.h"
#include "engine/di/container.h"
#include "engine/di/signal_bus.h"
#include "engine/gui/gcomponent.h"
#include "engine/gui/groot.h"
#include "engine/scene/scene_context.h"
#include "engine/scene/scene_manager.h"
#include "services/ad_controller.h"
#include "services/purchase_controller.h"
#include "tests/support/http_test_server.h"
#include "tests/support/level_one_swipes.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kTrack = "/logstores/sdklog/track";

// The names of every event the server has received.
std::set<std::string> Uploaded(const testing_support::HttpTestServer& server) {
  std::set<std::string> events;
  for (const auto& request : server.Requests()) {
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("__logs__")) continue;
    for (const auto& item : body["__logs__"]) events.insert(item.value("ev", ""));
  }
  return events;
}

// Taps the middle of the named button on the named card of the UI root; false without it.
bool TapCardButton(const std::string& cardName, const std::string& buttonName) {
  engine::GRoot& root = *engine::GRoot::inst();
  auto* card = root.GetChild<engine::GComponent>(cardName);
  if (!card) return false;
  engine::GObject* button = card->GetChild(buttonName);
  if (!button) return false;
  const engine::Vec2 at = root.RootToGlobal(button->XY() + button->Size() * 0.5f);
  root.DispatchPointer(engine::PointerPhase::Down, at);
  root.DispatchPointer(engine::PointerPhase::Up, at);
  return true;
}

TEST(UploadFlow, ALevelEndAPurchaseAndARewardedVideoReachTheServerAndThePlayer) {
  testing_support::HttpTestServer server;
  ASSERT_TRUE(server.Start());
  server.Reply("POST", kTrack, {200, "{}"});
  testing_support::TempDir dir("upload-flow");
  tessary::AppOptions options;
  options.headless = true;
  options.seed = 3;
  options.streamingAssets = testing_support::BuildDir() / "StreamingAssets";
  options.dataDir = dir / "data";
  options.inputFile = dir / "swipes.txt";
  fs::create_directories(options.dataDir);
  ASSERT_TRUE(engine::WriteFileAtomic(options.inputFile, testing_support::LevelOneFromHome()));
  std::ofstream(options.dataDir / "services.json")
      << R"({"analytics": {"uploadUrl": ")" << server.Url(kTrack) << R"("}})";

  tessary::Application app(options);
  ASSERT_EQ(app.Start(), tessary::kExitOk);
  for (int i = 0; i < 60 && !app.Scenes().FindByBuildIndex(tessary::kGameSceneIndex); ++i) app.RunFrame();
  engine::SceneContext* scene = app.Scenes().FindByBuildIndex(tessary::kGameSceneIndex);
  ASSERT_TRUE(scene);
  engine::Container& game = scene->GetContainer();
  auto* global = game.Resolve<tessary::GlobalDataController>();
  auto* purchases = game.Resolve<tessary::PurchaseController>();
  auto* ads = game.Resolve<tessary::ADController>();
  auto* shop = game.Resolve<tessary::ShopConfig>();
  auto* bus = game.Resolve<engine::SignalBus>();

  // Runs frames until the server has the event (or three minutes of real time have gone: the
  // sanitizer build on a loaded machine takes most of one for the level).
  auto runUntilUploaded = [&](const std::string& event) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    while (std::chrono::steady_clock::now() < giveUp && !Uploaded(server).count(event)) {
      app.RunFrame();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return Uploaded(server).count(event) > 0;
  };

  // The level end: the first gift, the start tap and the swipes win level 1 after frame 855 (the
  // last release); its event follows on a later batch.
  EXPECT_TRUE(runUntilUploaded("level_pass"));
  EXPECT_EQ(global->CurrentLevel(), 2);
  EXPECT_GE(app.FramesRun(), 855);

  // A coin item bought on the store's confirmation card: its coins, and "shop" sent.
  const tessary::ShopConfigData* coins = nullptr;
  for (const auto& row : shop->dataArray)
    if (row.shoptype == 4 && row.gold > 0 && !row.androidid.empty()) coins = &row;
  ASSERT_NE(coins, nullptr);
  const int64_t before = global->Coin();
  EXPECT_FALSE(Uploaded(server).count("shop"));
  purchases->Purchase(*coins);
  app.RunFrame();
  ASSERT_TRUE(TapCardButton("StoreConfirm", "Buy"));
  for (int i = 0; i < 10 && global->Coin() == before; ++i) app.RunFrame();
  EXPECT_EQ(global->Coin(), before + coins->gold);
  EXPECT_TRUE(runUntilUploaded("shop"));

  // A "home_coin" video closed by a tap: nothing at the close, the reward two frames on.
  // Frames are counted from 1; FramesRun() counts the ones already ended.
  std::vector<std::pair<int64_t, tessary::ADStatus>> outcomes;
  engine::ScopedSignalToken watch = bus->SubscribeScoped<tessary::RewardADSignal>(
      [&](tessary::RewardADSignal& s) {
        if (s.PlaceID == "home_coin") outcomes.emplace_back(app.FramesRun() + 1, s.ADStatus);
      });
  for (int i = 0; i < 180 && !ads->IsRewardADReady(); ++i) app.RunFrame();
  ASSERT_TRUE(ads->IsRewardADReady());
  ads->ShowRewardedVideo("home_coin", std::nullopt, false, false);
  app.RunFrame();
  ASSERT_TRUE(TapCardButton("HouseAd", "Close"));
  app.RunFrame();  // the close arrives on this frame
  const int64_t closedOn = app.FramesRun();
  for (int i = 0; i < 4; ++i) app.RunFrame();
  std::vector<int64_t> rewardFrames;
  for (const auto& [frame, status] : outcomes) {
    EXPECT_NE(status, tessary::ADStatus::CLOSE);
    if (status == tessary::ADStatus::REWARD) rewardFrames.push_back(frame);
  }
  EXPECT_EQ(rewardFrames, std::vector<int64_t>{closedOn + 2});
  app.Shutdown();
}

}  // namespace
