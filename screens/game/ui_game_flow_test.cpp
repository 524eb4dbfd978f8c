// The in-level screen over one game scene's data services (profile, lives, themes) and fakes of
// its ad, cash and report ports: the prop bar's spends, the rewarded coin button, the result
// panel's rewards and its cash-module decision, the next-level path with the word list's
// return, the timed routines and the pop gift.
#include <gtest/gtest.h>

#include <cmath>

#include "board/board_services.h"
#include "data/signals.h"
#include "data/ui_game_data.h"
#include "engine/gui/controller.h"
#include "engine/gui/gtween.h"
#include "engine/gui/groot.h"
#include "engine/gui/ui_object_factory.h"
#include "engine/render/render_system.h"
#include "engine/render/render_test_helpers.h"
#include "engine/tween/tween.h"
#include "screens/game/game_screen_services.h"
#include "screens/game/ui_game.h"
#include "ui/PkgCommon/UI_BtnADCommon.h"
#include "ui/PkgGame/UI_BtnGold.h"
#include "ui/PkgGame/UI_WidgetPopGift.h"
#include "ui/ingame/create_widget.h"
#include "ui/ingame/ingame_ports.h"
#include "ui/ingame/ingame_widgets.h"
#include "ui/ingame/ui_widget_world_ver_list.h"
#include "ui/widgets/widget_test_scene.h"

