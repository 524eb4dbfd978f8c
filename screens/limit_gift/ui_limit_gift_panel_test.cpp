// The limited gift pack over the shipped "LimitGiftPanel" item. The router routes nothing for
// its key, so the tests open and close it through the screen manager, as a routing of the key
// would.
#include "screens/limit_gift/ui_limit_gift_panel.h"

#include <gtest/gtest.h>

#include "data/time_helper.h"
#include "engine/gui/controller.h"
#include "engine/gui/gbutton.h"
#include "engine/gui/ggroup.h"
#include "engine/gui/glist.h"
#include "engine/gui/gtext_field.h"
#include "screens/screens_test_scene.h"
#include "services/purchase_controller.h"
#include "ui/PkgCommon/UI_BtnClose.h"
#include "ui/PkgCommon/UI_BtnCount.h"
#include "ui/PkgCommon/UI_Btn2_Fixsize.h"
#include "ui/widgets/widget_limit_gift_panel.h"

namespace tessary {
namespace {

using screens_test::Click;
using screens_test::kNow;
using screens_test::ScreenScene;

constexpr const char* kKey = "LimitGiftPanel";

// Builds an offer that ends an hour after kNow. Cost is in cents, so the default 999 shows as
// $9.99, and the default sku has a row in the scene's shop, which the purchase test relies on.
std::shared_ptr<LimitGiftEntity> Offer(int32_t gold, int32_t p1, int32_t p2, int32_t p3, int32_t cost = 999,
                                       std::string sku = "com.tessary.game.mega_pack") {
  auto offer = std::make_shared<LimitGiftEntity>();
  offer->Id = 18;
  offer->PurchaseID = std::move(sku);
  offer->Name = "Mega Pack";
  offer->Badge = "-60%";
  offer->Badge2 = "Best deal";
  offer->Gold = gold;
  offer->Prop1 = p1;
  offer->Prop2 = p2;
  offer->Prop3 = p3;
  offer->Cost = cost;
  offer->ExpireTime = kNow + 3600;
  return offer;
}

// Plays the router's part: signals named kKey go on to the screen manager, and each close among
// them is counted, so a test can tell one close from two. The tokens are declared after the scene
// and so are destroyed before it, which ends the subscriptions while the bus still exists.
class LimitGiftPanelTest : public ::testing::Test {
 protected:
  LimitGiftPanelTest() {
    routing = scene.bus->SubscribeScoped<UISignal>([this](UISignal& s) {
      if (s.Name != kKey) return;
      if (s.eState == EState::EClose) ++closes;
      scene.System().ExcuteUI<UILimitGiftPanel>(s.eState, s.Name, s.data);
    });
    // The pack's own marker request; the offer service fires (false, false) at a purchase.
    tips = scene.bus->SubscribeScoped<UILimitedTipSignal>([this](UILimitedTipSignal& s) {
      if (s.IsForceVisableTip && s.IsPartical) ++tipSignals;
    });
  }
  // Shows the popup through the bus and looks it up in the same call, with no frame in between.
  // The result can be null, so tests that use it assert on it first.
  UILimitGiftPanel* Open(std::shared_ptr<IUIData> offer) {
    scene.Fire(kKey, EState::EShow, std::move(offer));
    return scene.Screen<UILimitGiftPanel>(kKey);
  }
  bool PanelOpen() { return scene.Screen<UILimitGiftPanel>(kKey) != nullptr; }

