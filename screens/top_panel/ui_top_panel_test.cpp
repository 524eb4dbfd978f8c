// The top overlay opened through the router over the shipped packages: toasts, the message
// box, push messages and their countdown on a stepped clock; tutorial steps from the real
// tutorial service; rewarded-ad offers with and without the gift box against the ad
// service on the scripted ad network.
#include "screens/top_panel/ui_top_panel.h"

#include <gtest/gtest.h>

#include "engine/gui/controller.h"
#include "engine/gui/gimage.h"
#include "engine/gui/transition.h"
#include "engine/scene/node.h"
#include "screens/overlay_test_scene.h"
#include "ui/PkgCommon/UI_BtnClaim.h"
#include "ui/PkgCommon/UI_BtnGotIt.h"
#include "ui/PkgCommon/UI_MaskComp.h"
#include "ui/PkgCommon/UI_PopGift.h"
#include "ui/PkgCommon/UI_PushMsgTip.h"
#include "ui/PkgCommon/UI_TipWidget.h"
#include "ui/PkgCommon/UI_WidgetRewardTip.h"
#include "ui/PkgCommon/UI_WidgetTipPanel.h"
#include "ui/PkgCommon/UI_WidgetTip_GotIt.h"
#include "ui/PkgCommon/UI_WidgetTutorial3Tip.h"
#include "ui/PkgCommon/UI_WidgetTutorial4Tip.h"
#include "ui/PkgCommon/UI_WidgetTutorial5Tip.h"
#include "ui/PkgCommon/UI_WidgetTutorial6Tip.h"
#include "ui/PkgCommon/UI_WidgetTutorialPropTip.h"
#include "ui/PkgCommon/UI_WidgetTutorialTip.h"
#include "ui/widgets/widget_induce_ad.h"

namespace tessary {
namespace {

using overlay_test::OverlayScene;
using overlay_test::OverlaySceneOptions;

// Drives the overlay through signals, services and clicks, and reads the outcome from its widgets.
// The fixture opens the panel in an overlay scene and then records the tutorial steps that pass
// over the bus, both those a test fires and those the tutorial service answers with. Time advances
// through s.Step, and the steps add up within a test, so expectations sit just before or after the
// moment an animation or wait ends. s.locks collects the board-lock values, and comparing the
// whole list also catches a repeated report. Click invokes the handler directly; its null check
// leaves only the helper, not the calling test.
void Click(engine::GObject* object) {
  ASSERT_NE(object, nullptr);
  object->onClick.Call(object, "onClick");
}

class TopPanelTest : public ::testing::Test {
 protected:
  explicit TopPanelTest(OverlaySceneOptions options = {}) : s(options) {
    s.Open("TopPanel");
    top = s.Screen<UITopPanel>("TopPanel");
    // Hears the same bus as the overlay, so a step the tutorial service fires in answer to a click
    // lands in steps after the one the test fired.
    tutorials =
        s.bus->SubscribeScoped<TutorialSignal>([this](TutorialSignal& t) { steps.push_back(t.TutorialNo); });
  }
  // The null check sits here because GoogleTest's fatal assertions cannot be used in a
  // constructor. When it fails, the test body is not run.
  void SetUp() override { ASSERT_NE(top, nullptr); }
  void Tip(const std::string& message, int type) { s.bus->Fire(TipSignal{message, type}); }
  // Walks the overlay's direct children in order, so toasts of equal sorting order come out oldest
  // first. m_TIP has the toast type too but is a member of the panel, so it is left out of the
  // count.
  std::vector<PkgCommon::UI_TipWidget*> Toasts() const {
    std::vector<PkgCommon::UI_TipWidget*> out;
    for (int i = 0; i < top->NumChildren(); ++i)
      if (auto* t = dynamic_cast<PkgCommon::UI_TipWidget*>(top->GetChildAt(i)); t && t != top->m_TIP)
        out.push_back(t);
    return out;
  }
  std::string PushText() const { return top->m_PushMsg->m_TxtTip->Text(); }
  // Needs both flags: a mask that is visible but lets touches through does not count as up.
  bool MaskUp() const { return top->m_Mask->Visible() && top->m_Mask->Touchable(); }
  void Tutorial(TutorialType type, int no, std::string message = "", engine::Vec2 at = {}) {
    TutorialSignal t;
    t.TutorialType = type;
    t.TutorialNo = no;
    t.Message = std::move(message);
    t.MsgPosition = at;
    s.bus->Fire(t);
  }