namespace tessary {
namespace {

// A requested video is recorded by its placement instead of being played, so a test ends the video
// itself by firing RewardADSignal on the bus. While ready is false the screen keeps its coin
// button hidden, whatever the level.
struct FakeAds : IInGameAds {
  bool ready = false;
  std::vector<std::string> shown;
  CloudData levelPass = NoInGameAds::Placement(50, 120, 0);
  // The amount here is the 50 that the coin button shows in its text and that a rewarded
  // "game_coin" video credits.
  CloudData gameCoin = NoInGameAds::Placement(50, 0, 0);
  CloudData pop;
  bool IsRewardADReady() override { return ready; }
  void ShowRewardedVideo(const std::string& place, std::optional<CloudData>, bool, bool) override { shown.push_back(place); }
  CloudData LevelPass() const override { return levelPass; }
  CloudData GameCoin() const override { return gameCoin; }
  // Handing out the member itself lets a test edit ads.pop and have the screen read the edited
  // gift when it asks for it.
  CloudData& PopGiftData() override { return pop; }
  bool IsCanShowPopGift() const override { return true; }
};

// The two flags are independent: open is the answer of HasQo, while opens decides whether an asked
// event takes the offer. Setting open alone gives a module that is present but declines.
struct FakeCashEvents : IInGameCash {
  bool open = false, opens = false;
  std::vector<std::string> asked;
  // Points at FakeScreens::qo once SetUp has run. It is null before that, hence the check in Ask.
  bool* qoShown = nullptr;
  bool Ask(const char* name) {
    asked.push_back(name);
    // The shown flag goes up before the caller gets its true, so a HasUI("QoEvent") query made
    // right after the call agrees with the answer.
    if (opens && qoShown) *qoShown = true;
    return opens;
  }
  bool HasQo() const override { return open; }
  bool MissionComplete() override { return Ask("LEVEL_COMPLETE"); }
  bool PPNewPlayer() override { return Ask("PP_NEW_PLAYER"); }
  bool PPAirDrop() override { return Ask("AirDrop"); }
  std::string CashStr(bool) const override { return "$0.00"; }
  void ShowTixian() override {}
};

// Knows a single screen name; a query for another name answers false even while qo is set.
struct FakeScreens : IScreenState {
  bool qo = false;
  bool HasUI(std::string_view name) const override { return name == "QoEvent" && qo; }
};

struct FakeReports : NoInGameReports {
  std::vector<std::string> gifts;
  void RequestGiftInfo(const std::string& behavior, int32_t, const std::string&) override { gifts.push_back(behavior); }
};

// SetUp puts the fakes into a child container, Open builds the screen from it, and a test then
// drives the screen with signals on ws.bus and with Step for time. What happened is read back from
// the fakes, from the recorded signals and from ws. TearDown closes whatever screen is still open.
class UIGameFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterInGameWidgets();
    // Has to be registered before Open creates the widget, since this ties the package's Game item
    // to the UIGame class.
    engine::UIObjectFactory::SetPackageItemExtension<UIGame>(std::string(PkgGame::UI_Game::URL));
    // Stage and design size are equal, so root coordinates are plain pixels and half the width is
    // 540.
    engine::Gui().Root().SetStageSize({1080, 1920});
    engine::Gui().Root().SetContentScaleFactor(1080, 1920);
    cash.qoShown = &screens.qo;
    // A child of the scene container adds the fake ports while the profile, lives and themes still
    // come from the scene. The bindings are made before Start.
    ports = ws.scene->CreateChild();
    ports->BindInstance<IInGameAds>(ads);
    ports->BindInstance<IInGameCash>(cash);
    ports->BindInstance<IInGameReports>(reports);
    ports->BindInstance<IScreenState>(screens);
    ports->Start();
    // The handler copies the two fields out, so tests can compare plain pairs after the signal
    // object is gone.
    tokens.push_back(ws.bus->SubscribeScoped<GamePropSignal>([this](GamePropSignal& s) { props.push_back({s.Type, s.UseCoin}); }));
    tokens.push_back(ws.bus->SubscribeScoped<GameStartSignal>([this](GameStartSignal& s) { starts.push_back(s.Level); }));
  }
  void TearDown() override {
    // The screen goes first, while the recording subscriptions still exist; clearing the tokens
    // then ends those subscriptions.
    Close();
    tokens.clear();
  }
  // The screen closed and disposed (the top bar stays, as in the game).
  void Close() {
    // A test may close the screen itself and TearDown calls this again; the reset below makes the
    // second call return here.
    if (!game) return;
    game->OnClose(nullptr);
    // OnClose has run while the screen was still under the root. After the disposal, reset drops
    // the fixture's own reference.
    engine::Gui().Root().RemoveChild(game.get(), true);
    game.reset();
  }
  // A new profile moved on to the level (each step a first pass).
  void AtLevel(int32_t level) {
    while (ws.Profile().CurrentLevel() < level) ws.Profile().CheckIncrementLevel();
  }
  // Adds the difference to the present balance, which may be negative: going from 50 to 0 adds
  // -50.
  void SetCoins(int64_t coins) { ws.Profile().AddGold(coins - ws.Profile().Coin(), "test", false); }
  void Open(std::vector<std::string> words = {"pink", "red", "black"}) {
    // A failed ASSERT in this helper leaves only the helper, not the test that called it, so later
    // failures in the same test can be mere consequences.
    game = CreateWidget<UIGame>("PkgGame", "Game");
    ASSERT_NE(game, nullptr);
    engine::Gui().Root().AddChild(game);
    // The child widgets get their services first, then the screen, and both before OnCreate, so
    // the services are in place when the screen sets itself up.
    UISystem::GetChildsInject(*game, *ports);
    ports->Inject(*game);
    data = std::make_shared<UIGameData>();
    data->NetTheme = "Colors";
    data->Words = words;
    // Runs parallel to Words, one entry per answer; an empty entry is an answer not yet found.
    data->GainWords.resize(words.size());
    data->EGameMode = GameType::Common;
    game->OnCreate(data);
    game->OnShow(data);
  }
  // Every answer found, the board's win, the list moved into the panel.
  void Win() {
    for (const std::string& w : data->Words) ws.bus->Fire(UICorrectWordMoveStartSignal(w));
    // The level counts as passed before the end signal goes out, so after a win from level 4 the
    // result logic sees a profile at level 5.
    ws.Profile().CheckIncrementLevel();
    ws.bus->Fire(GameEndSignal(true));
    // Time for the word list to move into the panel; callers rely on the panel being there
    // afterwards.
    Step(0.5f);
    ASSERT_NE(game->Result(), nullptr);
  }
  static void Step(float s) { engine::gui_test::Step(s); }
  // The pages are those set by ShowStock: 1 shows stock, 0 a price the coins cover, 2 a price they
  // don't cover.
  int Page(PkgGame::UI_BtnGold* b) { return b->m_Prop->SelectedIndex(); }

