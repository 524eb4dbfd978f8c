// The run's platform stand-ins: made at start, offered by the start-up context, and moved
// on by the frame loop, so their events reach the game on a frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/application.h"
#include "app/game_scene.h"
#include "engine/di/container.h"
#include "engine/gui/gcomponent.h"
#include "engine/gui/groot.h"
#include "engine/input/input.h"
#include "engine/platform/desktop_ads.h"
#include "engine/platform/scripted_ads.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene_context.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/preferences.h"
#include "tests/support/gift_taken.h"
#include "tests/support/temp_dir.h"

namespace {

using tessary::Application;
using tessary::AppOptions;

AppOptions Headless(const testing_support::TempDir& dir) {
  AppOptions options;
  options.headless = true;
  options.frames = 0;
  options.streamingAssets = testing_support::BuildDir() / "StreamingAssets";
  options.dataDir = dir / "data";
  return options;
}

std::string InstallIdOfARun(const testing_support::TempDir& dir) {
  Application app(Headless(dir));
  if (app.Start() != tessary::kExitOk) return "";
  auto* device = app.StartupContext()->GetContainer().TryResolve<engine::DeviceInfo>();
  return device ? device->InstallId() : "";
}

TEST(PlatformRun, TheDesktopFormsAreBoundAndTheirEventsArriveOnTheFrames) {
  testing_support::TempDir dir("platform-run");
  Application app(Headless(dir));
  ASSERT_EQ(app.Start(), tessary::kExitOk);
  engine::Container& startup = app.StartupContext()->GetContainer();
  auto* ads = startup.TryResolve<engine::AdNetwork>();
  ASSERT_NE(ads, nullptr);
  EXPECT_NE(startup.TryResolve<engine::Attribution>(), nullptr);
  EXPECT_NE(startup.TryResolve<engine::AppStore>(), nullptr);
  EXPECT_NE(startup.TryResolve<engine::LocalNotifications>(), nullptr);
  EXPECT_NE(startup.TryResolve<engine::store::Preferences>(), nullptr);

  // The run's ads load a rewarded video as the game starts; it is ready about a second later.
  for (int i = 0; i < 60 && !app.Scenes().FindByBuildIndex(tessary::kGameSceneIndex); ++i) app.RunFrame();
  ASSERT_TRUE(app.Scenes().FindByBuildIndex(tessary::kGameSceneIndex));
  testing_support::TakeTheDailyGift(
      *app.Scenes().FindByBuildIndex(tessary::kGameSceneIndex)->GetContainer().Resolve<tessary::GlobalDataController>());
  for (int i = 0; i < 120 && !ads->IsReady(engine::AdKind::Rewarded); ++i) app.RunFrame();
  ASSERT_TRUE(ads->IsReady(engine::AdKind::Rewarded));
  // The loading screen, drawn over everything, gives way to home first.
  for (int i = 0; i < 200 && !engine::GRoot::inst()->GetChild("Main"); ++i) app.RunFrame();
  ASSERT_TRUE(engine::GRoot::inst()->GetChild("Main"));

  // The test takes the events from here on.
  std::vector<engine::AdEventType> events;
  // The run's ad adapter also keeps an interstitial and the banner loaded: follow the video.
  ads->SetListener([&](const engine::AdEvent& e) {
    if (e.kind == engine::AdKind::Rewarded) events.push_back(e.type);
  });
  ads->Show(engine::AdKind::Rewarded, "home_coin");
  app.RunFrame();
  EXPECT_TRUE(app.GetInput().IsPaused());  // the ad's screen covers the game
  EXPECT_TRUE(app.Render().SaveScreenshot(testing_support::BuildDir() / "platform_run_house_ad.png"));
  engine::GRoot& root = *engine::GRoot::inst();
  auto* card = root.GetChild<engine::GComponent>("HouseAd");
  ASSERT_NE(card, nullptr);
  engine::GObject* close = card->GetChild("Close");
  const engine::Vec2 at = root.RootToGlobal(close->XY() + close->Size() * 0.5f);
  root.DispatchPointer(engine::PointerPhase::Down, at);
  root.DispatchPointer(engine::PointerPhase::Up, at);
  app.RunFrame();
  EXPECT_EQ(events.back(), engine::AdEventType::Closed);
  app.RunFrame();
  EXPECT_FALSE(app.GetInput().IsPaused());
  app.Shutdown();

  // The install id is made once and kept in the data folder's preferences.
  const std::string id = InstallIdOfARun(dir);
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(InstallIdOfARun(dir), id);
}

TEST(PlatformRun, TestsMayBindScriptedForms) {
  testing_support::TempDir dir("platform-run-scripted");
  AppOptions options = Headless(dir);
  engine::ScriptedAds* scripted = nullptr;
  options.platform = [&](engine::GRoot&, engine::Input&) {
    engine::PlatformServices services;
    auto ads = std::make_unique<engine::ScriptedAds>(engine::ScriptedAdSettings{.noFill = true});
    scripted = ads.get();
    services.ads = std::move(ads);
    return services;
  };
  Application app(options);
  ASSERT_EQ(app.Start(), tessary::kExitOk);
  auto* ads = app.StartupContext()->GetContainer().TryResolve<engine::AdNetwork>();
  ASSERT_EQ(ads, scripted);
  std::vector<std::string> codes;
  ads->SetListener([&](const engine::AdEvent& e) { codes.push_back(e.code); });
  ads->Load(engine::AdKind::Interstitial);
  app.RunFrame();
  EXPECT_EQ(codes, std::vector<std::string>{"no_fill"});
}

}  // namespace