  ScreenScene scene;
  engine::ScopedSignalToken routing, tips;
  int closes = 0;
  int tipSignals = 0;
};

TEST_F(LimitGiftPanelTest, ShowsTheOffersAmountsPriceAndBadges) {
  struct Case {
    int32_t gold, p1, p2, p3, cost;
    std::vector<std::string> listed;  // the count buttons in the list, in order
    float scale;
    int icon;
    const char* price;
  };
  // One kind of item alone is drawn at 1.5, two or more at 1.0; the second row has gold and one
  // prop, hence 1.0. Icon 1 is expected only for the gold-only offer: the last row also holds a
  // single item, but a prop, and stays at 0. Whole dollars drop their decimals: 500 gives "$5",
  // 499 gives "$4.99".
  const Case cases[] = {
      {500, 0, 0, 0, 500, {"LabGold"}, 1.5f, 1, "$5"},
      {200, 0, 2, 0, 499, {"LabGold", "LabProp2"}, 1.0f, 0, "$4.99"},
      {5000, 10, 10, 10, 999, {"LabGold", "LabProp1", "LabProp2", "LabProp3"}, 1.0f, 0, "$9.99"},
      {0, 0, 0, 3, 199, {"LabProp3"}, 1.5f, 0, "$1.99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    UILimitGiftPanel* panel = Open(Offer(c.gold, c.p1, c.p2, c.p3, c.cost));
    ASSERT_NE(panel, nullptr);
    UI_WidgetLimitGiftPanel& content = *panel->m_Content;
    std::vector<std::string> listed;
    // Reads the list's real children, so an item with amount zero must be missing from the list
    // and not merely invisible. Its button still exists through the m_Lab pointers, which is why
    // the checks below can read a zero title.
    for (int i = 0; i < content.m_PropList->NumChildren(); ++i) listed.push_back(content.m_PropList->GetChildAt(i)->Name());
    EXPECT_EQ(listed, c.listed);
    EXPECT_FLOAT_EQ(content.m_PropList->ScaleX(), c.scale);
    EXPECT_EQ(content.m_CIcon->SelectedIndex(), c.icon);
    EXPECT_EQ(content.m_BtnCollect->Title(), c.price);
    EXPECT_EQ(content.m_LabGold->Title(), std::to_string(c.gold));
    EXPECT_EQ(content.m_LabGold->Visible(), c.gold > 0);
    EXPECT_EQ(content.m_LabProp1->Visible(), c.p1 > 0);
    EXPECT_EQ(content.m_TxtTitle->Text(), "Mega Pack");
    EXPECT_EQ(content.m_TxtDiscount->Text(), "-60%\nBest deal");
    EXPECT_TRUE(content.m_DiscountGroup->Visible());
    EXPECT_NE(content.m_TxtTime->DisplayText().find("59m"), std::string::npos)
        << content.m_TxtTime->DisplayText();
    Click(content.m_BtnClose);
    // Gives the exit time to end. The next case opens the same key, so this popup must be gone
    // first.
    scene.Frame(0.3f);
    EXPECT_FALSE(PanelOpen());
  }
  // Four cases, so one close and one marker request for each.
  EXPECT_EQ(closes, 4);
  EXPECT_EQ(tipSignals, 4);
}

// The name mixes three kinds of markup, and all of it must reach the screen as typed.
TEST_F(LimitGiftPanelTest, OfferTextsArePlainAndEmptyBadgesHideTheirGroup) {
  auto offer = Offer(100, 0, 0, 0);
  offer->Name = "[b]Big[/b] {value=5} <i>deal</i>";
  offer->Badge = "";
  offer->Badge2 = "";
  UILimitGiftPanel* panel = Open(offer);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->m_Content->m_TxtTitle->DisplayText(), offer->Name);
  // The two badges are joined by a line break, so two empty ones still leave "\n". The text is
  // therefore not empty, and the group has to be hidden by looking at the badges themselves.
  EXPECT_EQ(panel->m_Content->m_TxtDiscount->DisplayText(), "\n");
  EXPECT_FALSE(panel->m_Content->m_DiscountGroup->Visible());
}

TEST_F(LimitGiftPanelTest, TheCountdownTicksAndTheExpiryClosesOnce) {
  auto offer = Offer(500, 0, 0, 0);
  offer->ExpireTime = kNow + 3;
  UILimitGiftPanel* panel = Open(offer);
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(panel->m_Content->m_TxtTime->DisplayText().find(TimeHelper::FormatSec(3)), std::string::npos);
  scene.Frame(1.0f);  // the offer service ticks every second
  EXPECT_NE(panel->m_Content->m_TxtTime->DisplayText().find(TimeHelper::FormatSec(2)), std::string::npos);
  // 1.0 and 2.5 seconds make 3.5, past the offer's 3, with half a second left for the exit.
  scene.Frame(2.5f);
  EXPECT_FALSE(PanelOpen());
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(tipSignals, 1);
  // One false and one true in the whole life of the popup: further ticks after the expiry must not
  // add to them.
  EXPECT_EQ(scene.locks, (std::vector<bool>{false, true}));
}

TEST_F(LimitGiftPanelTest, AnOfferPastItsEndClosesAtOnce) {
  auto offer = Offer(500, 0, 0, 0);
  // An end equal to the current time leaves zero seconds and already counts as expired.
  offer->ExpireTime = kNow;
  Open(offer);
  scene.Frame(0.3f);
  EXPECT_FALSE(PanelOpen());
  EXPECT_EQ(closes, 1);
}

TEST_F(LimitGiftPanelTest, ThePriceButtonBuysTheOffersRowAndAnyPurchaseCloses) {
  UILimitGiftPanel* panel = Open(Offer(5000, 10, 10, 10));
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->ShopConfig(), nullptr);
  // Read before the click, so the check below measures only what this purchase adds.
  const int64_t coins = scene.profile->Coin();
  Click(panel->m_Content->m_BtnCollect);
  scene.Frame(0.3f);
  ASSERT_EQ(scene.purchases.size(), 1u);
  EXPECT_EQ(scene.purchases[0].ProductID, "com.tessary.game.mega_pack");
  EXPECT_EQ(scene.profile->Coin() - coins, 5000);
  EXPECT_FALSE(PanelOpen());

  // Another item bought while the pack is up closes it too.
  Open(Offer(500, 0, 0, 0));
  // Bought straight from the controller and not through the popup's button, so only the purchase
  // signal can close the popup.
  scene.container.Resolve<PurchaseController>()->Purchase(*scene.Row(6));
  scene.Frame(0.3f);
  EXPECT_FALSE(PanelOpen());
  EXPECT_EQ(closes, 2);
}

TEST_F(LimitGiftPanelTest, AnOfferWithoutAShopRowBuysNothing) {
  // The product has no shop row, so ShopConfig() stays null and the click has nothing to buy.
  UILimitGiftPanel* panel = Open(Offer(500, 0, 0, 0, 999, "com.tessary.game.unknown"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->ShopConfig(), nullptr);
  Click(panel->m_Content->m_BtnCollect);
  // Longer than the 0.3 seconds in which the other tests see the popup close, so a wrongly started
  // exit would show.
  scene.Frame(0.5f);
  EXPECT_TRUE(scene.purchases.empty());
  EXPECT_TRUE(PanelOpen());
}

TEST_F(LimitGiftPanelTest, DataThatIsNoOfferClosesThePopup) {
  // A plain IUIData is not a LimitGiftEntity; the popup must still leave through the normal close,
  // once.
  Open(std::make_shared<IUIData>());
  scene.Frame(0.3f);
  EXPECT_FALSE(PanelOpen());
  EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace tessary
