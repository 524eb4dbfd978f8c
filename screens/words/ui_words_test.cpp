// The word library window over the shipped "Words" item: the empty library, a group row and
// its popup, and leaving once; the word group record.
#include "screens/words/ui_words.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

#include "engine/gui/controller.h"
#include "engine/gui/glist.h"
#include "engine/gui/gtext_field.h"
#include "screens/window_screen_test_scene.h"
#include "ui/PkgCommon/UI_WidgetReturn.h"
#include "ui/PkgWords/UI_ItemCountInfo.h"
#include "ui/PkgWords/UI_WidgetContent.h"
#include "ui/widgets/btn_icon_small.h"
#include "ui/widgets/small_views.h"

namespace tessary {
namespace {

using widget_test::Click;

// Opens the window on an empty library for each test and records every home/window layout switch
// it fires. The root owns the window; the fixture holds it weakly so that a test can see it go.
class WordsScreenTest : public testing::Test {
 protected:
  WordsScreenTest() {
    // Subscribed before Open, because OnShow fires the first switch while the window is being
    // opened.
    switches = s.bus->SubscribeScoped<UIPanelSwitchWindowSignal>(
        [this](UIPanelSwitchWindowSignal& sig) { toWindow.push_back(sig.IsMainToWindow); });
    weak = s.Open<UIWords>("PkgWords", "Words");
  }
  // Valid only while the window lives: after the close the weak pointer locks to null and must not
  // be dereferenced.
  UIWords& Screen() { return *weak.lock(); }

  window_test::ScreenScene s;
  std::weak_ptr<UIWords> weak;
  // Declared after the scene, so it is destroyed first and releases its subscription while the
  // scene's bus still exists.
  engine::ScopedSignalToken switches;
  std::vector<bool> toWindow;
};

TEST_F(WordsScreenTest, AnEmptyLibraryOpensOnItsEmptyPage) {
  ASSERT_FALSE(weak.expired());
  EXPECT_TRUE(Screen().Library().empty());
  EXPECT_EQ(Screen().m_WidgetContent->m_CState->SelectedIndex(), UIWords::kEmptyPage);
  EXPECT_EQ(Screen().m_CState->SelectedIndex(), UIWords::kLibraryPage);
  // The empty page is a matter of the controller alone; the list exists and simply has no rows.
  EXPECT_EQ(Screen().m_WidgetContent->m_ListWordsCount->NumChildren(), 0);
  Screen().onItemClick(5);  // no such group: nothing opens
  EXPECT_EQ(Screen().m_CState->SelectedIndex(), UIWords::kLibraryPage);
  EXPECT_EQ(toWindow, (std::vector<bool>{true}));
}

TEST_F(WordsScreenTest, AGroupRowOpensItsPopupAndTheCloseComesBack) {
  WordInfo five("apple");
  five.Add("grape");
  // Given as 5 then 4, but the map sorts by key, so the row of group 5 is child 1, not child 0.
  Screen().ShowLibrary({{5, five}, {4, WordInfo("pear")}});
  EXPECT_EQ(Screen().m_WidgetContent->m_CState->SelectedIndex(), UIWords::kListPage);
  engine::GList& rows = *Screen().m_WidgetContent->m_ListWordsCount;
  ASSERT_EQ(rows.NumChildren(), 2);
  auto* row = rows.GetChildAt(1)->As<PkgWords::UI_ItemCountInfo>();
  EXPECT_EQ(row->m_TxtDec->Text(), "5-Letter Words");
  // "apple" starts the group with one found and one locked word, and "grape" adds a found one: 2
  // found out of 2 + 1 = 3.
  EXPECT_EQ(row->m_TxtCount->Text(), "2/3");
  Click(row);
  EXPECT_EQ(Screen().m_CState->SelectedIndex(), UIWords::kDetailPage);
  EXPECT_EQ(Screen().m_WidgetDetail->m_TxtCount->Text(), "2/3");
  // The popup lists the two found words; the locked one appears only in the total.
  EXPECT_EQ(Screen().m_WidgetDetail->m_ListWord->NumItems(), 2);
  Click(Screen().m_WidgetDetail->m_BtnClose);
  EXPECT_EQ(Screen().m_CState->SelectedIndex(), UIWords::kLibraryPage);
}

TEST_F(WordsScreenTest, ReturnAndBackKeyLeaveOnceForTheHomeLayout) {
  // Starts the exit; the back key right after it meets the leaving flag, so just one false follows
  // the true from opening.
  Click(Screen().m_WidgetReturn->m_BtnReturn);
  Screen().OnBackClick();
  EXPECT_EQ(toWindow, (std::vector<bool>{true, false}));
  // The close signal waits for the exit animation, so nothing has been fired yet. The step then
  // lets the animation finish, and the scene hides, closes and disposes the window when the signal
  // arrives.
  EXPECT_TRUE(s.Fired().empty());
  s.Step(1.0f);
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(s.Fired(), (std::vector<std::string>{"Words close"}));
  // The single entry comes from OnHide, which runs once as the scene closes the window.
  EXPECT_EQ(s.locks, (std::vector<bool>{true}));
}

// A record made from a word starts with one found and one locked word, total 2. Add raises only
// the found count, giving 2 and 3, and it also works on a default record, which starts at 0 found.
TEST(WordInfoRecord, CountsTheFoundAndTheLockedWords) {
  WordInfo info("apple");
  EXPECT_EQ(info.WordLength, 5);
  EXPECT_EQ(info.Count(), 1);
  EXPECT_EQ(info.LockCount, 1);
  EXPECT_EQ(info.TotalCount(), 2);
  info.Add("grape");
  EXPECT_EQ(info.Count(), 2);
  EXPECT_EQ(info.TotalCount(), 3);
  WordInfo none;
  EXPECT_EQ(none.Count(), 0);
  none.Add("kiwi");
  EXPECT_EQ(none.Count(), 1);
}

}  // namespace
}  // namespace tessary

namespace tessary {
namespace {

TEST(WordsScreenBadInput, AMissingPopupIsLoggedAndTheLibraryStays) {
  window_test::ScreenScene s;
  engine::LogCapture log;
  // The pointer is cleared before OnCreate, so the window lives its whole life without a popup
  // while the rest of its tree is intact.
  auto words = s.Open<UIWords>("PkgWords", "Words", nullptr, [](UIWords& screen) { screen.m_WidgetDetail = nullptr; });
  ASSERT_FALSE(words.expired());
  words.lock()->ShowLibrary({{4, WordInfo("pear")}});
  widget_test::Click(words.lock()->m_WidgetContent->m_ListWordsCount->GetChildAt(0));
  EXPECT_TRUE(log.Contains("Words has no WidgetDetail"));
  // onItemClick gives up before it selects the detail page, so the player is not left on a page
  // with nothing to show.
  EXPECT_EQ(words.lock()->m_CState->SelectedIndex(), UIWords::kLibraryPage);
}

}  // namespace
}  // namespace tessary
