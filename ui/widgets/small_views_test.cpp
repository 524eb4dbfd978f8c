/*
 * Drives the word popup, the gift box view and the title against a WidgetScene, which each test
 * creates before its views. The views are made from the UI package by name and cast to the widget
 * classes, so a wrong type stops the test at its ASSERT. The gift test moves the pulse on with
 * Step and reads the scale between steps.
 */
#include "ui/widgets/small_views.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/gui/gbutton.h"
#include "engine/gui/glist.h"
#include "engine/gui/gtext_field.h"
#include "ui/widgets/widget_test_scene.h"

namespace tessary {
namespace {

using engine::gui_test::Step;
using testing::HasSubstr;
using widget_test::Click;
using widget_test::WidgetScene;

TEST(WidgetWords, TheGroupShowsItsLengthCountAndFoundWords) {
  WidgetScene s;
  auto popup = std::dynamic_pointer_cast<UI_WidgetWords>(engine::UIPackage::CreateObject("PkgWords", "WidgetWords"));
  ASSERT_TRUE(popup);
  engine::Gui().Root().AddChild(popup);
  struct Case {
    // nullopt stands for a group without a list of found words.
    std::optional<std::vector<std::string>> words;
    int length, locked;
    const char* count;
  };
  // The count reads found/total, where the total adds the locked words: 3 found and 2 locked give
  // "3/5", no list and 2 locked give "0/2".
  const Case cases[] = {
      {std::vector<std::string>{"APPLE", "GRAPE", "LEMON"}, 5, 2, "3/5"},
      {std::nullopt, 4, 2, "0/2"},
  };
  for (const Case& c : cases) {
    WordInfo info;
    info.Words = c.words;
    info.WordLength = c.length;
    info.LockCount = c.locked;
    popup->Show(nullptr, info);
    EXPECT_THAT(popup->m_TxtDec->DisplayText(), HasSubstr(std::to_string(c.length)));
    EXPECT_EQ(popup->m_TxtCount->Text(), c.count);
    EXPECT_EQ(popup->m_ListWord->NumItems(), info.Count());
  }
  WordInfo info;
  info.Words = std::vector<std::string>{"APPLE", "GRAPE", "LEMON"};
  popup->Show(nullptr, info);
  ASSERT_TRUE(popup->m_ListWord->GetItemAt(1));
  EXPECT_EQ(popup->m_ListWord->GetItemAt(1)->Text(), "GRAPE");

  int first = 0, second = 0;
  // Two shows before a single click prove that the second callback replaces the first instead of
  // joining it.
  popup->Show([&] { ++first; }, info);
  popup->Show([&] { ++second; }, info);
  Click(popup->m_BtnClose);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST(GiftView, ThePulseRunsUntilStoppedAndStopsWhereItStands) {
  WidgetScene s;
  auto gift = std::dynamic_pointer_cast<UI_Gift>(engine::UIPackage::CreateObject("PkgGift", "Gift"));
  ASSERT_TRUE(gift);
  engine::Gui().Root().AddChild(gift);
  gift->ShowNormalAnim();
  Step(0.1f);
  EXPECT_GT(gift->ScaleX(), 1.0f);
  // One second spans five 0.2 s steps, so a pulse that ended after one rise and fall would fail
  // here.
  Step(1.0f);
  EXPECT_TRUE(gift->Pulsing());
  Step(0.1f);
  gift->StopNormalAnim();
  const float stopped = gift->ScaleX();
  Step(0.5f);
  EXPECT_FLOAT_EQ(gift->ScaleX(), stopped);
  EXPECT_FALSE(gift->Pulsing());

  auto title = std::dynamic_pointer_cast<UI_TitleComp>(engine::UIPackage::CreateObject("PkgCommon", "TitleComp"));
  ASSERT_TRUE(title);
  title->Show("Words");
  EXPECT_EQ(title->m_title->Text(), "Words");
}

}  // namespace
}  // namespace tessary
