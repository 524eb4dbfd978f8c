// The rules screen opened through the router over the shipped package: closing (button or
// back key) reopens the caller once, and a record of another kind reopens nothing.
#include "screens/rule/ui_rule.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "screens/routed_screen_scene.h"
#include "services/rule_data.h"
#include "ui/PkgCommon/UI_BtnClose.h"
#include "ui/PkgCommon/UI_WidgetQoRule.h"

namespace tessary {
namespace {

using screen_test::RoutedScreenScene;

struct OtherData : IUIData {};

TEST(RuleScreen, ClosingReopensTheCallerOnce) {
  struct Case {
    const char* name;
    std::shared_ptr<IUIData> data;
    bool back;
    std::vector<std::string> screens;
  } cases[] = {
      {"from the checkout", std::make_shared<RuleData>("Checkout"), false, {"Rule close", "Checkout show"}},
      {"by the back key", std::make_shared<RuleData>("QoTixian"), true, {"Rule close", "QoTixian show"}},
      {"with an empty caller", std::make_shared<RuleData>(""), false, {"Rule close"}},
      {"without a record", nullptr, false, {"Rule close"}},
      {"with another record", std::make_shared<OtherData>(), false, {"Rule close"}},
  };
  for (Case& c : cases) {
    RoutedScreenScene scene;
    scene.Fire("Rule", EState::EShow, c.data);
    auto* rule = scene.Screen<UIRule>("Rule");
    ASSERT_NE(rule, nullptr) << "Rule is not made as UIRule";
    RoutedScreenScene::Step(0.5f);
    scene.signals.screens.clear();
    if (c.back) {
      rule->OnBackClick();
    } else {
      ASSERT_TRUE(rule->m_Content && rule->m_Content->m_BtnClose);
      rule->m_Content->m_BtnClose->onClick.Call(rule->m_Content->m_BtnClose, "onClick");
    }
    rule->OnBackClick();  // a second close during the exit does nothing
    EXPECT_TRUE(scene.signals.screens.empty()) << c.name << ": closes only when the exit ends";
    RoutedScreenScene::Step(0.5f);
    EXPECT_EQ(scene.Screens(), c.screens) << c.name;
    EXPECT_EQ(scene.Screen<UIRule>("Rule"), nullptr) << c.name;
  }
}

// The rules over the meadow background, opened from the cash overview. After a deliberate
// change, look at the new frame, then write it again:
//   TESSARY_UPDATE_GOLDEN=1 ctest --test-dir <build> -R RuleLook
TEST(RuleLook, TheRulesPanel) {
  RoutedScreenScene scene;
  scene.AddMeadowBackground();
  scene.Fire("Rule", EState::EShow, std::make_shared<RuleData>("QoTixian"));
  ASSERT_NE(scene.Screen<UIRule>("Rule"), nullptr);
  RoutedScreenScene::Step(1.0f);
  scene.ExpectFrameMatchesGolden(std::filesystem::path(__FILE__).parent_path() / "testdata" / "rules_golden.png",
                                 "rules");
}

}  // namespace
}  // namespace tessary
