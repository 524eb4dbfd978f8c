// The settings window over the shipped "Setting" item and the profile: the toggles show the
// stored values, a change is stored at once, and the back key leaves like the return button,
// once.
#include "screens/setting/ui_setting.h"

#include <gtest/gtest.h>

#include "engine/gui/gbutton.h"
#include "screens/run_screen_scene.h"
#include "ui/PkgSetting/UI_BtnSeleted.h"
#include "ui/PkgSetting/UI_WidgetContent.h"

namespace tessary {
namespace {

using run_test::RunScreenScene;

TEST(SettingsWindow, TogglesShowTheStoredValuesAndStoreEachChange) {
  RunScreenScene s;
  s.Profile().SetChangeSound(false);
  auto setting = s.Open<UISetting>("PkgSetting", "Setting");
  ASSERT_TRUE(setting && setting->m_WidgetContent);
  auto& c = *setting->m_WidgetContent;
  ASSERT_TRUE(c.m_BtnMusic && c.m_BtnSound && c.m_BtnNoticfi);
  EXPECT_TRUE(c.m_BtnMusic->Selected());
  EXPECT_FALSE(c.m_BtnSound->Selected());
  EXPECT_EQ(c.m_BtnNoticfi->Selected(), s.Profile().IsNotiOn());
  EXPECT_EQ(s.locks, (std::vector<bool>{false}));

  struct Case {
    const char* name;
    engine::GButton* button;
    bool (GlobalDataController::*stored)() const;
  };
  const Case cases[] = {{"music", c.m_BtnMusic, &GlobalDataController::IsMusicOn},
                        {"sound", c.m_BtnSound, &GlobalDataController::IsSoundOn},
                        {"notifications", c.m_BtnNoticfi, &GlobalDataController::IsNotiOn}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    for (int i = 0; i < 2; ++i) {
      k.button->FireClick();
      EXPECT_EQ((s.Profile().*k.stored)(), k.button->Selected());
    }
  }
  // Shown again, the toggles follow the store, not their last look.
  s.Profile().SetChangeMusic(false);
  setting->OnShow(nullptr);
  EXPECT_FALSE(c.m_BtnMusic->Selected());
  EXPECT_EQ(setting->MusicPath(), UISetting::kMainMusic);
}

TEST(SettingsWindow, TheBackKeyLeavesLikeReturnOnce) {
  RunScreenScene s;
  std::vector<bool> switches;
  auto token = s.bus->SubscribeScoped<UIPanelSwitchWindowSignal>(
      [&](UIPanelSwitchWindowSignal& w) { switches.push_back(w.IsMainToWindow); });
  auto setting = s.Open<UISetting>("PkgSetting", "Setting");
  ASSERT_TRUE(setting);
  setting->OnBackClick();
  setting->OnBackClick();
  engine::gui_test::Step(1.0f);
  EXPECT_EQ(switches, (std::vector<bool>{false}));
  EXPECT_EQ(s.Count("Setting"), 1);
  s.Close(setting);
  EXPECT_EQ(s.locks, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace tessary