  // Declared first and so destroyed last: the container and the tokens below are made from its
  // scene and bus and must go before it.
  widget_test::WidgetScene ws;
  std::unique_ptr<engine::Container> ports;
  FakeAds ads;
  FakeCashEvents cash;
  FakeScreens screens;
  FakeReports reports;
  std::shared_ptr<UIGame> game;
  std::shared_ptr<UIGameData> data;
  std::vector<engine::ScopedSignalToken> tokens;
  // One {Type, UseCoin} pair per GamePropSignal, in the order fired.
  std::vector<std::pair<int32_t, int32_t>> props;
  std::vector<int32_t> starts;
};

TEST_F(UIGameFlowTest, PropsSpendStockThenCoinsElseAskForAVideo) {
  AtLevel(30);
  struct Row {
    const char* name;
    int64_t coins;
    int32_t stock;
    // Type is not the prop number used by the profile: shuffle is prop 1 but fires type 3, the
    // spyglass is prop 3 but fires type 1, and the hint is 2 in both.
    std::pair<int32_t, int32_t> fired;  // GamePropSignal {Type, UseCoin}; {0, 0} for none
    int64_t coinsAfter;
    int page;
    bool video;
  };
  // The rows sit on the edges of the prices: 49 and 50 coins around the shuffle's 50, 199 and 200
  // around the hint's 200, and exactly 100 for the spyglass. The stocked hint has coins enough
  // too, which shows that stock is used first.
  for (const Row& r : {Row{"shuffle, 49 coins", 49, 0, {0, 0}, 49, 2, true},
                       Row{"shuffle, 50 coins", 50, 0, {3, 50}, 0, 2, false},
                       Row{"hint, 200 coins", 200, 0, {2, 200}, 0, 2, false},
                       Row{"hint, one in stock", 200, 1, {2, 0}, 200, 0, false},
                       Row{"hint, 199 coins", 199, 0, {0, 0}, 199, 2, true},
                       Row{"spyglass, 100 coins", 100, 0, {1, 100}, 0, 2, false}}) {
    SCOPED_TRACE(r.name);
    // The start of the row's name picks the button, so a renamed row must keep its first word.
    std::string name = r.name;
    Open();
    SetCoins(r.coins);
    bool hint = name.rfind("hint", 0) == 0, shuffle = name.rfind("shuffle", 0) == 0;
    if (r.stock) ws.Profile().AddProp2(r.stock);
    // Coins and stock were changed directly in the profile, so the pages are refreshed by hand
    // before the press.
    game->ShowProps();
    props.clear();
    ads.shown.clear();
    auto* btn = hint ? game->m_BtnTip : shuffle ? game->m_BtnReset : game->m_BtnSearch;
    if (hint) game->onBtnTip();
    else if (shuffle) game->onBtnReset();
    else game->onBtnSearch();
    std::vector<std::pair<int32_t, int32_t>> want;
    if (r.fired.first) want.push_back(r.fired);
    EXPECT_EQ(props, want);
    EXPECT_EQ(ws.Profile().Coin(), r.coinsAfter);
    // The page is the one after the spend. Paying 200 of 200 coins leaves 0 and page 2; using the
    // one hint in stock leaves 200 coins, which still cover the price, so page 0.
    EXPECT_EQ(Page(btn), r.page);
    EXPECT_EQ(ads.shown, r.video ? std::vector<std::string>{"PROP_AD"} : std::vector<std::string>{});
    if (r.video) {  // the video's reward is one free use: no coins, no stock
      ws.bus->Fire(RewardADSignal{"PROP_AD", ADStatus::REWARD});
      EXPECT_EQ(props.size(), 1u);
      // EXPECT does not stop the test, so back() needs its own guard against an empty list.
      if (!props.empty()) EXPECT_EQ(props.back().second, 0);
      EXPECT_EQ(ws.Profile().Coin(), r.coins);
    }
    Close();
  }
}

