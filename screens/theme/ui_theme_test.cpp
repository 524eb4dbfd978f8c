// The theme chooser over the shipped "Theme" item and the shipped theme table: the owned
// themes then the locked ones, a tap puts a theme on and leaves, the shop button leaves for
// the shop; every way out closes the screen once.
#include "screens/theme/ui_theme.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

#include "engine/gui/controller.h"
#include "engine/gui/glist.h"
#include "engine/gui/gtext_field.h"
#include "screens/window_screen_test_scene.h"
#include "ui/PkgTheme/UI_ItemTheme.h"
#include "ui/PkgTheme/UI_WidgetContent.h"

namespace tessary {
namespace {

using widget_test::Click;

class ThemeScreenTest : public testing::Test {
 protected:
  ThemeScreenTest() {
    switches = s.bus->SubscribeScoped<UIPanelSwitchWindowSignal>(
        [this](UIPanelSwitchWindowSignal& sig) { toWindow.push_back(sig.IsMainToWindow); });
  }
  // Owns 3 and the monthly 1001 (unlock type 2), wears 3.
  void Open() {
    s.Profile().SetThemeId(1001, true);
    s.Profile().SetThemeId(3, true);
    s.data->themeSignals.clear();
    weak = s.Open<UITheme>("PkgTheme", "Theme");
    ASSERT_FALSE(weak.expired());
  }
  UITheme& Screen() { return *weak.lock(); }
  PkgTheme::UI_ItemTheme* Item(int index) {
    return Screen().m_WidgetContent->m_List->GetChildAt(index)->As<PkgTheme::UI_ItemTheme>();
  }

  window_test::ScreenScene s;
  std::weak_ptr<UITheme> weak;
  engine::ScopedSignalToken switches;
  std::vector<bool> toWindow;
};

TEST_F(ThemeScreenTest, ListsTheOwnedThemesThenTheLockedOnesWithoutHiddenOnes) {
  Open();
  EXPECT_EQ(Screen().ListedThemes(), (std::vector<int32_t>{1, 3, 1001, 2, 4, 5}));
  ASSERT_EQ(Screen().m_WidgetContent->m_List->NumChildren(), 6);
  for (int i = 0; i < 6; ++i) {
    const bool owned = i < 3;
    EXPECT_EQ(Item(i)->m_CShow->SelectedIndex(), owned ? 0 : 1) << i;
    EXPECT_EQ(Item(i)->Touchable(), owned) << i;
    EXPECT_EQ(Item(i)->Selected(), i == 1) << i;
    EXPECT_EQ(Item(i)->m_Icon->Url().empty(), !owned) << i;
  }
  EXPECT_EQ(Screen().SelectedItem(), Item(1));
  EXPECT_EQ(Item(0)->m_TxtThemeName->Text(), "Meadow");
  EXPECT_EQ(Item(4)->m_TxtCondition->DisplayText(), "Pass 60 levels");
  EXPECT_EQ(toWindow, (std::vector<bool>{true}));
  EXPECT_EQ(s.locks, (std::vector<bool>{false}));
}

// A tap stores the theme and fires one theme signal with the previous and the tapped id
// (equal for the theme in use), then the screen leaves; a second tap on the way out is lost.
TEST_F(ThemeScreenTest, ATapPutsTheThemeOnAndLeavesOnce) {
  struct Case {
    int item;
    int32_t theme;
  };
  for (const Case c : {Case{1, 3}, Case{0, 1}}) {
    window_test::ScreenScene scene;
    scene.Profile().SetThemeId(3, true);
    scene.data->themeSignals.clear();
    auto theme = scene.Open<UITheme>("PkgTheme", "Theme");
    ASSERT_FALSE(theme.expired());
    engine::GList& list = *theme.lock()->m_WidgetContent->m_List;
    Click(list.GetChildAt(c.item));
    Click(list.GetChildAt(c.item == 0 ? 1 : 0));
    scene.Step(1.0f);
    EXPECT_TRUE(theme.expired());
    EXPECT_EQ(scene.Profile().ShowThemeId(), c.theme);
    ASSERT_EQ(scene.data->themeSignals.size(), 1u) << c.theme;
    EXPECT_EQ(scene.data->themeSignals[0].LastThemeId, 3);
    EXPECT_EQ(scene.data->themeSignals[0].CurThemeId, c.theme);
    EXPECT_EQ(scene.Fired(), (std::vector<std::string>{"Theme close"}));
    EXPECT_EQ(scene.locks, (std::vector<bool>{false, true})) << "the board is given back at the close";
  }
}

TEST_F(ThemeScreenTest, TheShopButtonOpensTheShopAndClosesTheScreen) {
  Open();
  Screen().OnShopClick();
  Screen().OnBackClick();
  EXPECT_EQ(s.Fired(), (std::vector<std::string>{"Shop show"}));
  EXPECT_EQ(s.fired[0].data, nullptr) << "the shop goes back to the home layout";
  s.Step(1.0f);
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(s.Fired(), (std::vector<std::string>{"Shop show", "Theme close"}));
  EXPECT_EQ(toWindow, (std::vector<bool>{true, false}));
  EXPECT_TRUE(s.data->themeSignals.empty());
}

}  // namespace
}  // namespace tessary

namespace tessary {
namespace {

TEST(ThemeScreenBadInput, AMissingListIsLoggedAndTheScreenStillLeaves) {
  window_test::ScreenScene s;
  engine::LogCapture log;
  auto theme = s.Open<UITheme>("PkgTheme", "Theme", nullptr, [](UITheme& screen) { screen.m_WidgetContent->m_List = nullptr; });
  ASSERT_FALSE(theme.expired());
  EXPECT_TRUE(log.Contains("Theme has no List"));
  EXPECT_TRUE(theme.lock()->ListedThemes().empty());
  theme.lock()->OnBackClick();
  s.Step(1.0f);
  EXPECT_TRUE(theme.expired());
}

}  // namespace
}  // namespace tessary
