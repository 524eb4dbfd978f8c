// Headless frames at 1080 x 1920 of the daily calendar (and its theme reward), the theme chooser and the word
// library as their screens fill them from the shipped packages and a prepared profile,
// under the top bar and over the meadow background, compared with the golden PNGs in
// testdata/. After a deliberate change, look at the new frames first, then write the
// goldens again:
//   TESSARY_UPDATE_GOLDEN=1 ctest --test-dir <build> -R WindowScreenLook
// A failing comparison writes <name>_actual.png to the build folder.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/daily_data_controller.h"
#include "engine/gui/gloader.h"
#include "engine/gui/groot.h"
#include "engine/render/render_system.h"
#include "engine/render/render_test_helpers.h"
#include "screens/daily/ui_daily.h"
#include "screens/theme/ui_theme.h"
#include "screens/window_screen_test_scene.h"
#include "screens/words/ui_words.h"
#include "ui/PkgDaily/UI_DailyDialog.h"

namespace tessary {
namespace {

std::filesystem::path TestData() { return std::filesystem::path(__FILE__).parent_path() / "testdata"; }

class WindowScreenLook : public testing::Test {
 protected:
  WindowScreenLook() {
    engine::RenderConfig config;
    config.headless = true;
    config.frameWidth = 1080;
    config.frameHeight = 1920;
    config.clearColor = engine::Color::FromHex(0x4FA38A);
    _render = std::make_unique<engine::RenderSystem>(
        config, [this](const std::string& path) { return s.packages.ReadAsset(path); });
    s.packages.Gui().SetTextureCache(&_render->Textures());
    engine::GRoot& root = s.packages.Gui().Root();
    root.SetStageSize({1080, 1920});
    root.SetContentScaleFactor(1080, 1920);
    // The meadow theme's scene background, behind every screen.
    auto background = std::make_shared<engine::GLoader>();
    background->SetUrl("Assets/AssetBundle/Texture/bg/t1.png");
    background->SetFill(engine::LoaderFillType::ScaleNoBorder);
    background->SetSize({1080, 1920});
    root.AddChildAt(background, 0);
  }
  ~WindowScreenLook() override {
    s.packages.Gui().Root().RemoveChildren(0, -1, true);
    s.packages.Gui().SetTextureCache(nullptr);
  }

  // Lets the enter animation end, draws the root and compares it with testdata/<name>_golden.png.
  void ExpectLooksLikeGolden(const std::string& name) {
    s.Step(1.0f);
    _render->BeginFrame();
    s.packages.Gui().Root().DrawTree(_render->GetCanvas());
    _render->EndFrame();
    engine::render_test::ExpectFrameMatchesGolden(*_render, TestData() / (name + "_golden.png"),
                                                  testing_support::BuildDir() / (name + "_actual.png"));
  }

  window_test::ScreenScene s;
  std::unique_ptr<engine::RenderSystem> _render;
};

// March 2025 on the 15th: eight puzzles done (the 1st to the 8th), the 10th chosen and not
// unlocked, so the play button asks for the coins.
TEST_F(WindowScreenLook, DailyCalendar) {
  DailyDataController& calendar = *s.data->calendar;
  for (int day = 1; day <= 8; ++day) {
    calendar.SetCurrentDayNo(day);
    calendar.SetDailyLevelCompleted(true);
  }
  calendar.CheckDailyData();
  s.SetCoins(325);
  auto daily = s.Open<UIDaily>("PkgDaily", "Daily");
  ASSERT_FALSE(daily.expired());
  widget_test::Click(daily.lock()->m_Content->m_ListDaily->GetChildAt(6 + 10 - 1));
  ExpectLooksLikeGolden("daily_calendar");
}

// Owns Meadow and Dusk and wears Meadow; the other themes wait behind their conditions.
TEST_F(WindowScreenLook, ThemeChooser) {
  s.Profile().SetThemeId(3, true);
  s.Profile().SetThemeId(1, true);
  s.SetCoins(1250);
  ASSERT_FALSE(s.Open<UITheme>("PkgTheme", "Theme").expired());
  ExpectLooksLikeGolden("theme_chooser");
}

// The 20th star counted: the month's theme waits in its reward panel over the calendar.
TEST_F(WindowScreenLook, DailyThemeReward) {
  DailyDataController& calendar = *s.data->calendar;
  for (int i = 0; i < 20; ++i) {
    calendar.SetCurrentDayNo(std::min(i + 1, 14));
    calendar.SetDailyLevelCompleted(true);
  }
  calendar.CheckDailyData();
  ASSERT_FALSE(s.Open<UIDaily>("PkgDaily", "Daily").expired());
  ExpectLooksLikeGolden("daily_theme_reward");
}

TEST_F(WindowScreenLook, EmptyWordLibrary) {
  ASSERT_FALSE(s.Open<UIWords>("PkgWords", "Words").expired());
  ExpectLooksLikeGolden("word_library");
}

}  // namespace
}  // namespace tessary
