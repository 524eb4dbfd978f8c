// The in-level screen over the game's own "Game" package item: the theme title, the answer
// list per level, praise pages, bonus words, the level end and the return.
#include "screens/game/ui_game.h"

#include <gtest/gtest.h>

#include "data/ui_game_data.h"
#include "data/signals.h"
#include "engine/gui/controller.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/ui_object_factory.h"
#include "framework/ui_system.h"
#include "ui/ingame/create_widget.h"
#include "ui/PkgGame/UI_WidgetEnter.h"
#include "ui/ingame/ingame_test_scene.h"
#include "ui/ingame/ui_widget_world_ver_list.h"

namespace tessary {
namespace {

// Builds a UIGame from its package, injects it and opens it on a three-word level before each test
// body runs. Screen signals and the return signal land in one vector as short strings, so a test
// can check their order across both types.
class UIGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The extension is registered before CreateWidget, so that the package item is built as a
    // UIGame.
    engine::UIObjectFactory::SetPackageItemExtension<UIGame>(std::string(PkgGame::UI_Game::URL));
    game = CreateWidget<UIGame>("PkgGame", "Game");
    ASSERT_NE(game, nullptr);
    scene.packages.Gui().Root().AddChild(game);
    UISystem::GetChildsInject(*game, scene.container);
    scene.container.Inject(*game);
    screens = scene.bus->SubscribeScoped<UISignal>([this](UISignal& s) {
      fired.push_back(s.Name + (s.eState == EState::EShow ? " show" : s.eState == EState::EClose ? " close" : " hide"));
    });
    returns = scene.bus->SubscribeScoped<GameReturnMainSignal>([this](GameReturnMainSignal&) { fired.push_back("return"); });
    data = std::make_shared<UIGameData>();
    data->NetTheme = "Colors";
    data->Words = {"pink", "red", "black"};
    data->GainWords.resize(3);
    game->OnCreate(data);
    game->OnShow(data);
  }
  void TearDown() override {
    // TearDown also runs when an ASSERT ends SetUp early, so game may still be null here.
    if (game) game->OnClose(nullptr);
  }
  std::string Title() const { return game->m_WidgetEnter->Title(); }

  // Declared first and so destroyed last, after the screen and the subscriptions made on its bus.
  ingame_test::InGameScene scene;
  std::shared_ptr<UIGame> game;
  std::shared_ptr<UIGameData> data;
  engine::ScopedSignalToken screens, returns;
  std::vector<std::string> fired;
};

TEST_F(UIGameTest, ShowsTheLevelsAnswersAndPublishesTheirSlots) {
  // The expected order is by length, red (3), pink (4), black (5), not the order in which SetUp
  // lists the words.
  EXPECT_EQ(game->WordList()->FullWords(), (std::vector<std::string>{"red", "pink", "black"}));
  ASSERT_FALSE(scene.targetSignals.empty());
  EXPECT_EQ(scene.targetSignals.back().FlyTargets.size(), 3u);
  EXPECT_EQ(Title(), "Colors\n");
}

