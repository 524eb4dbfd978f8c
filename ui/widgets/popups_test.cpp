// The gold reward popup and the rate dialog.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/coin_reasons.h"
#include "data/global_data_controller.h"
#include "engine/gui/gbutton.h"
#include "engine/gui/glist.h"
#include "engine/gui/gtext_field.h"
#include "ui/PkgCommon/UI_WidgetRateContent.h"
#include "ui/widgets/gold_reward_popup.h"
#include "ui/widgets/widget_evaluate.h"
#include "ui/widgets/widget_panel_top.h"
#include "ui/widgets/widget_test_scene.h"

namespace tessary {
namespace {

using engine::gui_test::Step;
using testing::ElementsAre;
using testing::HasSubstr;
using widget_test::Click;
using widget_test::WidgetScene;

// Creates the popup from its package, injects it and puts it on the root, but does not show it.
// Null comes back after a recorded failure, so the tests stop with ASSERT_TRUE.
std::shared_ptr<UI_WidgetSpecicalGoldReward> MakeGold(WidgetScene& s) {
  auto popup = std::dynamic_pointer_cast<UI_WidgetSpecicalGoldReward>(
      engine::UIPackage::CreateObject("PkgCommon", "WidgetSpecicalGoldReward"));
  EXPECT_TRUE(popup);
  if (!popup) return nullptr;
  s.scene->Inject(*popup);
  engine::Gui().Root().AddChild(popup);
  return popup;
}

TEST(GoldRewardPopup, TheFifthLevelRewardCreditsFiveHundredOnceWhicheverButtonCollects) {
  WidgetScene s;
  const int64_t before = s.Profile().Coin();
  using Press = void (*)(UI_WidgetSpecicalGoldReward&, IWidgetPanelTop&);
  const Press presses[] = {
      [](UI_WidgetSpecicalGoldReward& p, IWidgetPanelTop&) { Click(p.m_BtnClose); },
      [](UI_WidgetSpecicalGoldReward& p, IWidgetPanelTop&) { Click(p.m_BtnCollect); },
      [](UI_WidgetSpecicalGoldReward&, IWidgetPanelTop& bar) {
        Click(static_cast<UI_WidgetPanelTop&>(bar).m_BtnReturn);
      },
  };
  auto popup = MakeGold(s);
  ASSERT_TRUE(popup);
  int ended = 0;
  popup->ShowFiveLv([&] { ++ended; });
  IWidgetPanelTop* bar = s.global->WidgetPanelTop();
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->TopType(), EWidgetTopType::EShopAndReturn);
  EXPECT_EQ(popup->m_TxtTitle->Text(), "Congratulations！");
  EXPECT_THAT(popup->m_TxthGoldNum->DisplayText(), HasSubstr("500"));
  EXPECT_THAT(popup->m_TxthNumTip->DisplayText(), HasSubstr("500"));
  EXPECT_THAT(s.locks, ElementsAre(false));
  // All three presses hit the same popup. The first collects; the other two meet _onclick, so the
  // coins rise by 500 once and one flight is recorded.
  for (Press press : presses) press(*popup, *bar);
  EXPECT_EQ(s.Profile().Coin(), before + 500);
  ASSERT_EQ(s.flight.coins.size(), 1u);
  EXPECT_EQ(s.flight.coins[0].amount, 500);

