// The daily calendar over the shipped "Daily" item and a real calendar in March 2025 (the
// 1st is a Saturday, today is the 15th): the grid, free and paid days, the held-back star
// and its rewards, the theme reward, the preview, and leaving once.
#include "screens/daily/ui_daily.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

#include "data/daily_data.h"
#include "data/daily_data_controller.h"
#include "data/ui_shop_data.h"
#include "engine/gui/controller.h"
#include "engine/gui/glist.h"
#include "engine/gui/gtext_field.h"
#include "engine/gui/transition.h"
#include "screens/window_screen_test_scene.h"
#include "ui/PkgCommon/UI_Btn2_Fixsize.h"
#include "ui/PkgCommon/UI_WidgetGainReward.h"
#include "ui/PkgCommon/UI_WidgetGainRewardContent.h"
#include "ui/PkgDaily/UI_BtnPlay.h"
#include "ui/PkgDaily/UI_DailyDialog.h"
#include "ui/PkgDaily/UI_DailyThemePreview.h"
#include "ui/PkgDaily/UI_DailyTop.h"
#include "ui/PkgDaily/UI_LabRewardGold.h"
#include "ui/PkgDaily/UI_LabSliderStar.h"
#include "ui/PkgDaily/UI_WidgetSlider.h"
#include "ui/PkgDaily/UI_themeBtn.h"
#include "ui/widget_panel_top.h"
#include "ui/widgets/day_cells.h"

namespace tessary {
namespace {

using widget_test::Click;

class DailyScreenTest : public testing::Test {
 protected:
  DailyDataController& Calendar() { return *s.data->calendar; }
  // Completes n puzzles: days 1, 2, ... up to the 14th, then the 14th again (one star each).
  void EarnStars(int n) {
    for (int i = 0; i < n; ++i) {
      Calendar().SetCurrentDayNo(std::min(i + 1, 14));
      Calendar().SetDailyLevelCompleted(true);
    }
    Calendar().CheckDailyData();
  }
  void Open(std::shared_ptr<IUIData> data = nullptr) {
    weak = s.Open<UIDaily>("PkgDaily", "Daily", std::move(data));
    ASSERT_FALSE(weak.expired());
  }
  UIDaily& Screen() { return *weak.lock(); }
  PkgDaily::UI_DailyDialog& Content() { return *Screen().m_Content; }
  PkgDaily::UI_WidgetSlider& Slider() { return *Content().m_Slider; }
  UI_DailyItem* Cell(int day) { return Content().m_ListDaily->GetChildAt(6 + day - 1)->As<UI_DailyItem>(); }
  std::vector<bool> RewardLabelsShown() {
    return {Slider().m_LabRewardGold1->Visible(), Slider().m_LabRewardGold2->Visible(),
            Slider().m_LabRewardGold3->Visible()};
  }
  std::vector<int> StarStates() {
    return {Slider().m_Star->m_CState->SelectedIndex(), Slider().m_Star2->m_CState->SelectedIndex(),
            Slider().m_Star3->m_CState->SelectedIndex()};
  }
  engine::GObject* TopBar() { return dynamic_cast<engine::GObject*>(s.global->WidgetPanelTop()); }