// A longest word of up to 12 letters keeps the designed size. The longer rows lose 5 per extra
// letter: 15 letters give 3 * 5 = 15 less, 28 letters give 16 * 5 = 80 less, but not below 28.
TEST_F(UIGameTest, ThemeTitleOneWordPerLineSizedByTheLongestWord) {
  float designed = game->m_WidgetEnter->TitleFontSize();
  struct Row {
    const char* name;
    const char* text;
    float size;
  };
  // The last two rows pin the cut at 28 bytes. "a very long theme name that " is exactly 28, so
  // its trailing space leaves an empty last line. In the French name the final two-byte letter
  // would straddle byte 28, so it is dropped whole.
  for (const Row& r : {Row{"Fruit Salad", "Fruit\nSalad\n", designed}, Row{"abcdefghijkl", "abcdefghijkl\n", designed},
                       Row{"abcdefghijklmno", "abcdefghijklmno\n", designed - 15}, Row{"", "\n", designed},
                       Row{"abcdefghijklmnopqrstuvwxyzab", "abcdefghijklmnopqrstuvwxyzab\n", std::max(28.0f, designed - 80)},
                       Row{"a very long theme name that runs on", "a\nvery\nlong\ntheme\nname\nthat\n\n", designed},
                       Row{"Fruits et l\xC3\xA9gumes du march\xC3\xA9", "Fruits\net\nl\xC3\xA9gumes\ndu\nmarch\n", designed}}) {
    // Put back before each row, so that a size shrunk by one row cannot carry over into the next.
    game->m_WidgetEnter->SetTitleFontSize(designed);
    game->SetThemName(r.name);
    EXPECT_EQ(Title(), r.text) << r.name;
    EXPECT_FLOAT_EQ(game->m_WidgetEnter->TitleFontSize(), r.size) << r.name;
  }
}

TEST_F(UIGameTest, PraiseClimbsWhileAnswersComeQuicklyAndRestartsAfterAPause) {
  std::vector<int32_t> pages;
  for (int i = 0; i < 5; ++i) {
    scene.bus->Fire(UICorrectWordMoveStartSignal("x"));
    pages.push_back(game->m_WidgetPraiseTip->GetController("CShow")->SelectedIndex());
    scene.bus->Fire(UICorrectWordMoveEndSignal("x"));
  }
  // The fifth quick answer stays on page 3, the last one the climb reaches.
  EXPECT_EQ(pages, (std::vector<int32_t>{0, 1, 2, 3, 3}));
  scene.Step(11.0f);
  scene.bus->Fire(UICorrectWordMoveStartSignal("x"));
  EXPECT_EQ(game->m_WidgetPraiseTip->GetController("CShow")->SelectedIndex(), 0);
}

TEST_F(UIGameTest, HudFadedForTheResultTakesNoTouch) {
  // Starting the last answer's move is enough to block the buttons; GameEndSignal has not been
  // fired yet.
  for (const char* w : {"red", "pink", "black"}) scene.bus->Fire(UICorrectWordMoveStartSignal(w));
  EXPECT_FALSE(game->m_BtnTip->Touchable());
  EXPECT_FALSE(game->m_BtnWordLib->Touchable());
  scene.bus->Fire(GameEndSignal(true));  // no ad service: the result shows at once
  EXPECT_EQ(game->m_CState->SelectedIndex(), 2);
  scene.Step(0.5f);  // the list moves into the panel
  ASSERT_NE(game->Result(), nullptr);
  game->Result()->OnBtnLevel();  // the next level: the HUD comes back
  EXPECT_EQ(game->Result(), nullptr);
  EXPECT_TRUE(game->m_BtnTip->Touchable());
}

TEST_F(UIGameTest, BonusWordsCountOnceEach) {
  // The repeated "ink" and the empty word are both dropped, which leaves two words in order of
  // arrival and "2" on the button.
  for (const char* w : {"ink", "ink", "", "rink"}) scene.bus->Fire(UICollectBonusSignal(w));
  EXPECT_EQ(game->BonusWords(), (std::vector<std::string>{"ink", "rink"}));
  EXPECT_EQ(game->m_BtnWordLib->Text(), "2");
}

TEST_F(UIGameTest, ReturnOpensHomeAtOnceAndClosesGameAfterItsAnimationOnce) {
  game->OnBackClick();
  // The second click comes while the return is already running and must add nothing to the record.
  game->OnBackClick();
  EXPECT_EQ(fired, (std::vector<std::string>{"Main show", "return"}));
  // Three seconds outlast the return animation, and the close of Game is expected only then.
  scene.Step(3.0f);
  EXPECT_EQ(fired, (std::vector<std::string>{"Main show", "return", "Game close"}));
}

}  // namespace
}  // namespace tessary
