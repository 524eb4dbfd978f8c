// The in-level popups: the definition popup, the bonus-word panel, the got-it tip, the
// praise word and the parrot.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/gui/glist.h"
#include "engine/gui/groot.h"
#include "engine/gui/transition.h"
#include "framework/ui_system.h"
#include "ui/PkgGame/UI_LabChar.h"
#include "ui/ingame/ingame_test_scene.h"
#include "ui/ingame/ui_widget_bonus.h"
#include "ui/ingame/ui_widget_custom_txt.h"
#include "ui/ingame/ui_widget_dictionary.h"
#include "ui/ingame/ui_widget_get_it.h"
#include "ui/ingame/ui_widget_parrot.h"
#include "ui/ingame/word_lookup.h"
#include "ui/ingame/create_widget.h"

namespace tessary {
namespace {

// Keeps every answer callback so the test decides when, and for which word, they arrive.
class HeldLookup : public IWordLookup {
 public:
  // Answers nothing by itself. Entries stay in call order, so pending[0] belongs to the first
  // popup opened.
  void Translate(const std::string& word, Answer answer) override { pending.emplace_back(word, std::move(answer)); }
  std::vector<std::pair<std::string, Answer>> pending;
};

class PopupTest : public ::testing::Test {
 protected:
  // Builds the widget, puts it on the root, then injects its children before the widget itself. A
  // failed build is reported and returned as null.
  template <class T>
  std::shared_ptr<T> Make(const char* item) {
    auto w = CreateWidget<T>("PkgGame", item);
    EXPECT_NE(w, nullptr) << item;
    // EXPECT_NE records the failure without leaving the function, so the null has to be stopped
    // here before it is used.
    if (!w) return w;
    scene.packages.Gui().Root().AddChild(w);
    UISystem::GetChildsInject(*w, scene.container);
    scene.container.Inject(*w);
    return w;
  }
  std::shared_ptr<UI_WidgetDictionary> OpenDictionary(const std::string& word, IWordLookup* lookup, bool bonus) {
    auto popup = Make<UI_WidgetDictionary>("WidgetDictionary");
    popup->Show(word, scene.bus, lookup, bonus);
    return popup;
  }