TEST_F(UIGameFlowTest, CoinButtonFromLevelTenAndBackAfterAFailedVideo) {
  // With a video ready, the level is the one thing that can hide the button in this test.
  ads.ready = true;
  AtLevel(9);
  Open();
  EXPECT_FALSE(game->m_BtnAD->Visible());
  Close();
  // AtLevel only moves forward; the same profile goes from 9 to 10 between the two openings.
  AtLevel(10);
  Open();
  EXPECT_TRUE(game->m_BtnAD->Visible());
  EXPECT_NE(game->m_BtnAD->m_txt_num->Text().find("50"), std::string::npos);
  game->OnGameADClick();
  EXPECT_FALSE(game->m_BtnAD->Touchable());
  // The press made the button untouchable and started its fade-out. CLOSE runs CheckBtnADPlay,
  // which finds ads.ready still true and makes it touchable again.
  ws.bus->Fire(RewardADSignal{"game_coin", ADStatus::CLOSE});  // failed or cancelled
  EXPECT_TRUE(game->m_BtnAD->Touchable());
  int64_t before = ws.Profile().Coin();
  ws.bus->Fire(RewardADSignal{"game_coin", ADStatus::REWARD});
  EXPECT_EQ(ws.Profile().Coin(), before + 50);
}

TEST_F(UIGameFlowTest, LevelPassVideoCreditsAndFliesByItsSettings) {
  struct Row {
    int32_t clickReward, amount;
    int64_t added;
    int64_t flown;
  };
  // The win has already credited 50. With clickReward 1 the video raises the total to amount: 120
  // adds 70 and flies 120, while 30 is below 50, so nothing is added and 50 flies. With
  // clickReward 0 the 50 is doubled whatever the amount: 50 added, 100 flown.
  for (const Row& r : {Row{1, 120, 70, 120}, Row{1, 30, 0, 50}, Row{0, 120, 50, 100}}) {
    SCOPED_TRACE(std::to_string(r.clickReward) + "/" + std::to_string(r.amount));
    ads.levelPass.clickReward = r.clickReward;
    ads.levelPass.amount = r.amount;
    // ws outlives the rows, so flights of the row before would break the count of one below.
    ws.flight.coins.clear();
    Open();
    Win();
    // Read after the win, so the win's own coins are not part of the expected difference.
    int64_t before = ws.Profile().Coin();
    ws.bus->Fire(RewardADSignal{"game_levelpass_coin", ADStatus::REWARD});
    EXPECT_EQ(ws.Profile().Coin(), before + r.added);
    ASSERT_EQ(ws.flight.coins.size(), 1u);
    EXPECT_EQ(ws.flight.coins[0].amount, r.flown);
    ws.bus->Fire(RewardADSignal{"game_levelpass_coin", ADStatus::CLOSE});  // other statuses: nothing
    ws.bus->Fire(RewardADSignal{"game_coin_x", ADStatus::REWARD});         // other placements: nothing
    EXPECT_EQ(ws.Profile().Coin(), before + r.added);
    Close();
  }
}

TEST_F(UIGameFlowTest, AnAdRewardAfterTheClaimCreditsAndShowsTheBalanceWithoutFlying) {
  Open();
  Win();
  game->Result()->OnBtnClaim();
  ASSERT_EQ(ws.flight.coins.size(), 1u);
  EXPECT_EQ(ws.flight.coins[0].amount, 50);
  // Drops the balance signals sent up to the claim; the single one expected below must come from
  // the late video.
  ws.coins.clear();
  int64_t before = ws.Profile().Coin();
  ws.bus->Fire(RewardADSignal{"game_levelpass_coin", ADStatus::REWARD});
  EXPECT_EQ(ws.Profile().Coin(), before + 50);
  EXPECT_EQ(ws.flight.coins.size(), 1u);
  ASSERT_EQ(ws.coins.size(), 1u);
  // With no flight to count the balance up, the signal carries the new value without asking for a
  // tween.
  EXPECT_FALSE(ws.coins[0].IsTweenValue);
  game->Result()->OnBtnClaim();  // a second claim does nothing
  EXPECT_EQ(ws.flight.coins.size(), 1u);
}

