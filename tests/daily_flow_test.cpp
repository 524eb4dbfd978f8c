// The daily calendar in process, over the shipped content and a save prepared by an earlier
// run: an earlier day of the month costs 25 coins; with 24 the play button opens the shop
// and spends nothing; with 25 the day is unlocked, its puzzle starts, and both the balance
// and the unlock survive a restart. The calendar is opened as the home screen's daily button
// opens it, and its buttons are pressed through their click handlers.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/game_scene.h"
#include "board/game_manager.h"
#include "data/daily_data_controller.h"
#include "data/global_data_controller.h"
#include "data/level_data_controller.h"
#include "data/signals.h"
#include "engine/di/container.h"
#include "engine/di/signal_bus.h"
#include "engine/gui/controller.h"
#include "engine/gui/glist.h"
#include "engine/gui/groot.h"
#include "engine/gui/gui_context.h"
#include "engine/scene/scene_context.h"
#include "engine/scene/scene_manager.h"
#include "screens/daily/ui_daily.h"
#include "tests/support/in_process_run.h"
#include "tests/support/temp_dir.h"
#include "ui/PkgDaily/UI_BtnPlay.h"
#include "ui/PkgDaily/UI_DailyDialog.h"

namespace tessary {
namespace {

namespace fs = std::filesystem;

// 2025-03-15 12:00 UTC: March 2025 starts on a Saturday, so day d is grid cell 5 + d.
constexpr int64_t kNow = 1742040000000;
constexpr int kEarlierDay = 10;

class DailyFlowTest : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::PrivateStreamingAssets(Streaming()); }
  void TearDown() override { app.reset(); }
  fs::path Streaming() const { return dir / "StreamingAssets"; }

  // A new run over the same data folder, left on the home layout with no level in play.
  void Start() {
    app.reset();
    AppOptions options = testing_support::HeadlessRun(Streaming(), dir / "data", 5, kNow);
    app = std::make_unique<Application>(std::move(options));
    ASSERT_EQ(app->Start(), kExitOk);
    engine::SceneContext* scene = testing_support::RunToGameScene(*app, 60);
    ASSERT_TRUE(scene);
    engine::Container& c = scene->GetContainer();
    game = c.Resolve<GameManager>();
    global = c.Resolve<GlobalDataController>();
    calendar = c.Resolve<DailyDataController>();
    levels = c.Resolve<LevelDataController>();
    bus = c.Resolve<engine::SignalBus>();
    ASSERT_TRUE(game && global && calendar && levels && bus);
    screens.clear();
    token = bus->SubscribeScoped<UISignal>([this](UISignal& s) {
      if (s.Name == "Shop" || s.Name == "Daily")
        screens.push_back(s.Name + (s.eState == EState::EShow ? " show" : s.eState == EState::EClose ? " close" : " hide"));
    });
    Frames(120);
    // A level that started by itself (no home screen in the build) is left for home.
    if (game->IsGameStart()) {
      bus->Fire(GameReturnMainSignal{});
      bus->Fire(UISignal("Game", EState::EClose));
      Frames(30);
    }
    ASSERT_FALSE(game->IsGameStart());
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->RunFrame();
  }
  // Opens the calendar as the home's daily button does and selects the earlier day.
  UIDaily* OpenCalendarOnTheEarlierDay() {
    bus->Fire(UIPanelSwitchWindowSignal(true));
    bus->Fire(UISignal("Daily", EState::EShow));
    Frames(30);
    auto* daily = dynamic_cast<UIDaily*>(engine::Gui().Root().GetChild("Daily"));
    EXPECT_NE(daily, nullptr);
    if (!daily) return nullptr;
    engine::GObject* cell = daily->m_Content->m_ListDaily->GetChildAt(5 + kEarlierDay);
    cell->onClick.Call(cell, "onClick");
    EXPECT_EQ(daily->SelectedDay(), kEarlierDay);
    return daily;
  }
  void PressPlay(UIDaily* daily) {
    engine::GObject* play = daily->m_Content->m_BtnPlay;
    play->onClick.Call(play, "onClick");
    Frames(60);
  }
  void SetCoins(int64_t coins) { global->AddGold(coins - global->Coin(), "test", false); }

  testing_support::TempDir dir{"daily-flow"};
  std::unique_ptr<Application> app;
  GameManager* game = nullptr;
  GlobalDataController* global = nullptr;
  DailyDataController* calendar = nullptr;
  LevelDataController* levels = nullptr;
  engine::SignalBus* bus = nullptr;
  engine::ScopedSignalToken token;
  std::vector<std::string> screens;
};

TEST_F(DailyFlowTest, AnEarlierDayCostsTwentyFiveCoinsAndTwentyFourOpenTheShop) {
  // The prepared save: 24 coins.
  Start();
  SetCoins(24);
  Start();
  ASSERT_EQ(global->Coin(), 24);
  UIDaily* daily = OpenCalendarOnTheEarlierDay();
  ASSERT_NE(daily, nullptr);
  EXPECT_EQ(daily->m_Content->m_BtnPlay->m_Text->SelectedIndex(), 1) << "the day asks for the coins";
  PressPlay(daily);
  EXPECT_EQ(screens, (std::vector<std::string>{"Daily show", "Shop show", "Daily close"}));
  EXPECT_EQ(engine::Gui().Root().GetChild("Daily"), nullptr);
  EXPECT_EQ(global->Coin(), 24) << "nothing spent";
  EXPECT_FALSE(calendar->HasUnlock(kEarlierDay));
  EXPECT_FALSE(game->IsGameStart());

  // One coin more: the day opens and its puzzle starts.
  SetCoins(25);
  screens.clear();
  daily = OpenCalendarOnTheEarlierDay();
  ASSERT_NE(daily, nullptr);
  PressPlay(daily);
  EXPECT_EQ(screens, (std::vector<std::string>{"Daily show", "Daily close"}));
  EXPECT_EQ(global->Coin(), 0);
  EXPECT_TRUE(calendar->HasUnlock(kEarlierDay));
  EXPECT_EQ(calendar->GetTodayDailyInfo().DailyDate.day, kEarlierDay);
  EXPECT_TRUE(game->IsGameStart());
  EXPECT_EQ(levels->GameType(), calendar->GetTodayDailyInfo().GameType);

  // A restart keeps the balance and the unlock: the day is free now.
  Start();
  EXPECT_EQ(global->Coin(), 0);
  EXPECT_TRUE(calendar->HasUnlock(kEarlierDay));
  daily = OpenCalendarOnTheEarlierDay();
  ASSERT_NE(daily, nullptr);
  EXPECT_EQ(daily->m_Content->m_BtnPlay->m_Text->SelectedIndex(), 0);
}

}  // namespace
}  // namespace tessary