  ingame_test::InGameScene scene;
  HeldLookup lookup;
};

TEST_F(PopupTest, DefinitionShowsDotsThenOnlyItsOwnWordsAnswer) {
  auto first = OpenDictionary("pear", &lookup, false);
  auto second = OpenDictionary("fig", &lookup, false);
  EXPECT_EQ(first->ContentText(), "Loading");
  // A dot is added every half second: 0.51 s is just past the first one, and the next step reaches
  // 1.01 s, just past the second.
  scene.Step(0.51f);
  EXPECT_EQ(first->ContentText(), "Loading.");
  scene.Step(0.5f);
  EXPECT_EQ(first->ContentText(), "Loading..");
  ASSERT_EQ(lookup.pending.size(), 2u);
  // The answers come back crossed: each popup takes only its own word's; markup shows as text.
  lookup.pending[1].second("fig", true, "a soft <b>fruit</b>");
  lookup.pending[0].second("pear", false, "NetworkError");
  EXPECT_EQ(second->ContentText(), "a soft <b>fruit</b>");
  EXPECT_EQ(first->ContentText(), "NetworkError");
  // The word passed back decides, not which callback was run: this callback belongs to the "fig"
  // popup, yet an answer for "pear" leaves its text alone.
  lookup.pending[1].second("pear", true, "late");  // a stray answer for another word
  EXPECT_EQ(second->ContentText(), "a soft <b>fruit</b>");
}

// Without a lookup the popup answers during Show, with no time step needed.
TEST_F(PopupTest, DefinitionWithoutLookupAnswersNetworkErrorAndClosesOnce) {
  engine::LogCapture log;
  auto popup = OpenDictionary("pear", nullptr, false);
  EXPECT_EQ(popup->ContentText(), "NetworkError");
  EXPECT_TRUE(log.Contains("no definition lookup"));
  // The second press must do nothing. The board lock is taken once and released once, however
  // often the button is pressed while the popup closes.
  popup->OnBtnClose();
  popup->OnBtnClose();
  scene.Step(0.5f);
  EXPECT_EQ(scene.lockSignals, (std::vector<bool>{false, true}));
  EXPECT_TRUE(popup->IsDisposed());
}

// The last argument marks a popup opened from the bonus panel. Closing it fires no unlock, because
// the panel underneath still needs the board locked.
TEST_F(PopupTest, DefinitionFromTheBonusPanelLeavesTheBoardLocked) {
  auto popup = OpenDictionary("pear", &lookup, true);
  popup->OnBtnClose();
  scene.Step(0.5f);
  EXPECT_EQ(scene.lockSignals, (std::vector<bool>{false}));
  lookup.pending[0].second("pear", true, "late");  // reaches no popup
}

TEST_F(PopupTest, BonusPanelListsWordsAndClosesItsLastDefinition) {
  auto bonus = Make<UI_WidgetBonus>("WidgetBonus");
  bonus->Show({100, 200}, {"ab", "cd"}, true);
  EXPECT_TRUE(bonus->IsShow());
  ASSERT_NE(bonus->m_WidgetContent, nullptr);
  EXPECT_EQ(bonus->m_WidgetContent->m_ListWord->NumChildren(), 2);
  bonus->OnLabClick("ab");
  bonus->OnLabClick("cd");
  // Each click replaces the remembered popup, so this is the one for "cd".
  UI_WidgetDictionary* last = bonus->LastDictionary();
  ASSERT_NE(last, nullptr);
  bonus->CloseBonusAndWidgetDic();
  EXPECT_TRUE(last->IsClosing());
  // IsShow turns false as soon as closing starts, while Visible stays true until the shrink tween
  // ends. The half-second step below outlasts that 0.15 s tween.
  EXPECT_FALSE(bonus->IsShow());
  scene.Step(0.5f);
  EXPECT_FALSE(bonus->Visible());
  // Show, two popups (no unlock from a bonus popup), close.
  EXPECT_EQ(scene.lockSignals, (std::vector<bool>{false, false, false, true}));
}

TEST_F(PopupTest, GotItLockIsReleasedByPressAndByHide) {
  auto tip = Make<UI_WidgetGetIt>("WidgetGetIt");
  auto button = CreateWidget<engine::GComponent>("PkgGame", "BtnGold");
  int closed = 0;
  tip->Show(button.get(), "Please follow the first letter to find the answer.", [&] { ++closed; });
  EXPECT_TRUE(tip->HoldsLock());
  // Hide gives the lock back without running the close callback, which is why closed is still 0 at
  // the end.
  tip->Hide();
  EXPECT_FALSE(tip->HoldsLock());
  EXPECT_FALSE(tip->Visible());
  tip->Show(button.get(), "again", nullptr);
  // The second Show passed no callback, so the press has to cope with an empty one and still
  // release the lock.
  tip->OnCloseHandler();
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(scene.lockSignals, (std::vector<bool>{false, true, false, true}));
  tip->Hide();  // nothing held: no further unlock
  EXPECT_EQ(scene.lockSignals.size(), 4u);
}

// The tiles are built by the first PlayTween and reused by later ones: the second call must keep
// both the count of eight and the same first tile object.
TEST_F(PopupTest, PraiseWordBuildsEightTilesOnceAndPopsThemInTurn) {
  auto praise = Make<UI_WidgetCustomTxt>("WidgetCustomTxt");
  praise->PlayTween(false, false);
  ASSERT_EQ(praise->m_ListZi->NumChildren(), 8);
  std::string letters;
  for (int i = 0; i < 8; ++i) letters += praise->Tile(i)->m_Lab->Text();
  EXPECT_EQ(letters, "CONGRATS");
  PkgGame::UI_LabChar* first = praise->Tile(0);
  praise->PlayTween(false, false);
  EXPECT_EQ(praise->Tile(0), first);
  EXPECT_EQ(praise->m_ListZi->NumChildren(), 8);
  // A short step is enough, as the first tile starts its effect almost at once.
  scene.Step(0.05f);
  EXPECT_TRUE(praise->Tile(0)->m_Eff->Playing());
}

TEST_F(PopupTest, ParrotReplaysItsEntranceOnlyAfterAFullHide) {
  auto parrot = Make<UI_WidgetParrot>("WidgetParrot");
  parrot->Show("a yellow fruit");
  EXPECT_TRUE(parrot->Visible());
  EXPECT_EQ(parrot->m_LabParrotInfo->Title(), "a yellow fruit");
  // Gives the entrance time to finish. Otherwise the Playing check after the second Show could
  // still see the first run.
  scene.Step(2.0f);
  // Hide(false) closes only the text label, so the next Show reopens it without an entrance.
  // Hide(true) sends the parrot away, and the Show after it plays the entrance again.
  parrot->Hide(false);
  scene.Step(2.0f);
  EXPECT_FALSE(parrot->LabOpen());
  parrot->Show("again");
  EXPECT_FALSE(parrot->m_EffEnter->Playing());
  parrot->Hide(true);
  parrot->Show("back");
  EXPECT_TRUE(parrot->m_EffEnter->Playing());
  EXPECT_TRUE(parrot->Visible());
}

}  // namespace
}  // namespace tessary