TEST_F(UIGameFlowTest, ACashModuleThatDeclinesLetsTheSlidersRunAndOneThatOpensWaitsForItsClose) {
  AtLevel(4);
  // HasQo answers true while opens stays false: the module is there but turns the event down.
  cash.open = true;
  Open();
  Win();  // passed level 4: the level event
  EXPECT_EQ(cash.asked, std::vector<std::string>{"LEVEL_COMPLETE"});
  EXPECT_TRUE(game->Result()->SlidersStarted());  // not stuck waiting for a close that never comes
  Close();

  // Now the same event is accepted, which also raises screens.qo, and the sliders have to wait.
  cash.opens = true;
  cash.asked.clear();
  Open();
  Win();
  EXPECT_EQ(cash.asked, std::vector<std::string>{"LEVEL_COMPLETE"});
  EXPECT_FALSE(game->Result()->SlidersStarted());
  // Lowered before the close signal, so that a HasUI query made while the signal is handled no
  // longer finds the screen open.
  screens.qo = false;
  ws.bus->Fire(UISignal("QoEvent", EState::EClose));
  EXPECT_TRUE(game->Result()->SlidersStarted());
}

// Draws the UI root at 1080 x 1920 and compares it with testdata/<name>_golden.png.
void ExpectRootLooksLikeGolden(widget_test::WidgetScene& ws, const std::string& name) {
  engine::RenderConfig config;
  config.headless = true;
  config.frameWidth = 1080;
  config.frameHeight = 1920;
  // The colour fills what the UI leaves bare and is therefore part of the golden images; another
  // value would change them.
  config.clearColor = engine::Color::FromHex(0x4FA38A);
  engine::RenderSystem render(config, [&ws](const std::string& path) { return ws.packages.ReadAsset(path); });
  engine::TextureCache* before = engine::Gui().Textures();
  // The drawing must use textures made by this renderer, so its cache is swapped in for the one
  // frame.
  engine::Gui().SetTextureCache(&render.Textures());
  render.BeginFrame();
  engine::Gui().Root().DrawTree(render.GetCanvas());
  render.EndFrame();
  engine::render_test::ExpectFrameMatchesGolden(
      render, testing_support::SourceDir() / "screens/game/testdata" / (name + "_golden.png"),
      testing_support::BuildDir() / (name + "_actual.png"));
  // render is a local and takes its cache with it, so the old pointer goes back before the
  // function returns.
  engine::Gui().SetTextureCache(before);
}

TEST_F(UIGameFlowTest, BothRewardsShowCoinsFirstThenTheThemeThenTheNextLevelButton) {
  AtLevel(5);
  Open();
  Win();  // passed level 5: the coin reward; the next ladder theme is reached too
  UI_WidgetResult* panel = game->Result();
  int64_t credited = ws.Profile().Coin();
  // The balance was 0 before the win, so the whole of it is the reward, credited before the popup
  // is claimed.
  EXPECT_EQ(credited, 50);  // granted by the sliders' check
  Step(0.95f);              // the group scales in, the coin slider fills
  EXPECT_TRUE(panel->ShowingReward());
  auto* popup = panel->m_WidgetContent->m_widgetGainReward;
  EXPECT_TRUE(popup->Visible());
  EXPECT_EQ(popup->m_Content->m_CShow->SelectedIndex(), 1);  // clickReward 0: no video offer
  Step(0.7f);  // the theme slider fills while the coin popup shows
  // One popup is open at a time: the theme reward has been reached but waits in the queue behind
  // the coins.
  EXPECT_EQ(panel->QueuedRewards(), 1u);
  Step(2.0f);
  ExpectRootLooksLikeGolden(ws, "result_coin_popup");
  panel->OnBtnClaim();
  ASSERT_EQ(ws.flight.coins.size(), 1u);
  EXPECT_EQ(ws.flight.coins[0].amount, 50);
  EXPECT_EQ(ws.Profile().Coin(), credited);  // the flight only counts up what was credited
  // Enough for the claimed popup to close and the queued one to take its place.
  Step(0.4f);
  EXPECT_TRUE(panel->ShowingReward());  // the theme popup
  EXPECT_EQ(popup->m_Content->m_CShow->SelectedIndex(), 0);
  // The button stays back while a reward is still to be collected; it appears once the theme is
  // taken too.
  EXPECT_FALSE(panel->NextLevelShown());
  panel->OnBtnCollectTheme();
  Step(0.4f);
  EXPECT_FALSE(panel->ShowingReward());
  EXPECT_TRUE(panel->NextLevelShown());
  Step(3.0f);
  ExpectRootLooksLikeGolden(ws, "result_panel");
  EXPECT_EQ(reports.gifts, std::vector<std::string>{});  // no "level_checkout" offer with a reward
}