  OverlayScene s;
  UITopPanel* top = nullptr;
  // Declared after s, so it is destroyed first and the subscription ends while the scene still
  // exists.
  engine::ScopedSignalToken tutorials;
  std::vector<int32_t> steps;  // TutorialNo of every TutorialSignal
};

// [SECTION] the screen and its tips

TEST_F(TopPanelTest, OpensOnTopWithoutMaskAndIgnoresTheBackKey) {
  EXPECT_EQ(top->SortingOrder(), UIController::ORDER_TOP);
  EXPECT_FALSE(top->m_Mask->Visible());
  EXPECT_FALSE(top->m_Hand->Visible());
  // The handler is empty, so the same instance must still be registered and no close event may
  // have been fired.
  top->OnBackClick();
  EXPECT_EQ(s.Screen<UITopPanel>("TopPanel"), top);
  EXPECT_TRUE(s.Fired("TopPanel close").empty());
}

TEST_F(TopPanelTest, EveryTipHidesTheMaskWhateverItsType) {
  // 0 and 9 match no case in the switch; they show nothing, yet the mask must still go because it
  // is hidden before the type is looked at.
  for (int type : {1, 2, 3, 4, 0, 9}) {
    // Raised anew for each type, or the first tip's hiding would let the remaining rows pass.
    top->ShowMask();
    Tip("m", type);
    EXPECT_FALSE(MaskUp()) << type;
  }
}

TEST_F(TopPanelTest, ToastsPopUpRiseAndGoAfterSevenTenthsOfASecondEachOnItsOwn) {
  Tip("NO ADS", 1);
  // Offsets the two toasts by 0.05 s, so that later one moment can find the first gone and the
  // second still up.
  s.Step(0.05f);
  Tip("Gold Not Enough!", 1);
  std::vector<PkgCommon::UI_TipWidget*> toasts = Toasts();
  ASSERT_EQ(toasts.size(), 2u);
  PkgCommon::UI_TipWidget* first = toasts[0];
  EXPECT_EQ(first->m_Txt_info->Text(), "NO ADS");
  EXPECT_EQ(toasts[1]->m_Txt_info->Text(), "Gold Not Enough!");
  EXPECT_EQ(first->SortingOrder(), UIController::ORDER_Loading);
  // Half the root's width, which makes the root 1080 wide; the 960 below is likewise half of its
  // height.
  EXPECT_FLOAT_EQ(first->X(), 540);
  // Opacity is whole: invisible, then fully visible halfway through the 0.2 s.
  EXPECT_FLOAT_EQ(first->Alpha(), 0);
  // The first toast is now 0.15 s into its 0.2 s fade, past the halfway point where the rounded
  // alpha turns from 0 to 1.
  s.Step(0.1f);
  EXPECT_FLOAT_EQ(first->Alpha(), 1);
  s.Step(0.35f);  // 0.5 s: risen
  EXPECT_NEAR(first->Y(), 960 - 20, 0.01f);
  EXPECT_EQ(Toasts().size(), 2u);
  // The second toast is only 0.67 s old here, short of its 0.7 s life. The next 0.1 s takes it to
  // 0.77 s.
  s.Step(0.22f);  // 0.72 s: the first is gone, the second still up
  EXPECT_EQ(Toasts().size(), 1u);
  s.Step(0.1f);
  EXPECT_TRUE(Toasts().empty());
}

TEST_F(TopPanelTest, MessageBoxShowsUntilGotItAndAMessageDuringItsExitStays) {
  Tip("Reach [b][color=#D264DC]level 21[/color][/b] to unlock Daily Challenge.", 2);
  EXPECT_TRUE(top->m_TipMsg->Visible());
  EXPECT_EQ(top->m_TipMsg->m_WidgetTip_GotIt->m_TxtTip->Text(),
            "Reach [b][color=#D264DC]level 21[/color][/b] to unlock Daily Challenge.");
  EXPECT_TRUE(s.locks.empty()) << "the message box leaves the board alone";
  // Gives the entry transition time to play before the button is pressed.
  s.Step(0.4f);
  Click(top->m_TipMsg->m_WidgetTip_GotIt->m_BtnGotIt);
  s.Step(0.3f);
  EXPECT_FALSE(top->m_TipMsg->Visible());

  Tip("one", 2);
  s.Step(0.4f);
  Click(top->m_TipMsg->m_WidgetTip_GotIt->m_BtnGotIt);
  // Short enough to leave the exit transition running, which is the case under test: the new
  // message has to stop it.
  s.Step(0.1f);
  Tip("two", 2);  // while the box fades out
  // Longer than the 0.3 s in which the first exit finished, so a hiding callback that was still
  // pending would have run by now.
  s.Step(0.5f);
  EXPECT_TRUE(top->m_TipMsg->Visible());
  EXPECT_EQ(top->m_TipMsg->m_WidgetTip_GotIt->m_TxtTip->Text(), "two");
}

TEST_F(TopPanelTest, PushMessageSlidesInForThreeAndAHalfSecondsAndOut) {
  PkgCommon::UI_PushMsgTip* bar = top->m_PushMsg;
  Tip("Enjoy your uninterrupted experience.", 3);
  EXPECT_EQ(PushText(), "Enjoy your uninterrupted experience.");
  EXPECT_EQ(bar->SortingOrder(), UIController::ORDER_TOP);
  struct Row {
    float at;  // seconds since the message
    float y;
  };
  float now = 0;
  // The rows sit around the slide's corners: in at 0.5 s, still resting just before the 3.5 s
  // delay ends, and out just after 4 s. Times are absolute, so the steps taken are 0.5, 2.9 and
  // 0.65 s.
  for (Row r : {Row{0.5f, 100}, Row{3.4f, 100}, Row{4.05f, -250}}) {
    s.Step(r.at - now);
    now = r.at;
    EXPECT_NEAR(bar->Y(), r.y, 0.5f) << r.at;
  }
  // Pushed again while showing: back to the top edge and in anew; no text keeps the last.
  Tip("again", 3);
  s.Step(1.0f);
  // No step follows this push, so the check sees the jump back to the hidden position itself. The
  // empty message must leave the old text in place.
  Tip("", 3);
  EXPECT_NEAR(bar->Y(), UITopPanel::kPushHiddenY, 0.5f);
  EXPECT_EQ(PushText(), "again");
}

TEST_F(TopPanelTest, CountdownCountsThreeTwoOneAndARestartStopsTheRunningOne) {
  // Read before the push, because an empty message does not replace the text and the bar must
  // still show this one during the first wait.
  const std::string packaged = PushText();
  Tip("", 4);
  // Spelled out here instead of built from kCountdownText, so an unintended change of the constant
  // makes the test fail.
  auto text = [](int n) {
    return "Uninterrupted experience \n is coming to an end (" + std::to_string(n) + ").";
  };
  s.Step(0.45f);
  EXPECT_EQ(PushText(), packaged) << "the first 500 ms show the bar's own text";
  s.Step(0.1f);
  EXPECT_EQ(PushText(), text(3));
  // 1.55 s after the push: the 2 was written at 1.5 s.
  s.Step(1.0f);
  EXPECT_EQ(PushText(), text(2));
  // Type 3 does not cancel the countdown, so "news" stays only until the 1 is written at 2.5 s.
  Tip("news", 3);  // shown only until the countdown's next step
  EXPECT_EQ(PushText(), "news");
  s.Step(1.0f);
  EXPECT_EQ(PushText(), text(1));

  Tip("", 4);  // at 2.55 s of the first: it stops, the new one starts over
  // 0.45 s into the new countdown, still inside its first wait, so the 1 left by the old one
  // remains. It turns to 3 only after 0.5 s.
  s.Step(0.45f);
  EXPECT_EQ(PushText(), text(1));
  s.Step(0.1f);
  EXPECT_EQ(PushText(), text(3));
  // Far past the end: nothing clears the text when the countdown finishes, so the last number
  // stays.
  s.Step(5.0f);
  EXPECT_EQ(PushText(), text(1));
}

TEST_F(TopPanelTest, RewardBadgeShowsOnlyCoinRewards) {
  s.bus->Fire(RewardTipSignal(2, 9));
  // Read after the ignored signal, so the comparison with "x9" at the end shows that type 2 never
  // reached the text.
  const std::string before = top->m_WidgetRewardTip->m_TxtNum->Text();
  EXPECT_FALSE(top->m_WidgetRewardTip->m_EffShow->Playing());
  s.bus->Fire(RewardTipSignal(1, 5));
  EXPECT_EQ(top->m_WidgetRewardTip->m_TxtNum->Text(), "x5");
  EXPECT_TRUE(top->m_WidgetRewardTip->m_EffShow->Playing());
  EXPECT_NE(before, "x9");
}

// [SECTION] tutorials

TEST_F(TopPanelTest, SwipeHandLoopsOnceFromItsStartAndGoesWhenTheWordIsSwiped) {
  Tutorial(TutorialType::Game, 1, "Swipe down", {300, 500});  // no game camera: overlay points
  EXPECT_EQ(top->m_Tutorial->SelectedIndex(), 0);
  EXPECT_TRUE(top->m_Hand->Visible());
  EXPECT_TRUE(top->m_GameTip->Visible());
  EXPECT_FALSE(top->m_GameTip->m_Arrow->Visible());
  EXPECT_EQ(top->m_GameTip->m_TxtTip->Text(), "Swipe down");
  // The hand is offset from the given point by 95 across and 88 down, so (300, 500) puts it at
  // (395, 588). The tip's lower edge rests on that same height.
  const engine::Vec2 h{300 + 25 + 70, 500 + 15 + 73};
  EXPECT_FLOAT_EQ(top->m_Hand->X(), h.x);
  EXPECT_FLOAT_EQ(top->m_GameTip->Y(), h.y - top->m_GameTip->Height());
  EXPECT_FLOAT_EQ(top->m_TutorialArrow->Rotation(), 90);
  s.Step(1.0f);
  // The downward swipe covers 584 units: from 588 the hand has reached about 1172 after one
  // second.
  EXPECT_NEAR(top->m_Hand->Y(), h.y + 584, 1.0f);
  s.Step(0.4f);
  EXPECT_FLOAT_EQ(top->m_Hand->Alpha(), 0);
  // At 1.6 s the hand is visible again and above 888, less than 300 below its start, which shows
  // that the loop restarted instead of carrying on.
  s.Step(0.2f);  // the next loop, from the start again
  EXPECT_FLOAT_EQ(top->m_Hand->Alpha(), 1);
  EXPECT_LT(top->m_Hand->Y(), h.y + 300);

  // Repeating a step must replace the running loop. Two tweens on one hand would fight over its
  // position.
  Tutorial(TutorialType::Game, 1, "Swipe down", {300, 500});
  EXPECT_EQ(top->m_Hand->LiveTweeners().size(), 1u) << "one loop, not two";
  Tutorial(TutorialType::Game, 3, "Swipe across", {200, 800});
  EXPECT_FLOAT_EQ(top->m_TutorialArrow->Rotation(), 180) << "right to left, unsigned";
  // The following step carries no message or position and only clears the first one's hand, tip,
  // arrow and tweens.
  Tutorial(TutorialType::Game, 2);
  EXPECT_FALSE(top->m_Hand->Visible());
  EXPECT_FALSE(top->m_GameTip->Visible());
  EXPECT_FALSE(top->m_TutorialArrow->Visible());
  EXPECT_TRUE(top->m_Hand->LiveTweeners().empty());
}

TEST_F(TopPanelTest, PropTipsGotItEndsTheirTutorialAndPutsTheOverlayBackOnTop) {
  struct Row {
    int step;
    int icon;
    int end;
  };
  // Each row pairs a starting step with its icon page and the step that ends it, which is one
  // higher: 101 ends with 102.
  for (Row r : {Row{101, 0, 102}, Row{201, 2, 202}, Row{301, 1, 302}}) {
    SCOPED_TRACE(r.step);
    // The fixture lives through all three rows, so both records are emptied to let each row
    // compare complete lists.
    steps.clear();
    s.locks.clear();
    Tutorial(TutorialType::Prop, r.step, "Use it!");
    EXPECT_EQ(top->SortingOrder(), UIController::ORDER_TUTORIAL);
    EXPECT_TRUE(MaskUp());
    EXPECT_TRUE(top->m_TutorialTip->Visible());
    EXPECT_EQ(top->m_TutorialTip->m_PropIcon->SelectedIndex(), r.icon);
    EXPECT_EQ(top->m_TutorialTip->m_TxtTip->Text(), "Use it!");
    Click(top->m_TutorialTip->m_BtnGotIt);
    // The first number is the signal fired by this test. The second can only have come from the
    // click.
    EXPECT_EQ(steps, (std::vector<int32_t>{r.step, r.end})) << "the service ended it";
    EXPECT_EQ(s.locks, std::vector<bool>{true});
    EXPECT_FALSE(top->m_TutorialTip->Visible());
    EXPECT_FALSE(MaskUp());
    EXPECT_EQ(top->SortingOrder(), UIController::ORDER_TOP) << "toasts are not hidden under the gift box";
    EXPECT_EQ(top->PropTutorialNo(), 0);
  }
}

TEST_F(TopPanelTest, ParrotStepsReportNothingAndThePointingTipGoesUpToTheRoot) {
  Tutorial(TutorialType::Prop, 401, "Tap here, the parrot");
  Click(top->m_TutorialTip->m_BtnGotIt);
  // Only the test's own signal is recorded: for step 401 the button ends the tip without an ending
  // step or a board-lock change.
  EXPECT_EQ(steps, std::vector<int32_t>{401});
  EXPECT_TRUE(s.locks.empty());
  EXPECT_EQ(top->PropTutorialNo(), 0);

  Tutorial(TutorialType::Prop, 402, "Tap here to change the clue", {320, 1400});
  PkgCommon::UI_WidgetTutorial3Tip* pointing = top->m_Tutorial1Tip;
  EXPECT_FALSE(top->m_TutorialTip->Visible());
  // The tip has left the overlay for the root, where its own sorting order, one above
  // ORDER_TUTORIAL, decides what it is drawn over.
  EXPECT_EQ(pointing->Parent(), &s.gui.Root());
  EXPECT_EQ(pointing->SortingOrder(), UIController::ORDER_TUTORIAL + 1);
  EXPECT_FLOAT_EQ(pointing->X(), 320);
  EXPECT_EQ(pointing->m_TxtTip->Text(), "Tap here to change the clue");
  // This step has to hide the tip although it is no longer a child of the overlay.
  Tutorial(TutorialType::Prop, 405);
  EXPECT_FALSE(pointing->Visible());
  EXPECT_FALSE(MaskUp());
  EXPECT_EQ(top->SortingOrder(), UIController::ORDER_TOP);
}

TEST_F(TopPanelTest, DailyBonusWordAndInterstitialTipsShowAndGo) {
  Tutorial(TutorialType::Daily, 1, "", {540, 1200});
  EXPECT_TRUE(MaskUp());
  EXPECT_TRUE(top->m_DailyTutorial->Visible());
  // The given point marks the tip's lower edge, so its top lies one tip height above 1200. The
  // bonus tip below takes its y directly from the point.
  EXPECT_FLOAT_EQ(top->m_DailyTutorial->Y(), 1200 - top->m_DailyTutorial->Height());
  Tutorial(TutorialType::Daily, 2);
  EXPECT_FALSE(top->m_DailyTutorial->Visible());
  EXPECT_FALSE(MaskUp());

  Tutorial(TutorialType::GainBounds, 1, "", {100, 1650});
  EXPECT_EQ(top->m_Tutorial->SelectedIndex(), 4);
  EXPECT_FLOAT_EQ(top->m_GainBonusTip->Y(), 1650);
  EXPECT_TRUE(MaskUp());
  Click(top->m_GainBonusTip->m_OK);
  // Confirming moves the controller from page 4 to page 3, takes the mask down and reports the
  // board lock once.
  EXPECT_EQ(top->m_Tutorial->SelectedIndex(), 3);
  EXPECT_FALSE(MaskUp());
  EXPECT_EQ(s.locks, std::vector<bool>{true});

  Tutorial(TutorialType::InstAD, 1);
  EXPECT_EQ(top->m_Tutorial->SelectedIndex(), 5);
  EXPECT_TRUE(top->m_InstTip->Visible());
  Click(top->m_InstTip);
  EXPECT_FALSE(top->m_InstTip->Visible());
  EXPECT_FALSE(MaskUp());
  // The list still holds just the entry from the bonus tip's button, so closing this tip added
  // none.
  EXPECT_EQ(s.locks, std::vector<bool>{true}) << "the interstitial tip leaves the board lock alone";
}

// [SECTION] rewarded-ad offers

std::shared_ptr<CloudData> Settings(const std::string& current, int amount, int clickReward = 1) {
  // Builds a new object on each call, so two offers in one test do not share settings.
  auto data = std::make_shared<CloudData>();
  data->open = 1;
  data->current = current;
  data->amount = amount;
  data->clickReward = clickReward;
  return data;
}

TEST_F(TopPanelTest, AnOfferWithoutABoxShowsWithTheMaskAndTheMaskGoesWhenThePanelHasClosed) {
  // Fired straight on the bus with null settings; the handler must return before it raises the
  // mask.
  s.bus->Fire(UIInduceAdPanelSignal(nullptr, "home_coin"));
  EXPECT_FALSE(MaskUp()) << "an offer without settings is ignored";
  ADController* ads = s.Get<ADController>();
  ads->ShowRewardedVideo("home_coin", *Settings("coinsReward", 50), true, false);
  UI_WidgetInduceAd* panel = top->m_WidgetInduceAd;
  EXPECT_TRUE(MaskUp());
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_EQ(s.locks, std::vector<bool>{false});
  Tip("NO ADS", 1);
  EXPECT_FALSE(MaskUp()) << "a tip takes the mask away";
  EXPECT_TRUE(panel->IsOpen()) << "but not the offer";
  // The toast took the mask down, so it is raised again by hand to watch the panel's closing
  // remove it.
  top->ShowMask();
  Click(panel->m_BtnClaim);
  // The second click lands while the panel is scaling out. The lock list at the end must still
  // hold a single true.
  Click(panel->m_BtnClaim);
  EXPECT_TRUE(MaskUp()) << "until the panel has scaled out";
  s.Step(0.35f);
  EXPECT_FALSE(MaskUp());
  EXPECT_EQ(s.locks, (std::vector<bool>{false, true}));
}

class TopPanelNoFillTest : public TopPanelTest {
 protected:
  // The scripted ad network reports no ad to show, so the service has to answer with a toast
  // instead of an offer.
  TopPanelNoFillTest() : TopPanelTest(OverlaySceneOptions{.ads = {.noFill = true}}) {}
};

TEST_F(TopPanelNoFillTest, NoFillGivesATipAndNoOffer) {
  s.Get<ADController>()->ShowRewardedVideo("home_coin", *Settings("coinsReward", 50), true, true);
  EXPECT_FALSE(top->m_WidgetInduceAd->IsOpen());
  EXPECT_EQ(top->GiftBox(), nullptr);
  EXPECT_FALSE(MaskUp());
  EXPECT_EQ(Toasts().size(), 1u);
  EXPECT_EQ(Toasts()[0]->m_Txt_info->Text(), "NO ADS");
}

// The gift box drops, opens, sends its prize up and goes into the panel; the video's first
// report of the placement closes the offer once, whatever it reports, and only while shown.
class GiftBoxTest : public TopPanelTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GiftBoxTest, TheBoxGoesIntoThePanelAndTheVideoClosesTheOfferOnce) {
  const bool rewarded = GetParam();
  // The parameter decides whether the scripted video grants its reward; every expectation below
  // holds for both outcomes.
  s.Ads().Settings().reward = rewarded;
  ADController* ads = s.Get<ADController>();
  ads->ShowRewardedVideo("game_coin", *Settings("coinsFree", 60), true, true);
  UI_WidgetInduceAd* panel = top->m_WidgetInduceAd;
  PkgCommon::UI_PopInduceGiftBox* box = top->GiftBox();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(MaskUp());
  EXPECT_FALSE(panel->IsOpen()) << "the panel waits for the box";
  EXPECT_EQ(box->m_WidgetIcon->m_CIcon->SelectedIndex(), 0) << "free coins show the coin page";
  // The box starts one full height above the top edge, just out of sight, and drops from there to
  // the middle.
  EXPECT_FLOAT_EQ(box->Y(), -box->Height());
  EXPECT_EQ(box->SortingOrder(), panel->SortingOrder() + 1);
  // Kept in a local because GiftBoxConfetti returns an empty handle once the box is gone, which
  // would hide a leaked node.
  engine::NodeHandle confetti = top->GiftBoxConfetti();
  EXPECT_TRUE(confetti.IsAlive());
  s.Step(0.31f);
  EXPECT_NEAR(box->Y(), top->Height() * 0.5f, 0.5f);
  // 1.51 s after the offer: the box has opened and the panel is up, but the box joins the panel
  // only when the panel has finished scaling in.
  s.Step(1.2f);  // opened
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_FALSE(panel->m_IconReward->Visible()) << "the box shows the prize";
  EXPECT_NEAR(box->m_WidgetIcon->ScaleX(), 1.0f, 0.01f);
  s.Step(0.35f);  // the panel has scaled in
  EXPECT_EQ(box->Parent(), panel);

