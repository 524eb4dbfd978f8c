/*
 * Tests the top bar on real UI packages and data services, with fakes in place of the ports. Each
 * test makes a fresh scene and bar, then drives it by firing signals, calling its methods or
 * clicking, and reads the result from the buttons or the scene's records. Flights land only when a
 * test calls their stored callbacks, and time moves only when a test advances the clocks.
 */
#include "ui/widgets/widget_panel_top.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/global_data_controller.h"
#include "data/gift_info.h"
#include "data/time_helper.h"
#include "engine/gui/gbutton.h"
#include "engine/gui/gimage.h"
#include "engine/gui/gtext_field.h"
#include "ui/widgets/btn_icon_small.h"
#include "ui/widgets/widget_test_scene.h"

namespace tessary {
namespace {

using engine::gui_test::Step;
using widget_test::WidgetScene;

std::shared_ptr<UI_WidgetPanelTop> MakeBar(WidgetScene& s) {
  return s.Make<UI_WidgetPanelTop>("PkgCommon", "WidgetPanelTop");
}

std::string Counter(UI_WidgetPanelTop& bar) { return bar.m_BtnShop->Title(); }

TEST(WidgetPanelTop, TheCoinCounterFollowsTheProtocol) {
  WidgetScene s;
  // Brings the balance to exactly 120 whatever the profile starts with. It is done before the bar
  // is made, so Initialize already draws it.
  s.Profile().AddGold(120 - s.Profile().Coin(), "test", true);
  auto bar = MakeBar(s);
  ASSERT_TRUE(bar);
  EXPECT_EQ(Counter(*bar), "120");
  struct Case {
    const char* shown;  // the title before the signal
    bool tween;
    int64_t add;
    const char* after;
  };
  const Case cases[] = {
      {"120", true, 5, "125"},                // a landing counts up
      {"125", true, 5, "130"},
      {"130", false, 0, "120"},               // a bare signal shows the balance
      {"130", true, 0, "120"},                // nothing to add: the balance
      {"130", false, 40, "120"},              // not a count-up step
      {"4294967296", true, 1, "4294967297"},  // beyond 32 bits
      {"12a", true, 5, "120"},                // not a number: the balance
      {"", true, 5, "120"},
  };
  for (const Case& c : cases) {
    // The title is set by hand for every case while the balance stays 120, so a result of 120
    // shows that the bar fell back to the balance.
    bar->m_BtnShop->SetTitle(c.shown);
    s.bus->Fire(UICoinSignal(c.tween, c.add));
    EXPECT_EQ(Counter(*bar), c.after) << c.shown << " + " << c.add;
  }
}

TEST(WidgetPanelTop, LayoutsShowTheirButtonsAndHideCashAndLives) {
  WidgetScene s;
  auto bar = MakeBar(s);
  ASSERT_TRUE(bar);
  struct Case {
    EWidgetTopType type;
    bool ret, set, level, shop;
  };
  const Case cases[] = {
      {EWidgetTopType::EMain, false, true, true, true},   {EWidgetTopType::EGame, true, false, true, true},
      {EWidgetTopType::EShopAndReturn, true, false, false, true}, {EWidgetTopType::EReturn, true, false, false, false},
      {EWidgetTopType::EShop, false, false, false, true}, {EWidgetTopType::ENone, false, false, false, false},
  };
  for (const Case& c : cases) {
    // Turns the lives button on first, so that the layout has something to hide.
    bar->ShowPaypal(true);
    // The first hide of a button plays its transition; the second in a row is at once.
    bar->ShowInitData(c.type);
    // Lets a hide transition from the first call run out before the second call settles the
    // visibility that is checked.
    Step(1.0f);
    bar->ShowInitData(c.type);
    const int n = static_cast<int>(c.type);
    EXPECT_EQ(bar->m_BtnReturn->Visible(), c.ret) << n;
    EXPECT_EQ(bar->m_BtnSet->Visible(), c.set) << n;
    EXPECT_EQ(bar->m_BtnLevelC->Visible(), c.level) << n;
    EXPECT_EQ(bar->m_BtnShop->Visible(), c.shop) << n;
    EXPECT_FALSE(bar->m_BtnPaypal->Visible()) << n;
    EXPECT_FALSE(bar->m_BtnHP->Visible()) << n;
    EXPECT_FALSE(bar->m_BtnFBLogin->Visible()) << n;
    EXPECT_EQ(bar->TopType(), c.type);
  }
}

TEST(WidgetPanelTop, AnIconButtonsFirstHidePlaysItsTransitionAndTheNextIsAtOnce) {
  WidgetScene s;
  auto bar = MakeBar(s);
  ASSERT_TRUE(bar);
  UI_BtnIcon_small* set = bar->m_BtnSet;
  ASSERT_TRUE(set->m_EffToFalse);
  set->BtnVisableToFalse();
  EXPECT_TRUE(set->m_EffToFalse->Playing());
  // The button takes no touches while its hide plays, and gets them back once the two seconds have
  // passed the end of the transition.
  EXPECT_FALSE(set->Touchable());
  Step(2.0f);
  EXPECT_TRUE(set->Touchable());
  set->BtnVisableToTrue();
  // The button has played its hide once, so this one skips the transition and is invisible in the
  // same call.
  set->BtnVisableToFalse();
  EXPECT_FALSE(set->m_EffToFalse->Playing());
  EXPECT_FALSE(set->Visible());
}

TEST(WidgetPanelTop, ALayoutWithTheShopPutsTheBarsOwnShopActionBack) {
  WidgetScene s;
  auto bar = MakeBar(s);
  ASSERT_TRUE(bar);
  int screenShop = 0;
  // Set before the layout on purpose: ShowInitData must replace it. The click then leaves the
  // count at 0 and reaches the scene as a "Shop" signal.
  bar->SetBtnShopCallBack([&] { ++screenShop; }, true);
  bar->ShowInitData(EWidgetTopType::EShop);
  bar->m_BtnShop->FireClick();
  EXPECT_EQ(screenShop, 0);
  EXPECT_THAT(s.screens, testing::ElementsAre("Shop"));

  bool returned = false;
  bar->SetBtnReturnCallback([&] { returned = true; });
  bar->m_BtnReturn->FireClick();
  EXPECT_TRUE(returned);
  EXPECT_TRUE(bar->m_BtnReturn->IsClickBtn);
}

TEST(WidgetPanelTop, TheCashButtonShowsOnlyWhileTheCashFeatureIsOpen) {
  WidgetScene s;
  auto bar = MakeBar(s);
  ASSERT_TRUE(bar);
  // The fake cash module starts closed, so the same call shows the lives but not the cash.
  bar->ShowPaypal(true);
  EXPECT_FALSE(bar->m_BtnPaypal->Visible());
  EXPECT_TRUE(bar->m_BtnHP->Visible());
  s.cash.open = true;
  bar->ShowPaypal(true);
  EXPECT_TRUE(bar->m_BtnPaypal->Visible());
  EXPECT_EQ(bar->m_BtnPaypal->Title(), "$1.05");

  // A refresh while no home screen is up changes nothing; a cash collect leaves the coins.
  bar->ShowInitData(EWidgetTopType::EReturn);
  // The layout is EReturn and the root has no "Main" child, so the handler returns without calling
  // ShowPaypal.
  s.bus->Fire(QoCashRefreshSignal{});
  EXPECT_FALSE(bar->m_BtnPaypal->Visible());
  const std::string coins = Counter(*bar);
  s.bus->Fire(QoCollectSignal{true});
  ASSERT_EQ(s.flight.cash.size(), 1u);
  // Lands the cash by hand. Its callback only plays a sound, so the coin title must stay the same.
  s.flight.cash[0]();
  EXPECT_EQ(Counter(*bar), coins);
}

TEST(WidgetPanelTop, PurchasesFlyTheirCoinsAndEachLandingCountsUp) {
  WidgetScene s;
  auto bar = MakeBar(s);
  ASSERT_TRUE(bar);
  // Counting starts from whatever the title shows, so the test does not depend on the profile's
  // starting gold.
  const int64_t shown = std::stoll(Counter(*bar));
  PurchaseSignal bought;
  bought.ShopConfigData = std::make_shared<ShopConfigData>();
  bought.ShopConfigData->gold = 300;
  s.bus->Fire(bought);
  PurchaseSignal gift;
  gift.GiftInfo = std::make_shared<GiftInfo>();
  gift.GiftInfo->coins = 40;
  s.bus->Fire(gift);
  // With no shop row and no gift the amount stays 0, so only two flights are recorded below.
  s.bus->Fire(PurchaseSignal{});  // neither: nothing
  ASSERT_EQ(s.flight.coins.size(), 2u);
  EXPECT_EQ(s.flight.coins[0].amount, 300);
  EXPECT_EQ(s.flight.coins[1].amount, 40);
  // The flight of 300 lands in two shares, and each adds its part to the title: first 100, then
  // 200 more.
  s.flight.coins[0].land(100);
  s.flight.coins[0].land(200);
  EXPECT_EQ(Counter(*bar), std::to_string(shown + 300));

  // A flight landing after the bar is gone only fires its signal.
  bar->Dispose();
  // The landing callback holds the bus and not the bar, so it can still run. The scene's own
  // subscription records the signal.
  s.flight.coins[1].land(40);
  EXPECT_TRUE(s.coins.back().IsCountUp());
}

TEST(WidgetPanelTop, WithoutAFlightServiceTheCoinsLandAtOnce) {
  // False leaves the ports unbound, so the bar has no flight service and lands the whole 25 inside
  // ShowCoinAnim.
  WidgetScene s(false);
  auto bar = MakeBar(s);
  ASSERT_TRUE(bar);
  const int64_t shown = std::stoll(Counter(*bar));
  bar->ShowCoinAnim({0, 0, 0}, 25);
  EXPECT_EQ(Counter(*bar), std::to_string(shown + 25));
}

TEST(WidgetPanelTop, TheLivesCountdownRestartsOnALifeSpentAndEndsWhenFull) {
  WidgetScene s;
  auto bar = MakeBar(s);
  ASSERT_TRUE(bar);
  // Lives start full, so no recovery time is left and Initialize starts no timer.
  EXPECT_EQ(bar->m_BtnHP->Title(), "Max");
  EXPECT_FALSE(bar->CountdownRunning());

  // The bar is not called directly: spending a life has to reach it through an HPSignal, which
  // redraws the number and starts the countdown.
  ASSERT_TRUE(s.Lives().UseHP());
  EXPECT_TRUE(bar->CountdownRunning());
  EXPECT_EQ(bar->m_BtnHP->m_HP->Text(), std::to_string(s.Lives().HpEntity().Num));
  const std::string first = bar->m_BtnHP->Title();
  EXPECT_EQ(first, TimeHelper::FormatSec2(s.Lives().RecoveryDuration()));
  // Two clocks are involved. The wall clock shortens the recovery time, and the frame step of 1.05
  // seconds carries the one-second timer past its end. Without the first, the timer would write
  // the same title again.
  engine::Wall().Advance(1.0);
  Step(1.05f);
  EXPECT_NE(bar->m_BtnHP->Title(), first);
  EXPECT_EQ(bar->m_BtnHP->Title(), TimeHelper::FormatSec2(s.Lives().RecoveryDuration()));

  // Disposing the bar ends the countdown with it.
  bar->Dispose();
  EXPECT_FALSE(bar->CountdownRunning());
  // Another second passes, in which a timer left alive would call into the disposed bar.
  engine::Wall().Advance(1.0);
  Step(1.05f);
}

TEST(WidgetPanelTop, TheOfferMarkerFollowsTheRunningOffer) {
  WidgetScene s;
  s.limitGift.last = std::make_shared<LimitGiftEntity>();
  // Ends 60 seconds after the scene's fixed clock, so Initialize finds a running offer and shows
  // the marker.
  s.limitGift.last->ExpireTime = widget_test::kNow + 60;
  auto bar = MakeBar(s);
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->m_BtnShop->m_ImgLimitHas->Visible());
  // One second in the past. The marker stays until the per-minute signal makes the bar compare the
  // times again.
  s.limitGift.last->ExpireTime = widget_test::kNow - 1;
  s.bus->Fire(UILimitedPerMinSignal{});
  EXPECT_FALSE(bar->m_BtnShop->m_ImgLimitHas->Visible());
  // The offer is still expired here, yet the marker returns, because this signal's flag is taken
  // as it is.
  s.bus->Fire(UILimitedTipSignal(true, false));
  EXPECT_TRUE(bar->m_BtnShop->m_ImgLimitHas->Visible());
}

}  // namespace
}  // namespace tessary
