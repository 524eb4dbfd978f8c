// The wake-up notice and the unused tutorial screen, opened through the router.
#include "screens/inst_panel/ui_inst_panel.h"

#include <gtest/gtest.h>

#include "screens/overlay_test_scene.h"
#include "screens/tutorial/ui_tutorial.h"
#include "ui/PkgCommon/UI_MaskComp.h"

namespace tessary {
namespace {

using overlay_test::OverlayScene;

TEST(InstPanel, ATapAnywhereAsksForTheInterstitialAndTakesTheMaskAway) {
  OverlayScene s;
  s.Open("InstTip");
  auto* notice = s.Screen<UIInstPanel>("InstTip");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->SortingOrder(), UIController::ORDER_TUTORIAL);
  notice->OnBackClick();
  EXPECT_NE(s.Screen<UIInstPanel>("InstTip"), nullptr) << "the back key does nothing";
  // Calls the mask's listeners directly, so the test depends on no touch position.
  notice->m_Mask->onClick.Call(notice->m_Mask, "onClick");
  // The order matters: the request goes out while the notice is still open, and the close comes
  // last.
  EXPECT_EQ(s.fired, (std::vector<std::string>{"InstTip show", "interstitial", "InstTip close"}));
  EXPECT_EQ(s.Screen<UIInstPanel>("InstTip"), nullptr);
  // Proves that the request reached the ad service and was shown, not only that a signal passed
  // over the bus.
  EXPECT_EQ(s.scene->ads.ShownEntries().back(), "wake_up");
}

TEST(TutorialPanel, SitsAtTheTutorialOrderListeningUntilClosed) {
  OverlayScene s;
  s.Open("TutorialPanel");
  auto* panel = s.Screen<UITutorial>("TutorialPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->SortingOrder(), UIController::ORDER_TUTORIAL);
  EXPECT_TRUE(panel->IsListening());
  // Nothing is checked on the signal itself; it only has to pass through the listening panel
  // without disturbing the close below.
  s.bus->Fire(TutorialSignal{});
  s.Open("TutorialPanel", EState::EClose);
  EXPECT_EQ(s.Screen<UITutorial>("TutorialPanel"), nullptr);
}

}  // namespace
}  // namespace tessary