TEST_F(UIGameFlowTest, NextLevelSpendsALifeStartsTheLevelAndTheListComesBackForIt) {
  AtLevel(3);
  Open();
  // Plays the board's part by showing the next level inside the GameStartSignal itself. The list
  // has not come back by then, so OnShow has to put the new words off, which NeedRevert reports.
  tokens.push_back(ws.bus->SubscribeScoped<GameStartSignal>([this](GameStartSignal&) {
    data->Words = {"sun", "moon"};  // the board shows the next level at once
    data->GainWords.assign(2, "");
    game->OnShow(data);
    EXPECT_TRUE(game->NeedRevert());
  }));
  Win();
  // Read after the win, so the difference below is the cost of starting the level.
  int32_t lives = ws.Lives().HpEntity().Num;
  game->Result()->OnBtnLevel();
  // The win passed level 3, so the start signal names level 4.
  EXPECT_EQ(starts, std::vector<int32_t>{4});
  EXPECT_EQ(ws.Lives().HpEntity().Num, lives - 1);
  EXPECT_EQ(game->Result(), nullptr);
  EXPECT_EQ(game->WordList()->Parent(), game.get());
  // When the list arrives, the postponed words are shown and the pending mark is cleared.
  Step(0.5f);  // the reverse move
  EXPECT_FALSE(game->NeedRevert());
  EXPECT_EQ(game->WordList()->FullWords(), (std::vector<std::string>{"sun", "moon"}));
  EXPECT_FLOAT_EQ(game->WordList()->X(), 540);
}

TEST_F(UIGameFlowTest, ACutShortReturnOfTheListShowsTheNextLevelAtOnce) {
  Open();
  Win();
  // Starts the list's return directly, without the level button and so without a start signal.
  game->HideResultAfter();
  // The first argument jumps to the end state, the second suppresses the callback, so what
  // normally clears NeedRevert does not run.
  game->WordList()->GetTransition("EffMove")->Stop(true, false);  // killed: no completion
  EXPECT_TRUE(game->NeedRevert());
  data->Words = {"sun", "moon"};
  data->GainWords.assign(2, "");
  // This OnShow must notice that no move is running any more and show the words itself rather than
  // wait for an end that won't come.
  game->OnShow(data);
  EXPECT_FALSE(game->NeedRevert());
  EXPECT_EQ(game->WordList()->FullWords(), (std::vector<std::string>{"sun", "moon"}));
}

TEST_F(UIGameFlowTest, IdleSpyglassShakesEvery31SecondsAndAnAnswerRestartsTheCount) {
  AtLevel(8);
  Open();
  game->CheckPropBtnShow();
  ASSERT_TRUE(game->SearchTipRunning());
  // Just short of the period: the count is at 28 or more and has not started over.
  Step(29.5f);
  EXPECT_GE(game->SearchTipProgress(), 28);
  // 32 seconds in total: the count restarted at 31 and has had one second since.
  Step(2.5f);
  EXPECT_LE(game->SearchTipProgress(), 1);  // 31 s: the hint sound and the shake, the count anew
  Step(20.0f);
  // 20 seconds into the new count, an answer puts it straight back to 0 without a shake.
  ws.bus->Fire(UICorrectWordMoveStartSignal("red"));
  EXPECT_EQ(game->SearchTipProgress(), 0);
  game->OnHide(nullptr);
  EXPECT_FALSE(game->SearchTipRunning());
  EXPECT_FALSE(game->PraiseRunning());
}

