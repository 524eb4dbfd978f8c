/*
 * Checks the shop cells in a test scene that stands in for the store and the offer source. A test
 * makes a cell, gives it a row or an offer with Init, calls Show, then reads the view's parts or
 * clicks the cell and looks at the recorded purchases. Several tests fill the same cell again, so
 * Init and Show are also checked over earlier content. The offer test depends on the order of its
 * steps, because each clock advance adds to the last.
 */
#include "ui/widgets/shop_cells.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/time_helper.h"
#include "engine/gui/controller.h"
#include "engine/gui/gbutton.h"
#include "engine/gui/ggroup.h"
#include "engine/gui/glabel.h"
#include "engine/gui/glist.h"
#include "engine/gui/gloader.h"
#include "engine/gui/gtext_field.h"
#include "ui/ui_controller.h"
#include "ui/widgets/widget_test_scene.h"

namespace tessary {
namespace {

using testing::ElementsAre;
using widget_test::Click;
using widget_test::WidgetScene;

// Builds a row whose name and product ID follow from the ID: 4 gives "pack4" and "sku4". The
// default price is 1.99 throughout, which the scene's store shows with a dollar sign.
ShopConfigData Row(int32_t id, int32_t gold, int32_t p1, int32_t p2, int32_t p3, std::string discount) {
  ShopConfigData row;
  row.id = id;
  row.name = "pack" + std::to_string(id);
  row.gold = gold;
  row.prop1 = p1;
  row.prop2 = p2;
  row.prop3 = p3;
  row.discount = std::move(discount);
  row.defaultprice = "1.99";
  row.androidid = "sku" + std::to_string(id);
  return row;
}

TEST(ShopCells, AGiftPackShowsItsContentsAndHidesWhatItLacks) {
  WidgetScene s;
  auto cell = s.Make<UI_WidgetCommonGift>("PkgShop", "WidgetCommonGift");
  ASSERT_TRUE(cell);
  struct Case {
    ShopConfigData row;
    bool p1, p2, p3, badge;
  };
  // The flags after the row tell whether each prop button and the badge group show. Row 4 has
  // counts 2, 0 and 3, so the middle button is hidden.
  const Case cases[] = {
      {Row(4, 500, 2, 0, 3, "-20%"), true, false, true, true},
      {Row(5, 1200, 0, 0, 0, "None"), false, false, false, false},
      {Row(3, 80, 1, 1, 1, "HOT"), true, true, true, true},
  };
  for (const Case& c : cases) {
    // Each case starts with the group visible, so the result does not come from the case before.
    cell->m_GroupSellInfo->SetVisible(true);
    cell->Init(c.row);
    cell->Show();
    const int id = c.row.Id();
    EXPECT_EQ(cell->m_PackageTitle->Text(), c.row.Name()) << id;
    EXPECT_EQ(cell->m_LabGoldInfo->Text(), std::to_string(c.row.Gold())) << id;
    EXPECT_EQ(cell->m_BtnLimit->Text(), "$1.99") << id;
    EXPECT_EQ(cell->props.prop[0]->Visible(), c.p1) << id;
    EXPECT_EQ(cell->props.prop[1]->Visible(), c.p2) << id;
    EXPECT_EQ(cell->props.prop[2]->Visible(), c.p3) << id;
    EXPECT_EQ(cell->props.prop[1]->Text(), std::to_string(c.row.Prop2())) << id;
    EXPECT_EQ(cell->m_PackageIcon->SelectedIndex(), id - 3) << id;
    EXPECT_EQ(cell->m_GroupSellInfo->Visible(), c.badge) << id;
    if (c.badge) {
      EXPECT_EQ(cell->m_Txt_OtherInfo->Text(), c.row.Discount());
    }
  }
  // The list closes the gap of a hidden prop button.
  cell->Init(Row(4, 500, 2, 0, 3, "None"));
  cell->Show();
  cell->m_ListProp->UpdateLayout();
  // Prop2 is 0 here; with its button folded away, Prop3's button takes the same x.
  EXPECT_FLOAT_EQ(cell->props.prop[2]->X(), cell->props.prop[1]->X());

  // A page out of range is logged and left.
  const int before = cell->m_PackageIcon->SelectedIndex();
  // 99 - 3 asks for page 96.
  cell->Init(Row(99, 1, 0, 0, 0, "None"));
  cell->Show();
  EXPECT_EQ(cell->m_PackageIcon->SelectedIndex(), before);

  Click(cell.get());
  // The cell was filled with other rows before; the click buys the row of the last Init.
  EXPECT_THAT(s.purchase.bought, ElementsAre(99));
}

TEST(ShopCells, TheCoinItemAndTheAdRemovalShowTheirPrices) {
  WidgetScene s;
  auto sub = s.Make<UI_WidgetSub>("PkgShop", "WidgetSub");
  auto ads = s.Make<UI_WidgetAds>("PkgShop", "WidgetAds");
  ASSERT_TRUE(sub && ads);
  sub->Init(Row(7, 2500, 0, 0, 0, "None"));
  sub->Show();
  EXPECT_EQ(sub->m_LabGoldInfo->Text(), "2500");
  EXPECT_EQ(sub->m_BtnBuff->Text(), "$1.99");
  // "None" becomes an empty text here, where the gift pack hides its group.
  EXPECT_EQ(sub->m_Discount->Text(), "");
  sub->Init(Row(7, 2500, 0, 0, 0, "+50%"));
  sub->Show();
  EXPECT_EQ(sub->m_Discount->Text(), "+50%");
  ads->Init(Row(2, 0, 0, 0, 0, "None"));
  ads->Show();
  EXPECT_EQ(ads->m_BtnADS->Text(), "$1.99");
  Click(ads.get());
  Click(sub.get());
  EXPECT_THAT(s.purchase.bought, ElementsAre(2, 7));
}

TEST(ShopCells, WithoutAStoreTheDefaultPriceShowsAndBuyingDoesNothing) {
  // The false argument leaves the cells without a store, so the price comes from the row.
  WidgetScene s(false);
  auto sub = s.Make<UI_WidgetSub>("PkgShop", "WidgetSub");
  ASSERT_TRUE(sub);
  sub->Init(Row(7, 2500, 0, 0, 0, "None"));
  sub->Show();
  EXPECT_EQ(sub->m_BtnBuff->Text(), "1.99");
  Click(sub.get());
  EXPECT_TRUE(s.purchase.bought.empty());
}

TEST(ShopCells, AnOfferShowsItsOwnGoldBadgesAndCountdown) {
  WidgetScene s;
  s.limitGift.rows.push_back(std::make_shared<ShopConfigData>(Row(15, 900, 0, 0, 0, "None")));
  s.limitGift.rows.push_back(std::make_shared<ShopConfigData>(Row(16, 900, 0, 2, 1, "None")));
  auto cell = s.Make<UI_WidgetLimitGift>("PkgShop", "WidgetLimitGift");
  ASSERT_TRUE(cell);
  LimitGiftEntity offer;
  offer.PurchaseID = "sku15";
  offer.Gold = 0;
  // This is 3661 seconds ahead, so advancing by 61 leaves exactly 3600.
  offer.ExpireTime = widget_test::kNow + 3600 + 61;
  cell->Init(offer);
  cell->Show();
  EXPECT_FALSE(cell->m_LabGoldInfo->Visible());  // the offer's gold, not the row's
  EXPECT_EQ(cell->m_CIcon->SelectedIndex(), 1);   // no props
  EXPECT_FALSE(cell->m_GroupSellInfo->Visible());
  EXPECT_EQ(cell->m_PackageLoader->Url(), UIController::GetLimitGiftIconUrl(1));
  EXPECT_EQ(cell->m_TxtLimitTime->DisplayText().find(TimeHelper::FormatSec(3661)) != std::string::npos, true)
      << cell->m_TxtLimitTime->DisplayText();

  engine::Wall().Advance(61);
  s.bus->Fire(UILimitedPerMinSignal{});
  EXPECT_NE(cell->m_TxtLimitTime->DisplayText().find(TimeHelper::FormatSec(3600)), std::string::npos);
  // With 3600 seconds left, this puts the clock 400 past the expiry.
  engine::Wall().Advance(4000);  // expired: the last text stays
  s.bus->Fire(UILimitedPerMinSignal{});
  EXPECT_NE(cell->m_TxtLimitTime->DisplayText().find(TimeHelper::FormatSec(3600)), std::string::npos);

  offer.PurchaseID = "sku16";
  offer.Gold = 300;
  offer.Badge = "BEST";
  // The same cell takes a second offer; gold label, icon page and badge group all have to change
  // from the first one.
  cell->Init(offer);
  cell->Show();
  EXPECT_TRUE(cell->m_LabGoldInfo->Visible());
  EXPECT_EQ(cell->m_LabGoldInfo->Text(), "300");
  EXPECT_EQ(cell->m_CIcon->SelectedIndex(), 0);
  EXPECT_TRUE(cell->m_GroupSellInfo->Visible());
  EXPECT_EQ(cell->m_Txt_OtherInfo->Text(), "BEST\n");
  // Prop2 (hint) is the list's third button, Prop3 (spyglass) its second.
  EXPECT_EQ(cell->props.prop[1], cell->m_ListProp->GetChildAt(2));
  EXPECT_EQ(cell->props.prop[1]->Text(), "2");

  std::vector<std::string> order;
  // The action must receive the clicked cell itself. The purchase checked below is row 16, found
  // through "sku16".
  cell->SetOnBuyAction([&](engine::GObject* c) { order.push_back(c == cell.get() ? "action" : "other"); });
  Click(cell.get());
  EXPECT_THAT(order, ElementsAre("action"));
  EXPECT_THAT(s.purchase.bought, ElementsAre(16));

  cell->Dispose();
  // The signal comes after Dispose; the test only has to get through this line without touching
  // the cell.
  s.bus->Fire(UILimitedPerMinSignal{});
}

TEST(ShopCells, AnOfferWhoseProductIsNoShopRowStaysEmptyAndBuysNothing) {
  WidgetScene s;
  auto cell = s.Make<UI_WidgetLimitGift>("PkgShop", "WidgetLimitGift");
  ASSERT_TRUE(cell);
  // Kept from before Init to show that Show, finding no row, leaves the title alone even though
  // the offer has a Name.
  const std::string title = cell->m_PackageTitle->Text();
  LimitGiftEntity offer;
  offer.PurchaseID = "unknown";
  offer.Name = "Lost";
  cell->Init(offer);
  cell->Show();
  EXPECT_EQ(cell->m_PackageTitle->Text(), title);
  int actions = 0;
  cell->SetOnBuyAction([&](engine::GObject*) { ++actions; });
  Click(cell.get());
  EXPECT_EQ(actions, 1);
  EXPECT_TRUE(s.purchase.bought.empty());
}

}  // namespace
}  // namespace tessary
