/*
 * Runs PurchaseController in a service scene with a scripted store and checks what reaches the
 * profile, the signals and the logging ports. The fixture owns the shop table and the fakes, and
 * Start binds them and builds the scene. A purchase is answered only as frames advance, so each
 * test that buys something steps the scene before checking the outcome. The main test walks a
 * table of cases; the others cover limited offers, a delayed store answer and price texts.
 */
#include "services/purchase_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/signals.h"
#include "services/ad_controller.h"
#include "services/service_ports.h"
#include "services/services_test_support.h"

namespace tessary {
namespace {

using testing_services::ServiceScene;
using testing_services::ServiceTest;

struct FakeEventLog : IEventLog {
  std::vector<std::pair<std::string, std::map<std::string, std::string>>> events;
  void Log(const std::string& name, const std::map<std::string, std::string>& param) override {
    events.emplace_back(name, param);
  }
};

struct FakeTrace : IServiceTrace {
  // One list per kind of record: product ids, props as name/place/count, and coins as the reason
  // followed directly by the amount.
  std::vector<std::string> iap, props, coins;
  std::vector<int64_t> t0e;  // after, before
  void T0S(const std::string&, int32_t, int32_t) override {}
  void T0O(const std::string&, int32_t, int32_t) override {}
  void T0R(const std::string&, int32_t, int32_t, int32_t) override {}
  void T0E(const std::string&, const std::string& txn, int64_t after, int64_t before) override {
    // Every granted purchase has to pass on the store's transaction id; the check sits in the fake
    // so that it covers each test.
    EXPECT_FALSE(txn.empty());
    t0e = {after, before};
  }
  void T0G(const std::string& reason, int32_t, int32_t gold, int64_t, int32_t) override {
    coins.push_back(reason + std::to_string(gold));
  }
  void T03(int32_t) override {}
  void ShowInterstitialEventLog(const std::string&) override {}
  void ShowRewardEventLog(const std::string&) override {}
  void IAPEventLog(const std::string& id) override { iap.push_back(id); }
  void GamePropEventLog(const std::string& name, const std::string& place, int32_t num) override {
    props.push_back(name + "/" + place + "/" + std::to_string(num));
  }
};

struct FakeLimitGift : ILimitGiftPurchase {
  std::vector<int32_t> bought;
  void PurchasingSuc(const ShopConfigData& item) override { bought.push_back(item.id); }
};

// The iosid differs from the androidid on purpose: "coins_100" gets "ios.coins_100", which lets
// the price test prove which of the two is registered.
ShopConfigData Row(int32_t id, std::string product, std::string price, int32_t gold, int32_t shoptype) {
  ShopConfigData row;
  row.id = id;
  row.androidid = std::move(product);
  row.iosid = "ios." + row.androidid;
  row.defaultprice = std::move(price);
  row.gold = gold;
  row.shoptype = shoptype;
  return row;
}

// Holds one row for each kind of grant, plus one that must be skipped. Tests rely on the ids, and
// the offer test also on the position: limit_15 is at index 3.
ShopConfig Table() {
  ShopConfig table;
  table.dataArray.push_back(Row(1, "coins_100", "$0.99", 100, 4));
  ShopConfigData props = Row(2, "props", "$1.99", 0, 3);
  props.prop1 = 1;
  props.prop2 = 2;
  props.prop3 = 3;
  props.prop4 = 2;
  table.dataArray.push_back(props);
  ShopConfigData noads = Row(3, "noads", "$2.99", 0, 2);
  noads.removeads = 1;
  table.dataArray.push_back(noads);
  table.dataArray.push_back(Row(15, "limit_15", "$4.99", 300, 1));
  table.dataArray.push_back(Row(9, "", "$9.99", 900, 4));  // no product id: not sold
  return table;
}

// Keeps the table and the fakes as members because the scene works on these very objects: tests
// change the table after Start and read the fakes after a purchase.
class PurchaseTest : public ServiceTest {
 protected:
  ServiceScene& Start() {
    auto& s = Make([this](engine::Container& c) {
      c.BindInstance(table);
      c.BindInstance<IServiceTrace>(trace);
      c.BindInstance<IEventLog>(events);
      c.BindInstance<ILimitGiftPurchase>(limit);
      c.Bind<ADController>();
      c.Bind<PurchaseController>();
    });
    s.Start();
    shop = s.Get<PurchaseController>();
    return s;
  }
  // An unknown id falls back to the first row, so a mistyped id in a test buys coins_100 instead
  // of failing.
  const ShopConfigData& RowOf(int32_t id) const {
    for (const auto& r : table.dataArray)
      if (r.id == id) return r;
    return table.dataArray.front();
  }