TEST_F(UIGameFlowTest, TheResultTextReplaysSilentlyAndStopsWithTheNextLevel) {
  Open();
  Win();
  EXPECT_TRUE(game->ResultTextRunning());
  EXPECT_FALSE(game->PraiseRunning());
  // The way to the next level runs through here, so the replay must not outlast it.
  game->HideResultAfter();
  EXPECT_FALSE(game->ResultTextRunning());
}

TEST_F(UIGameFlowTest, ThePopGiftFliesOnASineAndItsTweenEndsWithTheScreen) {
  AtLevel(5);
  Open();
  ads.pop.current = "coinsReward";
  game->ShowPopGift(ads.pop);
  engine::GObject* gift = game->m_WidgetPopGift;
  ASSERT_TRUE(gift->Visible());
  EXPECT_EQ(game->m_WidgetPopGift->m_CAdIcon->SelectedIndex(), 0);
  // The curve's middle is half the height, 960, and k is a quarter of the width, 270.
  float m = engine::Gui().Root().Height() * 0.5f, k = engine::Gui().Root().Width() * 0.25f;
  Step(1.3f);
  // The height follows from the horizontal position, swinging 200 either way around the middle, so
  // between 760 and 1160.
  EXPECT_NEAR(gift->Y(), m + 200 * std::sin((gift->X() - gift->Width()) / k), 0.5f);
  // A weak reference, so the test itself does not keep the tween alive past the close.
  std::weak_ptr<engine::GTweener> tween = game->PopGiftTween()->shared_from_this();
  Close();
  Step(0.1f);
  // Either outcome will do: the tween object is gone, or it still exists but is marked killed.
  EXPECT_TRUE(tween.expired() || tween.lock()->IsKilled());
}

}  // namespace
}  // namespace tessary

namespace tessary {
namespace {

TEST_F(UIGameFlowTest, EachGameTypeSetsItsPagesAndTopBarLayout) {
  struct Row {
    GameType type;
    int enter, mode, list;
    EWidgetTopType top;
  };
  for (const Row& r : {Row{GameType::Common, 0, 0, 0, EWidgetTopType::EGame},
                       Row{GameType::Photo, 1, 2, 2, EWidgetTopType::EShopAndReturn},
                       Row{GameType::Clues, 1, 1, 3, EWidgetTopType::EShopAndReturn},
                       Row{GameType::Daily, 1, 1, 1, EWidgetTopType::EShopAndReturn}}) {
    SCOPED_TRACE(static_cast<int>(r.type));
    // Built by hand because Open fixes the type to Common; the order of steps is the same.
    game = CreateWidget<UIGame>("PkgGame", "Game");
    ASSERT_NE(game, nullptr);
    engine::Gui().Root().AddChild(game);
    UISystem::GetChildsInject(*game, *ports);
    ports->Inject(*game);
    data = std::make_shared<UIGameData>();
    data->Words = {"sun", "moon"};
    data->GainWords.resize(2);
    data->EGameMode = r.type;
    game->OnCreate(data);
    game->OnShow(data);
    EXPECT_EQ(game->m_WidgetEnter->m_CState->SelectedIndex(), r.enter);
    EXPECT_EQ(game->m_CGameMode->SelectedIndex(), r.mode);
    EXPECT_EQ(game->WordList()->m_CState->SelectedIndex(), r.list);
    ASSERT_NE(ws.global->WidgetPanelTop(), nullptr);
    EXPECT_EQ(ws.global->WidgetPanelTop()->TopType(), r.top);
    // Outside the common type the spyglass takes the parrot button's place.
    if (r.type != GameType::Common) EXPECT_EQ(game->m_BtnSearch->XY(), game->m_BtnParrot->XY());
    Close();
  }
}

TEST_F(UIGameFlowTest, ReturnClosesGameEvenWhenTheBoardKillsAllItsTweens) {
  Open();
  // Forgets the screen changes of opening, so the list below holds those of the return alone.
  ws.screens.clear();
  game->onBtnReturn();
  engine::Tweens().KillAll();  // the board's return kills the scene's tweens, never the toolkit's
  Step(3.0f);
  // The order matters: Main comes up before Game is closed.
  EXPECT_EQ(ws.screens, (std::vector<std::string>{"Main", "Game"}));
}

}  // namespace
}  // namespace tessary