  window_test::ScreenScene s;
  std::weak_ptr<UIDaily> weak;
};

TEST_F(DailyScreenTest, TheGridLaysTheMonthFromItsFirstWeekdayUnderItsHeader) {
  Open();
  engine::GList& grid = *Content().m_ListDaily;
  ASSERT_GE(grid.NumChildren(), 37);
  for (int i = 0; i < grid.NumChildren(); ++i) {
    const bool inMonth = i >= 6 && i < 6 + 31;
    EXPECT_EQ(grid.GetChildAt(i)->Visible(), inMonth) << "cell " << i;
    if (inMonth) {
      EXPECT_EQ(grid.GetChildAt(i)->As<UI_DailyItem>()->m_DayNum->Text(), std::to_string(i - 5));
    }
  }
  EXPECT_EQ(Cell(15)->m_Selected->SelectedIndex(), 0) << "today is selected";
  EXPECT_EQ(Cell(14)->m_Selected->SelectedIndex(), 1);
  EXPECT_EQ(Cell(16)->m_Played->SelectedIndex(), 2) << "a future day";
  EXPECT_EQ(Content().m_DailyTop->m_YearMonth->Text(), "2025\nMARCH");
  EXPECT_EQ(Content().m_DailyTop->m_DayIndex->Text(), "15");
  // No star yet: every reward ahead, no star reached.
  EXPECT_EQ(Slider().m_Title->Text(), "0/20");
  EXPECT_EQ(RewardLabelsShown(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(StarStates(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(Slider().m_Star2->Title(), "10");
  EXPECT_EQ(Content().m_BtnPlay->m_Text->SelectedIndex(), 0) << "today is free";
}

// An earlier day never unlocked costs 25 coins: 24 take the player to the shop with nothing
// spent; 25 unlock the day and start its puzzle. Today is free.
TEST_F(DailyScreenTest, AnEarlierDayIsUnlockedForTwentyFiveCoinsOrTheShopOpens) {
  struct Case {
    int day;
    int64_t coins;
    bool locked, started, unlocked;
    int64_t coinsAfter;
    std::vector<std::string> fired;
  };
  const Case cases[] = {
      {10, 24, true, false, false, 24, {"Shop show", "Daily close"}},
      {10, 25, true, true, true, 0, {"Daily close"}},
      {15, 0, false, true, false, 0, {"Daily close"}},
  };
  for (const Case& c : cases) {
    window_test::ScreenScene scene;
    scene.SetCoins(c.coins);
    auto daily = scene.Open<UIDaily>("PkgDaily", "Daily");
    ASSERT_FALSE(daily.expired());
    PkgDaily::UI_DailyDialog& content = *daily.lock()->m_Content;
    Click(content.m_ListDaily->GetChildAt(6 + c.day - 1));
    EXPECT_EQ(daily.lock()->SelectedDay(), c.day);
    EXPECT_EQ(content.m_BtnPlay->m_Text->SelectedIndex(), c.locked ? 1 : 0) << c.day;
    Click(content.m_BtnPlay);
    scene.Step(1.0f);
    EXPECT_TRUE(daily.expired()) << "every way out closes the calendar";
    EXPECT_EQ(scene.Profile().Coin(), c.coinsAfter) << c.coins;
    EXPECT_EQ(scene.data->calendar->HasUnlock(c.day), c.unlocked) << c.coins;
    EXPECT_EQ(scene.Fired(), c.fired) << c.coins;
    ASSERT_EQ(scene.starts.size(), c.started ? 1u : 0u) << c.coins;
    if (c.started) {
      char date[16];
      std::snprintf(date, sizeof date, "2025-03-%02d", c.day);
      EXPECT_EQ(scene.starts[0].StartDate, date);
      EXPECT_EQ(scene.starts[0].Type, static_cast<GameType>(scene.data->daily.dataArray[(6 + c.day - 1) % 7].type));
      EXPECT_EQ(scene.starts[0].Level, scene.data->calendar->GetTodayDailyInfo().LevelNo);
      EXPECT_FALSE(scene.starts[0].Force);
    }
    if (!c.started) {
      auto* shop = dynamic_cast<UIShopData*>(scene.fired[0].data.get());
      ASSERT_NE(shop, nullptr);
      EXPECT_EQ(shop->PreUI, "Daily");
    }
  }
}

TEST_F(DailyScreenTest, ACompletedDayShowsTheTipAndStartsNothing) {
  EarnStars(3);  // days 1 to 3 completed
  s.SetCoins(500);
  Open();
  Click(Cell(2));
  Click(Content().m_BtnPlay);
  ASSERT_NE(s.global->TipPanel(), nullptr);
  EXPECT_TRUE(s.global->TipPanel()->Visible());
  EXPECT_EQ(s.global->TipPanel()->GetChild("WidgetTip_GotIt")->As<engine::GComponent>()->GetChild("TxtTip")->Text(),
            UIDaily::kCompletedTip);
  EXPECT_TRUE(s.Fired().empty());
  EXPECT_TRUE(s.starts.empty());
  EXPECT_EQ(s.Profile().Coin(), 500);
}

// Right after a daily win the slider holds the new star back; its landing counts it and pays
// the reward of that count once, keeping the paying label up until the count passes it.
TEST_F(DailyScreenTest, TheHeldBackStarLandsAndPaysItsReward) {
  EarnStars(5);
  s.SetCoins(0);
  Open(std::make_shared<DailyData>(true));
  EXPECT_EQ(Slider().m_Title->Text(), "4/20");
  EXPECT_EQ(RewardLabelsShown(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(StarStates(), (std::vector<int>{0, 0, 0}));
  s.bus->Fire(UIDailyResultStarFly{});
  EXPECT_EQ(s.Profile().Coin(), 100) << "credited at once";
  s.Step(1.0f);
  ASSERT_EQ(s.flight.coins.size(), 1u) << "the flight leaves at the label's hook";
  EXPECT_EQ(s.flight.coins[0].amount, 100);
  s.coins.clear();
  s.flight.coins[0].land(100);
  ASSERT_EQ(s.coins.size(), 1u);
  EXPECT_TRUE(s.coins[0].IsCountUp());
  EXPECT_EQ(Slider().m_Title->Text(), "5/20");
  EXPECT_DOUBLE_EQ(Slider().Value(), 5);
  EXPECT_EQ(StarStates(), (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(RewardLabelsShown(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(s.Profile().Coin(), 100) << "the landing only counts the bar up";
}

TEST_F(DailyScreenTest, AStarCountWithoutARewardPaysNothing) {
  EarnStars(7);
  s.SetCoins(0);
  Open(std::make_shared<DailyData>(true));
  EXPECT_EQ(Slider().m_Title->Text(), "6/20");
  EXPECT_EQ(RewardLabelsShown(), (std::vector<bool>{false, true, true}));
  s.bus->Fire(UIDailyResultStarFly{});
  s.Step(1.0f);
  EXPECT_EQ(s.Profile().Coin(), 0);
  EXPECT_TRUE(s.flight.coins.empty());
  EXPECT_EQ(Slider().m_Title->Text(), "7/20");
}

// The 20th star grants the month's theme at once; the theme is put on at the collect tap.
TEST_F(DailyScreenTest, TheTwentiethStarGrantsTheThemeAndTheCollectPutsItOn) {
  EarnStars(20);
  Open(std::make_shared<DailyData>(true));
  EXPECT_FALSE(Calendar().TodayDaily().IsMonthGainTheme) << "the landing pays it";
  s.bus->Fire(UIDailyResultStarFly{});
  EXPECT_TRUE(Calendar().TodayDaily().IsMonthGainTheme);
  EXPECT_EQ(Calendar().TodayDaily().ThemeId, DailyDataController::kFirstRewardThemeId);
  auto* panel = Content().m_WidgetGainReward;
  EXPECT_TRUE(panel->Visible());
  const size_t themeSignals = s.data->themeSignals.size();
  s.Step(2.0f);
  Screen().OnBackClick();  // the panel holds the screen until the collect
  EXPECT_TRUE(s.Fired().empty());
  Click(panel->m_Content->m_BtnCollection);
  ASSERT_EQ(s.data->themeSignals.size(), themeSignals + 1);
  EXPECT_EQ(s.data->themeSignals.back().CurThemeId, DailyDataController::kFirstRewardThemeId);
  EXPECT_EQ(s.Profile().ShowThemeId(), DailyDataController::kFirstRewardThemeId);
  s.Step(1.0f);
  EXPECT_FALSE(panel->Visible());
  EXPECT_EQ(Slider().m_CTheme->SelectedIndex(), 1);
}

// A process ended after the 20th star was counted and before it landed loses no theme: the
// next show grants it; a month whose theme came already gets no second one.
TEST_F(DailyScreenTest, ALostLandingsThemeIsGrantedAtTheNextShowOnce) {
  EarnStars(20);
  Open();
  EXPECT_TRUE(Calendar().TodayDaily().IsMonthGainTheme);
  EXPECT_TRUE(Content().m_WidgetGainReward->Visible());
  s.Step(2.0f);
  Click(Content().m_WidgetGainReward->m_Content->m_BtnCollection);
  s.Step(1.0f);
  Screen().OnBackClick();
  s.Step(1.0f);
  ASSERT_TRUE(weak.expired());
  EarnStars(1);  // the 21st
  Open(std::make_shared<DailyData>(true));
  s.bus->Fire(UIDailyResultStarFly{});
  EXPECT_EQ(Calendar().TodayDaily().ThemeId, DailyDataController::kFirstRewardThemeId);
  EXPECT_FALSE(Content().m_WidgetGainReward->Visible());
}

// The preview puts the scene on the reward theme and hides the top bar; a way out taken
// while it is up ends it first.
TEST_F(DailyScreenTest, LeavingDuringThePreviewEndsItFirst) {
  Open();
  s.Step(1.0f);
  const int32_t shown = s.Profile().ShowThemeId();
  Click(Slider().m_IconTheme);
  ASSERT_TRUE(Screen().PreviewShown());
  ASSERT_FALSE(s.data->themeSignals.empty());
  EXPECT_EQ(s.data->themeSignals.back().CurThemeId, DailyDataController::kFirstRewardThemeId);
  EXPECT_FALSE(TopBar()->Visible());
  EXPECT_EQ(Screen().m_ThemePreview->m_Btn->Title(), "DONE");
  s.Step(0.1f);  // mid-fade
  Screen().OnBackClick();
  EXPECT_FALSE(Screen().PreviewShown());
  EXPECT_EQ(s.data->themeSignals.back().CurThemeId, shown);
  EXPECT_EQ(s.data->themeSignals.back().LastThemeId, DailyDataController::kFirstRewardThemeId);
  EXPECT_TRUE(TopBar()->Visible());
  EXPECT_TRUE(TopBar()->Touchable());
  s.Step(1.0f);
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(s.Fired(), (std::vector<std::string>{"Main show", "Daily close"}));
}

TEST_F(DailyScreenTest, ThePreviewEndsByItsButtonOnlyWhenFullyShown) {
  Open();
  s.Step(1.0f);
  Click(Slider().m_IconTheme);
  const size_t signals = s.data->themeSignals.size();
  Click(Screen().m_ThemePreview->m_Btn);  // still fading in: ignored
  EXPECT_EQ(s.data->themeSignals.size(), signals);
  s.Step(1.0f);
  Click(Screen().m_ThemePreview->m_Btn);
  EXPECT_EQ(s.data->themeSignals.size(), signals + 1);
  EXPECT_FALSE(Screen().PreviewShown());
  EXPECT_TRUE(TopBar()->Visible());
}

TEST_F(DailyScreenTest, TheFirstWayOutWins) {
  s.SetCoins(0);
  Open();
  Screen().OnBackClick();
  Screen().OnBackClick();
  Screen().OnShopClick();
  Click(Content().m_BtnPlay);
  s.Step(1.0f);
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(s.Fired(), (std::vector<std::string>{"Main show", "Daily close"}));
  EXPECT_TRUE(s.starts.empty());
}

}  // namespace
}  // namespace tessary

namespace tessary {
namespace {

// A tree without its slider, header, reward panel and preview, and a data record of another
// screen: each missing part is logged with the screen's name and skipped; the theme still
// comes, and a day still starts.
TEST(DailyScreenBadInput, MissingPartsAndAForeignRecordAreSkipped) {
  window_test::ScreenScene s;
  for (int i = 0; i < 20; ++i) {
    s.data->calendar->SetCurrentDayNo(std::min(i + 1, 14));
    s.data->calendar->SetDailyLevelCompleted(true);
  }
  engine::LogCapture log;
  auto daily = s.Open<UIDaily>("PkgDaily", "Daily", std::make_shared<UIShopData>("Main"), [](UIDaily& screen) {
    screen.m_Content->m_Slider = nullptr;
    screen.m_Content->m_DailyTop = nullptr;
    screen.m_Content->m_WidgetGainReward = nullptr;
    screen.m_ThemePreview = nullptr;
  });
  ASSERT_FALSE(daily.expired());
  EXPECT_TRUE(log.Contains("Daily has no Slider"));
  EXPECT_TRUE(log.Contains("Daily has no DailyTop"));
  EXPECT_TRUE(log.Contains("Daily has no ThemePreview"));
  EXPECT_EQ(s.Profile().ShowThemeId(), DailyDataController::kFirstRewardThemeId) << "granted without its panel";
  s.bus->Fire(UIDailyResultStarFly{});
  daily.lock()->OnThemeIconClick();
  widget_test::Click(daily.lock()->m_Content->m_BtnPlay);
  EXPECT_TRUE(daily.expired());
  EXPECT_EQ(s.starts.size(), 1u);
}

}  // namespace
}  // namespace tessary