  ads->ShowRewardVideoImmediately();  // the player watches the video
  s.Step(0.2f);                       // shown, closed, rewarded or not
  EXPECT_FALSE(panel->IsOpen());
  s.Step(0.35f);
  EXPECT_EQ(top->GiftBox(), nullptr);
  EXPECT_FALSE(confetti.IsAlive());
  EXPECT_FALSE(MaskUp());
  // The offer has already closed, so this report must not add another entry to the lock list.
  s.bus->Fire(RewardADSignal{"game_coin", ADStatus::REWARD});  // late: the offer is over
  EXPECT_EQ(s.locks, (std::vector<bool>{false, true}));
}

INSTANTIATE_TEST_SUITE_P(RewardedOrCancelled, GiftBoxTest, ::testing::Bool());

TEST_F(TopPanelTest, ASecondOfferDisposesTheFirstBox) {
  s.bus->Fire([] {
    UIInduceAdPanelSignal offer(Settings("shuffle", 1), "game_gift_box");
    offer.IsShowBox = true;
    return offer;
  }());
  PkgCommon::UI_PopInduceGiftBox* first = top->GiftBox();
  ASSERT_NE(first, nullptr);
  // Long enough for the first box to have moved into the panel, so the second offer has to dispose
  // a box that is no longer a direct child of the overlay.
  s.Step(2.0f);
  // Taken while the box is alive. The raw pointer may dangle after the second offer, and the check
  // accepts a box that is either freed or disposed.
  std::weak_ptr<engine::GObject> firstAlive = first->weak_from_this();
  UIInduceAdPanelSignal second(Settings("lightning", 1), "game_gift_box");
  second.IsShowBox = true;
  s.bus->Fire(second);
  EXPECT_TRUE(firstAlive.expired() || firstAlive.lock()->IsDisposed());
  ASSERT_NE(top->GiftBox(), nullptr);
  EXPECT_EQ(top->GiftBox()->m_WidgetIcon->m_CIcon->SelectedIndex(), 3);
  s.Step(2.0f);
  // Leaves by the close button instead of the claim button; box, mask and board lock must end up
  // the same way.
  Click(top->m_WidgetInduceAd->m_BtnClose);
  s.Step(0.35f);
  EXPECT_EQ(top->GiftBox(), nullptr);
  EXPECT_FALSE(MaskUp());
  EXPECT_EQ(s.locks.back(), true);
}

// The overlay taken away mid-way: the box, its confetti and the countdown die with it.
TEST_F(TopPanelTest, NothingOutlivesTheOverlay) {
  UIInduceAdPanelSignal offer(Settings("coinsReward", 30), "game_gift_box");
  offer.IsShowBox = true;
  s.bus->Fire(offer);
  engine::NodeHandle confetti = top->GiftBoxConfetti();
  Tip("", 4);
  Tutorial(TutorialType::Game, 1, "Swipe", {300, 500});
  // Stops with everything in flight: the box between its steps, the countdown inside its first 500
  // ms wait and the hand in its loop.
  s.Step(0.4f);
  // Closing removes the screen, so top must not be used after this line.
  s.Open("TopPanel", EState::EClose);
  EXPECT_EQ(s.Screen<UITopPanel>("TopPanel"), nullptr);
  s.Step(5.0f);  // box steps, countdown waits and the hand loop find nothing to touch
  EXPECT_FALSE(confetti.IsAlive());
  // Has no expectation of its own: a subscription left behind would call into the closed overlay
  // here.
  Tip("late", 2);  // no longer subscribed
}

class TopPanelWithoutSceneTest : public TopPanelTest {
 protected:
  // Without a scene there is nowhere to put the confetti node, so its handle stays dead and the
  // box sequence must run without it.
  TopPanelWithoutSceneTest() : TopPanelTest(OverlaySceneOptions{.withScene = false}) {}
};

TEST_F(TopPanelWithoutSceneTest, WithoutConfettiTheBoxStillOpensIntoThePanel) {
  UIInduceAdPanelSignal offer(Settings("get_start", 1), "game_gift_box");
  offer.IsShowBox = true;
  s.bus->Fire(offer);
  ASSERT_NE(top->GiftBox(), nullptr);
  EXPECT_FALSE(top->GiftBoxConfetti().IsAlive());
  EXPECT_EQ(top->GiftBox()->m_WidgetIcon->m_CIcon->SelectedIndex(), 2);
  // Covers the whole sequence, as the box reaches the panel within about 1.9 s.
  s.Step(2.0f);
  EXPECT_TRUE(top->m_WidgetInduceAd->IsOpen());
  EXPECT_EQ(top->GiftBox()->Parent(), top->m_WidgetInduceAd);
}

}  // namespace
}  // namespace tessary