namespace tessary {
namespace {

// Keeps the callback instead of running it, so a test decides when the ad ends, even after the
// screen is gone.
struct HeldInterstitial : IGameScreenAds {
  std::function<void()> held;
  void ShowInterstitial(int32_t, std::function<void()> callback) override { held = std::move(callback); }
};

TEST_F(UIGameFlowTest, ALevelEndStepThatOutlivesTheScreenDoesNothing) {
  HeldInterstitial interstitial;
  // ports has already started, so the extra binding goes into a child of it, and the screen below
  // is injected from that child.
  auto inner = ports->CreateChild();
  inner->BindInstance<IGameScreenAds>(interstitial);
  inner->Start();
  game = CreateWidget<UIGame>("PkgGame", "Game");
  engine::Gui().Root().AddChild(game);
  UISystem::GetChildsInject(*game, *inner);
  inner->Inject(*game);
  data = std::make_shared<UIGameData>();
  data->Words = {"sun"};
  data->GainWords.resize(1);
  data->EGameMode = GameType::Common;
  game->OnCreate(data);
  game->OnShow(data);
  ws.bus->Fire(GameEndSignal(true));
  // Calling an empty std::function would throw, so the test stops here if no ad was requested.
  ASSERT_TRUE(interstitial.held);
  // Also has to happen inside the test body, because the screen was injected from inner and
  // interstitial, which end with it.
  Close();
  interstitial.held();  // the ad ends after the screen closed
  // Lets through anything the late callback may have scheduled. There is no value to compare: the
  // test passes if nothing touches the closed screen.
  Step(1.0f);
}

TEST_F(UIGameFlowTest, ADailyWinShowsTheDayThenOpensTheCalendarAndClosesTheLevel) {
  game = CreateWidget<UIGame>("PkgGame", "Game");
  engine::Gui().Root().AddChild(game);
  UISystem::GetChildsInject(*game, *ports);
  ports->Inject(*game);
  data = std::make_shared<UIGameData>();
  data->Words = {"sun", "moon"};
  data->GainWords.resize(2);
  data->EGameMode = GameType::Daily;
  game->OnCreate(data);
  game->OnShow(data);
  ws.screens.clear();
  ws.bus->Fire(GameEndSignal(true));
  // Checked without a Step in between, unlike in Win: the panel is there as soon as the signal
  // returns.
  ASSERT_NE(game->Result(), nullptr);  // no word-list move in the plain daily type
  Step(5.0f);
  // The calendar opens first, then the level closes.
  EXPECT_EQ(ws.screens, (std::vector<std::string>{"Daily", "Game"}));
}

}  // namespace
}  // namespace tessary

namespace tessary {
namespace {

TEST_F(UIGameFlowTest, TheTwentyFifthBonusWordCreditsThenFliesTwentyFiveCoinsFromTheButton) {
  AtLevel(3);
  Open();
  int64_t before = ws.Profile().Coin();
  // The words differ in their last letter, bonusa to bonusy, so none of the 25 is a repeat.
  for (int i = 0; i < 25; ++i) ws.bus->Fire(UICollectBonusSignal(std::string("bonus") + char('a' + i)));
  EXPECT_EQ(ws.Profile().Coin(), before + 25);  // credited before any flight
  EXPECT_EQ(game->m_BtnWordLib->Text(), "25");
  Step(3.0f);
  ASSERT_FALSE(ws.flight.coins.empty());
  EXPECT_EQ(ws.flight.coins.back().amount, 25);
}

}  // namespace
}  // namespace tessary