  // Closes at the first landing; the others count up after it is gone.
  s.flight.coins[0].land(100);
  // The closing tween lasts 0.3 seconds, so a step of 0.35 finishes it and runs the callback.
  Step(0.35f);
  EXPECT_TRUE(popup->IsDisposed());
  EXPECT_EQ(ended, 1);
  // The remaining 400 lands on a disposed popup: land still fires its coin signal, while its weak
  // pointer keeps it from closing again.
  s.flight.coins[0].land(400);
  if (s.flight.coins[0].finish) s.flight.coins[0].finish();
  Click(static_cast<UI_WidgetPanelTop*>(bar)->m_BtnReturn);  // the popup is gone: nothing
  EXPECT_EQ(ended, 1);
  EXPECT_THAT(s.locks, ElementsAre(false));  // the opener unlocks
  ASSERT_GE(s.coins.size(), 2u);
  EXPECT_EQ(s.coins[s.coins.size() - 1].AddNum, 400);
}

TEST(GoldRewardPopup, TheWelcomeBackRewardCreditsNothingAndAFlightLandingNoneStillCloses) {
  WidgetScene s;
  const int64_t before = s.Profile().Coin();
  auto popup = MakeGold(s);
  ASSERT_TRUE(popup);
  int ended = 0;
  popup->ShowRegress(120, [&] { ++ended; });
  EXPECT_EQ(popup->m_TxtTitle->Text(), "Welcome back！");
  EXPECT_THAT(popup->m_TxthGoldNum->DisplayText(), HasSubstr("120"));
  popup->onBtnCollectClick();
  EXPECT_EQ(s.Profile().Coin(), before);
  ASSERT_EQ(s.flight.coins.size(), 1u);
  // No land call came before, so the close rests on the finish callback alone.
  s.flight.coins[0].finish();  // ends without a landing
  Step(0.35f);
  EXPECT_EQ(ended, 1);

  auto none = MakeGold(s);
  ASSERT_TRUE(none);
  // With 0 coins, collecting skips the flight and closes directly, which brings ended from 1 to 2.
  none->ShowRegress(0, [&] { ++ended; });
  none->onBtnCollectClick();
  Step(0.35f);
  EXPECT_EQ(ended, 2);
}

// Does not add the dialog to the root itself, as MakeGold does; the test below still expects the
// root as its parent right after this returns.
std::shared_ptr<UI_WidgetEvaluate> MakeRate(WidgetScene& s) {
  auto dialog =
      std::dynamic_pointer_cast<UI_WidgetEvaluate>(engine::UIPackage::CreateObject("PkgCommon", "WidgetEvaluate"));
  EXPECT_TRUE(dialog);
  if (!dialog) return nullptr;
  s.scene->Inject(*dialog);
  dialog->Initialize();
  return dialog;
}

TEST(WidgetEvaluate, MoreThanThreeStarsOpenTheStorePageAndTheDialogCloses) {
  struct Case {
    std::vector<int> taps;  // star indexes pressed before OK
    int stars;
    bool store;
  };
  // Without a tap the count is 5. A tap on index i gives i + 1 stars and the last tap wins: {4, 0}
  // goes to 5, then to 1. The counts 3 and 4 sit on either side of the store limit.
  const Case cases[] = {{{}, 5, true}, {{2}, 3, false}, {{3}, 4, true}, {{4, 0}, 1, false}};
  for (const Case& c : cases) {
    // Each case gets its own scene, so rating.opened counts from zero.
    WidgetScene s;
    auto dialog = MakeRate(s);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Parent(), &engine::Gui().Root());
    EXPECT_EQ(s.global->WidgetPanelTop()->TopType(), EWidgetTopType::ENone);
    ASSERT_EQ(dialog->btnStars.size(), 5u);
    for (int tap : c.taps) Click(dialog->btnStars[tap]);
    EXPECT_EQ(dialog->StarCount, c.stars);
    // The selected stars are a run from the left: a count of 3 selects 0, 1 and 2.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(dialog->btnStars[i]->Selected(), i < c.stars) << i;
    Click(dialog->m_Content->m_BtnOK);
    EXPECT_EQ(s.rating.opened, c.store ? 1 : 0);
    // A second tap during the exit does nothing.
    Click(dialog->m_Content->m_BtnOK);
    Click(dialog->m_Content->m_BtnClose);
    EXPECT_EQ(s.rating.opened, c.store ? 1 : 0);
    Step(2.0f);
    EXPECT_TRUE(dialog->IsDisposed());
    // The bar type was ENone while the dialog was open; after the exit it is EShopAndReturn.
    EXPECT_EQ(s.global->WidgetPanelTop()->TopType(), EWidgetTopType::EShopAndReturn);
  }
}

}  // namespace
}  // namespace tessary