  ShopConfig table = Table();
  FakeTrace trace;
  FakeEventLog events;
  FakeLimitGift limit;
  PurchaseController* shop = nullptr;
};

struct PurchaseCase {
  const char* name;
  int32_t item;  // the row asked for
  // Left as {} the store reports the asked product as bought; a case sets an outcome, another
  // product id or missing prices to depart from that.
  engine::ScriptedStoreSettings store;
  int64_t coins;               // balance after
  std::vector<int32_t> props;  // counts of props 1 to 4 after
  bool removeAds;
  std::optional<std::map<std::string, std::string>> shopEvent;
  std::optional<std::string> signalProduct;
  int32_t signalRow;  // id of the row the signal carries, 0 none
  std::vector<int32_t> limitBought;
};

// Each case asks for one row and compares everything that follows. When row 1 is asked for but the
// store names "props", the props of row 2 are granted, with its price $1.99 in the event. When it
// names "ghost", nothing is granted and no event is written, yet the signal goes out without a
// row.
TEST_F(PurchaseTest, ABoughtProductGrantsTheRowTheStoreNamesAndReportsIt) {
  using engine::PurchaseOutcome;
  const std::vector<PurchaseCase> cases = {
      {"coins", 1, {}, 100, {0, 0, 0, 0}, false,
       std::map<std::string, std::string>{{"currency", "USD"}, {"price", "$0.99"}, {"itemid", "coins_100"}},
       "coins_100", 1, {}},
      {"props", 2, {}, 0, {1, 2, 3, 2}, false,
       std::map<std::string, std::string>{{"currency", "USD"}, {"price", "$1.99"}, {"itemid", "props"}}, "props",
       2, {}},
      {"ad removal", 3, {}, 0, {0, 0, 0, 0}, true,
       std::map<std::string, std::string>{{"currency", "USD"}, {"price", "$2.99"}, {"itemid", "noads"}}, "noads",
       3, {}},
      {"limited pack", 15, {}, 300, {0, 0, 0, 0}, false,
       std::map<std::string, std::string>{{"currency", "USD"}, {"price", "$4.99"}, {"itemid", "limit_15"}},
       "limit_15", 15, {15}},
      {"cancelled", 1, {PurchaseOutcome::Cancelled}, 0, {0, 0, 0, 0}, false, std::nullopt, std::nullopt, 0, {}},
      {"failed", 1, {PurchaseOutcome::Failed}, 0, {0, 0, 0, 0}, false, std::nullopt, std::nullopt, 0, {}},
      {"the store names another product", 1, {PurchaseOutcome::Bought, 0, "props"}, 0, {1, 2, 3, 2}, false,
       std::map<std::string, std::string>{{"currency", "USD"}, {"price", "$1.99"}, {"itemid", "props"}}, "props",
       2, {}},
      {"the store names an unknown product", 1, {PurchaseOutcome::Bought, 0, "ghost"}, 0, {0, 0, 0, 0}, false,
       std::nullopt, "ghost", 0, {}},
      {"no store prices", 1, {PurchaseOutcome::Bought, 0, "", true}, 100, {0, 0, 0, 0}, false,
       std::map<std::string, std::string>{{"currency", ""}, {"price", "$0.99"}, {"itemid", "coins_100"}},
       "coins_100", 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh table and fakes for each case, so counts and balances start from zero and expected
    // values need no running totals.
    table = Table();
    trace = {};
    events = {};
    limit = {};
    auto& s = Start();
    // The store belongs to the scene, so its script can be set only after Start and must be in
    // place before the purchase.
    s.store.Settings() = c.store;
    shop->Purchase(RowOf(c.item));
    // Purchase hides the interstitial at once, before the store has answered, so this holds for
    // cancelled and failed cases as well.
    EXPECT_TRUE(s.Get<ADController>()->HideInst());
    s.Frames(2);
    auto* p = s.profile;
    EXPECT_EQ(p->Coin(), c.coins);
    EXPECT_EQ((std::vector<int32_t>{p->Prop1(), p->Prop2(), p->Prop3(), p->Prop4()}), c.props);
    EXPECT_EQ(p->RemoveADs(), c.removeAds);
    EXPECT_EQ(limit.bought, c.limitBought);
    if (c.shopEvent) {
      ASSERT_EQ(events.events.size(), 1u);
      EXPECT_EQ(events.events[0].first, "shop");
      EXPECT_EQ(events.events[0].second, *c.shopEvent);
      // The balance started at 0, so T0E must report the case's coins as after and 0 as before.
      EXPECT_EQ(trace.t0e, (std::vector<int64_t>{c.coins, 0}));
      // Four records even for the coin pack, since props with a zero count are logged too.
      EXPECT_EQ(trace.props.size(), 4u);
      EXPECT_EQ(s.signals.coinsAtPurchase, c.coins);  // handlers see the grant applied
    } else {
      EXPECT_TRUE(events.events.empty());
      EXPECT_TRUE(trace.props.empty());
    }
    if (c.signalProduct) {
      ASSERT_EQ(s.signals.purchases.size(), 1u);
      EXPECT_EQ(s.signals.purchases[0].ProductID, *c.signalProduct);
      const auto& row = s.signals.purchases[0].ShopConfigData;
      // A missing row is mapped to 0, which no row in the table uses as its id.
      EXPECT_EQ(row ? row->id : 0, c.signalRow);
      EXPECT_FALSE(s.signals.purchases[0].GiftInfo);
    } else {
      EXPECT_TRUE(s.signals.purchases.empty());
    }
    // The controller points into the rows of table, so the scene has to go before the next case
    // assigns a new one.
    scene.reset();
  }
}

// The row is edited after Start and the grant is still 450 rather than the table's 300, which
// shows that the index refers to the live rows. The signal carries the offer and leaves its row
// empty, while the limited pack is still marked bought.
TEST_F(PurchaseTest, AnOfferGrantsTheRowOfItsSkuAndTheSignalCarriesTheOffer) {
  auto& s = Start();
  table.dataArray[3].gold = 450;  // the offer overlay wrote its coins into the row
  GiftInfo offer;
  offer.sku = "limit_15";
  offer.coins = 450;
  shop->PurchaseByGift(offer);
  s.Frame();
  EXPECT_EQ(s.profile->Coin(), 450);
  ASSERT_EQ(s.signals.purchases.size(), 1u);
  ASSERT_TRUE(s.signals.purchases[0].GiftInfo);
  EXPECT_EQ(s.signals.purchases[0].GiftInfo->coins, 450);
  EXPECT_FALSE(s.signals.purchases[0].ShopConfigData);
  EXPECT_EQ(limit.bought, std::vector<int32_t>{15});
}

// The second call replaces the current row with row 2, but the grant follows the product id the
// store reports, so 100 coins arrive and no props. Two frames are still inside the 3 second delay;
// four are past it. The last five frames prove that the answer is not repeated.
TEST_F(PurchaseTest, ASlowStoreAnswersOnceLaterAndRefusesASecondPurchaseMeanwhile) {
  auto& s = Start();
  s.store.Settings().delaySeconds = 3;
  shop->Purchase(RowOf(1));
  shop->Purchase(RowOf(2));  // still open: fails, grants nothing
  s.Frames(2);
  EXPECT_EQ(s.profile->Coin(), 0);
  s.Frames(2);
  EXPECT_EQ(s.profile->Coin(), 100);
  EXPECT_EQ(s.profile->Prop1(), 0);
  s.Frames(5);
  EXPECT_EQ(s.signals.purchases.size(), 1u);
}

// Only the androidid is registered, so the ios id has no price, and the row without a product id
// cannot be found under the empty text.
TEST_F(PurchaseTest, PricesComeFromTheStoreCatalogueOfTheShopRows) {
  auto& s = Start();
  EXPECT_EQ(s.store.Price("coins_100"), std::optional<std::string>("$0.99"));
  EXPECT_EQ(s.store.Price("ios.coins_100"), std::nullopt);
  EXPECT_EQ(shop->GetPriceString(RowOf(2)), "$1.99");
  EXPECT_EQ(shop->Row(""), nullptr);
  s.store.Settings().noPrices = true;
  EXPECT_EQ(shop->GetPriceString(RowOf(3)), "$2.99");  // the row's own text
}

}  // namespace
}  // namespace tessary
