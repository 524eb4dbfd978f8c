// The exchange offer opened by the ad service's level-end gate, through the router over the
// shipped packages, with the ad service on the scripted ad network.
#include "screens/inst_tip/ui_inst_tip.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/time_helper.h"
#include "engine/gui/grich_text_field.h"
#include "screens/overlay_test_scene.h"
#include "screens/top_panel/ui_top_panel.h"
#include "ui/PkgCommon/UI_Btn2_Collect.h"
#include "ui/PkgCommon/UI_BtnClose.h"
#include "ui/PkgCommon/UI_InstTipWidget.h"
#include "ui/PkgCommon/UI_PushMsgTip.h"

namespace tessary {
namespace {

using overlay_test::OverlayScene;

// A won level past the interstitial gate with the offer due: the gate opens the dialog.
UIInstTip* Offer(OverlayScene& s, int& levelEnds) {
  // The overlay must be open beforehand, because the payout message is later read from it.
  s.Open("TopPanel");
  s.Profile().EntryLevel(20);
  // The callback stands for the held end of the level; the tests check that each exit runs it
  // exactly once.
  s.Get<ADController>()->ShowInterstitial(1, [&levelEnds] { ++levelEnds; });
  UIInstTip* dialog = s.Screen<UIInstTip>("InstTipPanel");
  // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded here
  // and the caller stops on the null.
  EXPECT_TRUE(dialog && dialog->m_Content);
  return dialog && dialog->m_Content ? dialog : nullptr;
}

// Counts only the entry of the exchange video, so an interstitial shown after a decline does not
// add to it.
int Videos(OverlayScene& s) {
  const auto& shown = s.Ads().ShownEntries();
  return static_cast<int>(std::count(shown.begin(), shown.end(), ADController::GAME_INST_REWARD_AD));
}

class InstTipTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests may use the dialog without
  // checking it again.
  void SetUp() override {
    dialog = Offer(s, levelEnds);
    ASSERT_NE(dialog, nullptr);
  }

  OverlayScene s;
  UIInstTip* dialog = nullptr;
  int levelEnds = 0;
};

TEST_F(InstTipTest, ShowsTheAdFreeMinutesAndCountsDownOnceASecond) {
  EXPECT_EQ(dialog->SortingOrder(), UIController::ORDER_TOP);
  EXPECT_NE(dialog->m_Content->m_InfoTip->DisplayText().find("8 minutes"), std::string::npos)
      << dialog->m_Content->m_InfoTip->DisplayText();
  const std::string packaged = dialog->m_Content->m_TimeTip->Text();
  // Stops 0.1 s short of the first tick, so the text is still the packaged one. The steps below
  // then end at 1.9, 2.9, 3.9 and 4.9 s, each well clear of a tick, and the dialog is still open
  // for the back key.
  s.Step(0.9f);
  EXPECT_EQ(dialog->m_Content->m_TimeTip->Text(), packaged);
  for (int shown : {4, 3, 2, 1}) {
    s.Step(1.0f);
    EXPECT_EQ(dialog->m_Content->m_TimeTip->Text(), "VIDEO WILL STARTS IN " + std::to_string(shown) + "S");
  }
  dialog->OnBackClick();
  EXPECT_FALSE(dialog->IsLeaving()) << "the back key does not close the dialog";
}

TEST(InstTipMinutes, AConfiguredPeriodShowsItsWholeMinutes) {
  OverlayScene s;
  // Has to be set before the offer opens, since OnShow reads the period once; 150 / 60 gives 2.
  s.Get<InduceController>()->InstAD()->exchangeSeconds = 150;
  int levelEnds = 0;
  UIInstTip* dialog = Offer(s, levelEnds);
  ASSERT_NE(dialog, nullptr);
  EXPECT_NE(dialog->m_Content->m_InfoTip->DisplayText().find("2 minutes"), std::string::npos);
}

// Each way out, at its time, and a second tap: one exit, one level end, one unlock, and a
// video only when accepted.
TEST(InstTipExits, EveryWayOutLeavesOnceAndOnlyAcceptingPlaysTheVideo) {
  enum class Tap { None, Video, Decline };
  struct Case {
    const char* name;
    float at;  // seconds after the show
    Tap first, second;
    int videos;
    bool declined;
  };
  // 2.5 s lies between two ticks, and 4.9 s is the last moment before the countdown would play the
  // video by itself.
  const Case cases[] = {
      {"the countdown runs out", 0, Tap::None, Tap::None, 1, false},
      {"video at 2.5 s", 2.5f, Tap::Video, Tap::None, 1, false},
      {"video tapped twice", 2.5f, Tap::Video, Tap::Video, 1, false},
      {"decline at 4.9 s", 4.9f, Tap::Decline, Tap::None, 0, true},
      {"decline, then the video", 1.0f, Tap::Decline, Tap::Video, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OverlayScene s;
    int levelEnds = 0;
    UIInstTip* dialog = Offer(s, levelEnds);
    ASSERT_NE(dialog, nullptr);
    int64_t declinedAt = 0;
    auto tap = [&](Tap t) {
      if (t == Tap::Video) dialog->m_Content->m_BtnTip->FireClick();
      // Taken before the click, because the decline sets the next offer time from the clock; a
      // second decline would not move it.
      if (t == Tap::Decline && !declinedAt) declinedAt = TimeHelper::GetTimeStamp(true);
      if (t == Tap::Decline) dialog->m_Content->m_BtnClose->FireClick();
    };
    if (c.first != Tap::None) {
      s.Step(c.at);
      tap(c.first);
      // Follows the first tap with no frame between, while the dialog is still on its way out.
      tap(c.second);
    }
    // Longer than the whole five-second countdown, so one that was not cancelled would play its
    // video here and break the counts below.
    s.Step(7.0f);
    EXPECT_EQ(Videos(s), c.videos);
    EXPECT_EQ(levelEnds, 1);
    // The dialog itself fires only the true; the false comes earlier, from the level-end path.
    // Opened directly, as in the last test, it leaves a lone true.
    EXPECT_EQ(s.Signals().locks, (std::vector<bool>{false, true}));
    EXPECT_EQ(s.Fired("InstTipPanel close").size(), 1u);
    EXPECT_EQ(s.Screen<UIInstTip>("InstTipPanel"), nullptr);
    if (c.declined) {
      // A decline puts the next offer off by 1800 seconds, half an hour.
      EXPECT_EQ(s.Profile().NextInstTipTime(), declinedAt + 1800);
    } else {  // the video paid out: the overlay says so
      EXPECT_EQ(s.Screen<UITopPanel>("TopPanel")->m_PushMsg->m_TxtTip->Text(),
                "Enjoy your uninterrupted experience.");
    }
  }
}

TEST(InstTipUnbound, WithoutTheAdServiceTheDialogStillLeavesAndUnlocks) {
  OverlayScene s(overlay_test::OverlaySceneOptions{.withAds = false});
  // With no ad service there is no level-end gate to open the offer, so the router opens it
  // directly.
  s.Open("InstTipPanel");
  auto* dialog = s.Screen<UIInstTip>("InstTipPanel");
  ASSERT_NE(dialog, nullptr);
  EXPECT_NE(dialog->m_Content->m_InfoTip->DisplayText().find("8 minutes"), std::string::npos);
  // Five ticks end at 5.0 s; the remaining half second lets the exit animation finish and fire the
  // close.
  s.Step(5.5f);
  EXPECT_EQ(s.Fired("InstTipPanel close").size(), 1u);
  EXPECT_EQ(s.Signals().locks, std::vector<bool>{true});
}

}  // namespace
}  // namespace tessary
