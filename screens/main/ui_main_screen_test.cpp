// The home screen over the shipped "Main" item, the profile, the lives and the calendar: the
// start button (once), no life left, the first show of a run, the coin video, the daily
// button, the window fades and the back key.
#include "screens/main/ui_main_screen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/global_const.h"
#include "data/revive_data.h"
#include "engine/core/wall_clock.h"
#include "engine/gui/gbutton.h"
#include "engine/gui/gimage.h"
#include "engine/gui/transition.h"
#include "screens/run_screen_scene.h"
#include "ui/PkgCommon/UI_Btn2_Start.h"
#include "ui/PkgMain/UI_Btn2_Daily.h"
#include "ui/PkgMain/UI_BtnAd.h"
#include "ui/widgets/gold_reward_popup.h"

namespace tessary {
namespace {

using run_test::RunScreenScene;

// Listens from construction on, so a test sees just the signals fired after it was made. The
// handlers capture this, so the object has to stay where it was built. It is declared after the
// scene and is therefore destroyed before the scene's bus, and tokens, being the last member, goes
// before the lists the handlers write to.
struct Recorded {
  std::vector<std::string> screens;  // "Main close", "Revive show" ...
  std::vector<GameStartSignal> starts;
  std::vector<TipSignal> tips;
  std::vector<engine::ScopedSignalToken> tokens;
  explicit Recorded(engine::SignalBus& bus) {
    tokens.push_back(bus.SubscribeScoped<UISignal>([this](UISignal& u) {
      // A state that is neither EShow nor EClose is written down as a hide.
      screens.push_back(u.Name + (u.eState == EState::EShow ? " show" : u.eState == EState::EClose ? " close" : " hide"));
    }));
    tokens.push_back(bus.SubscribeScoped<GameStartSignal>([this](GameStartSignal& g) { starts.push_back(g); }));
    tokens.push_back(bus.SubscribeScoped<TipSignal>([this](TipSignal& t) { tips.push_back(t); }));
  }
  // Compares whole entries, so the name and the state must both match: "Main close" does not count
  // "Main show".
  int Count(const std::string& what) const { return int(std::count(screens.begin(), screens.end(), what)); }
};

std::shared_ptr<UIMain> OpenHome(RunScreenScene& s, std::shared_ptr<IUIData> data = nullptr) {
  return s.Open<UIMain>("PkgMain", "Main", data);
}

// The life count is read before the first tap and compared after the exit has run, so a life taken
// by either tap would show.
TEST(HomeScreen, ASecondTapOnStartDuringTheExitSpendsNoSecondLife) {
  RunScreenScene s;
  Recorded r(*s.bus);
  auto home = OpenHome(s);
  ASSERT_TRUE(home && home->m_BtnStart);
  EXPECT_EQ(home->m_BtnStart->Title(), "LEVEL 1");
  const int32_t lives = s.Lives().HpEntity().Num;
  widget_test::Click(home->m_BtnStart);
  // No frame is stepped between the two taps, so this one lands before the exit transition has
  // moved on.
  widget_test::Click(home->m_BtnStart);
  engine::gui_test::Step(2.0f);
  EXPECT_EQ(s.Lives().HpEntity().Num, lives - 1);
  ASSERT_EQ(r.starts.size(), 1u);
  EXPECT_EQ(r.starts[0].Level, 1);
  EXPECT_EQ(r.starts[0].Type, GameType::Common);
  EXPECT_FALSE(r.starts[0].Force);
  EXPECT_EQ(r.Count("Main close"), 1) << "closed when the exit transition completed";
}

TEST(HomeScreen, WithoutALifeTheReviveDialogOpensForHomeAndNoLevelStarts) {
  RunScreenScene s;
  // Takes lives until UseHP refuses. It runs before the recorder exists, so nothing fired while
  // draining gets into the counts.
  while (s.Lives().UseHP()) {
  }
  Recorded r(*s.bus);
  auto home = OpenHome(s);
  ASSERT_TRUE(home);
  widget_test::Click(home->m_BtnStart);
  engine::gui_test::Step(2.0f);
  EXPECT_TRUE(r.starts.empty());
  EXPECT_EQ(r.Count("Revive show"), 1);
  // Home leaves here too, although no level follows.
  EXPECT_EQ(r.Count("Main close"), 1);
}

TEST(HomeScreen, TheReturningPlayerRewardComesOncePerRunAndAgainInTheNextRun) {
  RunScreenScene s;
  // Read once, so both calls of awayThreeDays set the same leave time.
  const int64_t now = engine::Wall().NowUnixSeconds();
  auto awayThreeDays = [&] { s.Profile().SetLastLeaveGameTime(now - 3 * GlobalConst::SecPerDay); };
  awayThreeDays();
  const int64_t coins = s.Profile().Coin();
  auto home = OpenHome(s);
  ASSERT_TRUE(home);
  ASSERT_TRUE(home->RegressPopup()) << "the first show of the run greets the player";
  EXPECT_EQ(home->RegressPopup()->RewardGold(), 150);
  EXPECT_EQ(s.Profile().Coin(), coins + 150);
  // The popup is a child of the GUI root, not of the home screen, so it is taken off separately
  // before home closes.
  engine::Gui().Root().RemoveChild(home->RegressPopup(), true);
  s.Close(home);

  // The home screen made anew after a level, in the same run: no second greeting.
  awayThreeDays();
  // The leave time is three days back again, so the absence alone would earn a greeting. What
  // holds it back is that this run has already given one.
  home = OpenHome(s);
  ASSERT_TRUE(home);
  EXPECT_FALSE(home->RegressPopup());
  EXPECT_EQ(s.Profile().Coin(), coins + 150);
  s.Close(home);

  // The next run greets again.
  s.NewRun();
  home = OpenHome(s);
  ASSERT_TRUE(home);
  EXPECT_TRUE(home->RegressPopup());
  // 150 from the first run plus 150 from this one; the unrewarded opening in between added
  // nothing.
  EXPECT_EQ(s.Profile().Coin(), coins + 300);
}

TEST(HomeScreen, OnlyTheHomeCoinVideosRewardCreditsFiftyCoinsAndFliesThem) {
  RunScreenScene s;
  auto home = OpenHome(s);
  ASSERT_TRUE(home);
  const int64_t coins = s.Profile().Coin();
  struct Case {
    const char* place;
    ADStatus status;
    int64_t gained;
  };
  // The first row has the right status but another place, the next two the right place but another
  // status, and the last has both. The paying row stays last because the check after the loop
  // reads the newest flight.
  const Case cases[] = {
      {"game_coin", ADStatus::REWARD, 0},
      {UIMain::kPlaceHomeCoin, ADStatus::CLOSE, 0},
      {UIMain::kPlaceHomeCoin, ADStatus::OPEN, 0},
      {UIMain::kPlaceHomeCoin, ADStatus::REWARD, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.place) + " " + std::to_string(int(c.status)));
    // Home and profile are shared by the rows, so the balance and the flight count are read anew
    // for each one.
    const int64_t before = s.Profile().Coin();
    const size_t flights = s.flight.coins.size();
    s.bus->Fire(RewardADSignal{c.place, c.status});
    EXPECT_EQ(s.Profile().Coin(), before + c.gained);
    // A gain of 0 must add no flight, a gain of 50 exactly one.
    EXPECT_EQ(s.flight.coins.size(), flights + (c.gained ? 1 : 0));
  }
  EXPECT_EQ(s.Profile().Coin(), coins + 50);
  ASSERT_FALSE(s.flight.coins.empty());
  EXPECT_EQ(s.flight.coins.back().amount, 50);
}

// Runs on the scene's starting profile, whose start button reads level 1 in the first test and
// which is thus below 21.
TEST(HomeScreen, TheDailyButtonIsShownAndLockedBelowLevelTwentyOne) {
  RunScreenScene s;
  Recorded r(*s.bus);
  auto home = OpenHome(s);
  ASSERT_TRUE(home && home->m_BtnDaily && home->m_BtnDaily->m_DailyStatus);
  EXPECT_TRUE(home->m_BtnDaily->Visible());
  EXPECT_EQ(home->m_BtnDaily->m_DailyStatus->SelectedIndex(), 1);
  EXPECT_FALSE(home->m_DailyNew->Visible());
  widget_test::Click(home->m_BtnDaily);
  // The tap on the locked button is answered with a tip and home stays open: no start signal and
  // no close.
  ASSERT_EQ(r.tips.size(), 1u);
  EXPECT_EQ(r.tips[0].TipType, 2);
  EXPECT_TRUE(r.starts.empty());
  EXPECT_EQ(r.Count("Main close"), 0);
}

TEST(HomeScreen, ASecondWindowSwitchEndsTheFirstFadeAtItsEndValue) {
  RunScreenScene s;
  auto home = OpenHome(s);
  ASSERT_TRUE(home);
  s.bus->Fire(UIPanelSwitchWindowSignal(true));
  // Short enough to stop inside the fade, which is why alpha must lie strictly between 0 and 1.
  engine::gui_test::Step(0.05f);
  EXPECT_GT(home->Alpha(), 0);
  EXPECT_LT(home->Alpha(), 1);
  s.bus->Fire(UIPanelSwitchWindowSignal(false));
  engine::gui_test::Step(0.3f);
  // Exactly 1, not nearly: a first fade still running would keep pulling alpha towards 0.
  EXPECT_EQ(home->Alpha(), 1);
  // With the second argument true the change is immediate: no frame is stepped before alpha is
  // read as 0.
  s.bus->Fire(UIPanelSwitchWindowSignal(true, true));
  EXPECT_EQ(home->Alpha(), 0);
}

TEST(HomeScreen, OnlyAComingBackFromALevelPlaysTheBackToHomeTransition) {
  struct Case {
    const char* name;
    std::shared_ptr<IUIData> data;
    bool plays;
  };
  // The last row passes a record of a different type, which home must not take for its own.
  const Case cases[] = {{"no data", nullptr, false},
                        {"not coming back", std::make_shared<UIMainData>(false), false},
                        {"back from a level", std::make_shared<UIMainData>(true), true},
                        {"another screen's record", std::make_shared<ReviveData>("Main", nullptr), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets its own scene, so a transition started by one row cannot be seen playing in
    // the next.
    RunScreenScene s;
    auto home = OpenHome(s, c.data);
    ASSERT_TRUE(home && home->m_EffBackMain);
    EXPECT_EQ(home->m_EffBackMain->Playing(), c.plays);
  }
}

// Calls the handler directly, so this covers what home does with the back key, not how the key
// reaches it.
TEST(HomeScreen, TheBackKeyQuitsTheGame) {
  RunScreenScene s;
  auto home = OpenHome(s);
  ASSERT_TRUE(home);
  home->OnBackClick();
  s.input.Update(1);
  EXPECT_TRUE(s.input.QuitRequested());
}

}  // namespace
}  // namespace tessary
