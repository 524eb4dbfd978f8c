/*
 * Checks that skins and the window background follow the profile's theme, using real package items
 * in a WidgetScene. Themes are switched through the profile or by firing UIThemeSignal directly,
 * and the loaders' URLs, alphas and the root's touchability are read afterwards. The skins change
 * within the signal, while the background needs Step to carry its fade to the end.
 */
#include "ui/widgets/theme_skins.h"

#include <gtest/gtest.h>

#include "data/global_data_controller.h"
#include "engine/gui/gimage.h"
#include "engine/gui/groot.h"
#include "ui/widgets/widget_bg.h"
#include "ui/widgets/widget_test_scene.h"

namespace tessary {
namespace {

using engine::gui_test::Step;
using widget_test::WidgetScene;

// Gives "" for a name the package lacks, just as the skins' own lookup does.
std::string Url(const std::string& name) { return engine::UIPackage::GetItemURL("PkgCommon", name); }

TEST(ThemeSkins, EverySkinShowsTheCurrentThemesPicturesAndFollowsTheThemeSignal) {
  WidgetScene s;
  // Theme 1 is set before any skin exists, so their first pictures come from Initialize and no
  // signal is needed.
  s.Profile().SetThemeId(1, false);
  auto b1 = s.Make<UI_theme_Btn1Bg>("PkgCommon", "theme_Btn1Bg");
  auto b2 = s.Make<UI_theme_Btn2Bg>("PkgCommon", "theme_Btn2Bg");
  auto b3 = s.Make<UI_theme_Btn3Bg>("PkgCommon", "theme_Btn3Bg");
  auto b4 = s.Make<UI_theme_Btn4Bg>("PkgCommon", "theme_Btn4Bg");
  auto b5 = s.Make<UI_theme_Btn5Bg>("PkgCommon", "theme_Btn5Bg");
  auto block = s.Make<UI_theme_LabBlock>("PkgCommon", "theme_LabBlock");
  auto small = s.Make<UI_themeBgSmall>("PkgCommon", "themeBgSmall");
  ASSERT_TRUE(b1 && b2 && b3 && b4 && b5 && block && small);

  struct Row {
    int theme, normal, pressed;
  };
  // Theme 3 has the colours 31 and 32, so its button names run from "t31_img_btn1" for normal to
  // "t32_img_btn1" for pressed.
  for (Row row : {Row{1, 11, 12}, Row{3, 31, 32}}) {
    s.Profile().SetThemeId(row.theme, true);
    const std::string n = std::to_string(row.normal), p = std::to_string(row.pressed);
    EXPECT_EQ(b1->m_iconbgNormal->Url(), Url("t" + n + "_img_btn1"));
    EXPECT_EQ(b1->m_iconbgTouch->Url(), Url("t" + p + "_img_btn1"));
    EXPECT_EQ(b1->IconNormal(), "t" + n + "_img_btn1");
    EXPECT_EQ(b1->IconClick(), "t" + p + "_img_btn1");
    EXPECT_EQ(b2->m_iconbgNormal->Url(), Url("t" + n + "_img_btn2"));
    EXPECT_EQ(b3->m_iconbgNormal->Url(), Url("t" + n + "_img_btn2"));  // type 3 shows type 2
    EXPECT_EQ(b3->m_iconbgTouch->Url(), Url("t" + p + "_img_btn2"));
    EXPECT_EQ(b4->m_iconbgNormal->Url(), Url("t" + n + "_img_btn4"));
    EXPECT_EQ(b5->m_iconbgTouch->Url(), Url("t" + p + "_img_btn5"));
    EXPECT_EQ(block->m_GLBg->Url(), Url("t" + n + "_block"));
    EXPECT_EQ(small->m_Bg->Url(), Url("theme_bg_" + n));
    // Two missing items would compare equal as "", so this makes sure a real picture was found.
    EXPECT_FALSE(b1->m_iconbgNormal->Url().empty());
  }

  // A preview's ids are not read: the skins stay on the shown theme.
  UI_theme_Btn2Bg& preview = *b2;
  // This row's normal colour is 21 while the profile shows theme 3, so "t21_img_btn2" can only
  // come from the preview.
  ThemeConfigData other = widget_test::Themes().dataArray[1];
  preview.SetThemeData(other);
  EXPECT_EQ(preview.m_iconbgNormal->Url(), Url("t21_img_btn2"));
  s.bus->Fire(UIThemeSignal{3, 2});
  EXPECT_EQ(preview.m_iconbgNormal->Url(), Url("t31_img_btn2"));
  EXPECT_EQ(b4->m_iconbgNormal->Url(), Url("t31_img_btn4"));

  // Disposed skins hear no more signals.
  b4->Dispose();
  // b2 changing to theme 1 shows that the signal was still delivered after b4 was disposed.
  s.Profile().SetThemeId(1, true);
  EXPECT_EQ(b2->m_iconbgNormal->Url(), Url("t11_img_btn2"));
}

TEST(ThemeSkins, TheSmallBackgroundKeepsItsPictureForAThemeThePackageLacks) {
  WidgetScene s;
  s.Profile().SetThemeId(1, false);
  auto small = s.Make<UI_themeBgSmall>("PkgCommon", "themeBgSmall");
  auto b2 = s.Make<UI_theme_Btn2Bg>("PkgCommon", "theme_Btn2Bg");
  ASSERT_TRUE(small && b2);
  ThemeConfigData missing;
  // The preview builds "t999_img_btn2" and "t998_img_btn2", which have no item, so b2's loaders
  // get an empty URL.
  missing.btnnormalcolor = 999;
  missing.btnpresscolor = 998;
  b2->SetThemeData(missing);
  EXPECT_EQ(b2->m_iconbgNormal->Url(), "");
  EXPECT_EQ(small->m_Bg->Url(), Url("theme_bg_11"));
}

TEST(WidgetBg, ThemeChangesCrossFadeTheTwoLoadersInTurnWhileTheRootIgnoresTouches) {
  WidgetScene s;
  s.Profile().SetThemeId(1, false);
  auto bg = s.Make<UI_WidgetBg>("PkgCommon", "WidgetBg");
  ASSERT_TRUE(bg);
  engine::GRoot& root = engine::Gui().Root();
  // The first picture goes straight into m_Lod_Bg without a fade, so the mask stays hidden.
  EXPECT_TRUE(bg->FirstHolds());
  EXPECT_FALSE(bg->m_Mask->Visible());

  s.Profile().SetThemeId(2, true);
  EXPECT_FALSE(root.Touchable());
  EXPECT_TRUE(bg->m_Mask->Visible());
  // The flag changes hands when the fade starts, not when it ends.
  EXPECT_FALSE(bg->FirstHolds());
  // Half of the 0.5 s fade; the next 0.3 s bring it to 0.55 s, just past the end.
  Step(0.25f);
  EXPECT_FALSE(root.Touchable());
  Step(0.3f);
  EXPECT_TRUE(root.Touchable());
  EXPECT_FALSE(bg->m_Mask->Visible());
  EXPECT_FLOAT_EQ(bg->m_Lod_Bg2->Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(bg->m_Lod_Bg->Alpha(), 0.0f);

  // The second change fades the other way, back into m_Lod_Bg.
  s.Profile().SetThemeId(3, true);
  EXPECT_TRUE(bg->FirstHolds());
  Step(0.6f);
  EXPECT_FLOAT_EQ(bg->m_Lod_Bg->Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(bg->m_Lod_Bg2->Alpha(), 0.0f);
  EXPECT_TRUE(root.Touchable());
}

TEST(WidgetBg, ABackgroundDisposedDuringItsFadeGivesTheRootItsTouchBack) {
  WidgetScene s;
  auto bg = s.Make<UI_WidgetBg>("PkgCommon", "WidgetBg");
  ASSERT_TRUE(bg);
  s.Profile().SetThemeId(2, true);
  ASSERT_FALSE(engine::Gui().Root().Touchable());
  bg->Dispose();
  EXPECT_TRUE(engine::Gui().Root().Touchable());
  // Runs past the moment the fade would have ended, to show that nothing left of it changes the
  // touch state.
  Step(1.0f);
  EXPECT_TRUE(engine::Gui().Root().Touchable());
}

}  // namespace
}  // namespace tessary
