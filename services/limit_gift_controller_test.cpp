/*
 * Runs the gift offers through a real game scene. Launch builds a scene over the fixture's
 * databases, the scripted source hands out replies, and the tests read the result from the shop
 * rows, the stored documents and the signals gathered in screens, ticks and tips. The databases
 * outlive a scene, so a test stores its offers first and launches afterwards to have them read at
 * initialization. Wall time is pinned at kLaunch and frame time moves by explicit steps, so stored
 * times and tick counts can be compared exactly.
 */
#include "services/limit_gift_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/signals.h"
#include "data/word_controller.h"
#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/di/signal_bus.h"
#include "engine/routine/routine_scheduler.h"
#include "services/gifts_test_support.h"

namespace tessary {
namespace {

using testing_gifts::Databases;
using testing_gifts::FakePurchase;
using testing_gifts::GiftScene;
using testing_gifts::kLaunch;
using testing_gifts::ScriptedOffers;

// The price "$9.99" and discount "None" differ from what the offers below write, so a row that was
// laid over can be told from an untouched one.
ShopConfigData Row(int32_t id, std::string product) {
  ShopConfigData row;
  row.id = id;
  row.name = "row " + std::to_string(id);
  row.androidid = std::move(product);
  row.defaultprice = "$9.99";
  row.discount = "None";
  return row;
}

// Ids 1 and 2 sit at index id - 1, while 15 and 18 sit at indexes 2 and 3 and can only be found by
// searching. Ids 16 and 17 have no row.
ShopConfig Shop() {
  ShopConfig shop;
  shop.dataArray = {Row(1, "gift.cute"), Row(2, "coins.small"), Row(15, "gift.shuffle"), Row(18, "gift.mega")};
  return shop;
}

// Gold follows the id, so offer 15 gives 1500 and a row shows which offer was laid over it. The
// cost of 299 reads "$2.99" on the row.
LimitGiftEntity Offer(int32_t id, std::string product, int64_t requestTime, bool bought = false) {
  LimitGiftEntity offer;
  offer.Id = id;
  offer.PurchaseID = std::move(product);
  offer.RequestTime = requestTime;
  offer.BuyStatus = bought;
  offer.Gold = 100 * id;
  offer.Cost = 299;
  offer.Name = "stored " + std::to_string(id);
  return offer;
}

// The three prop counts differ (shuffle 1, get_start 2, lightning 3), so a mix-up between prop
// fields shows in the results.
constexpr const char* kReply =
    R"({"badge":"50%","badge2":"OFF","coins":500,"shuffle":1,"get_start":2,"lightning":3,"cost":199,)"
    R"("description":"Cute pack","duration":3600,"sku":"gift.cute","cd_seconds":600,"min_level":4})";

class LimitGiftControllerTest : public ::testing::Test {
 protected:
  // The scheduler and both clocks are shared by the whole process, so whatever an earlier test
  // left is cleared. SetFixed takes milliseconds, while kLaunch and the stored times are seconds.
  void SetUp() override {
    engine::Routines().Clear();
    engine::Time().Reset();
    engine::Wall().SetFixed(kLaunch * 1000);
  }
  // The scene goes first, so the controller's countdown is stopped before the scheduler is
  // emptied.
  void TearDown() override {
    scene.reset();
    engine::Routines().Clear();
    engine::Time().Reset();
    engine::Wall().UseRealTime();
  }

  void Store(const LimitGiftEntity& offer) { dbs.save->GetCollection<LimitGiftEntity>().Upsert(offer); }
  std::vector<LimitGiftEntity> Stored() { return dbs.save->GetCollection<LimitGiftEntity>().FindAll(); }

  // A scene with the scripted offer source, or the level-content service's (never offers).
  LimitGiftController& Launch(bool scripted = true) {
    // Without this reset the old scene would stay alive while the new one is being built, and two
    // controllers would share the databases.
    scene.reset();
    scene = std::make_unique<GiftScene>(
        dbs,
        [&](engine::Container& c) {
          if (scripted) c.BindInstance<ILimitGiftSource>(offers);
          else c.Bind<WordController>();
          c.BindInstance<IShopPurchase>(purchase);
          c.Bind<LimitGiftController>().As<ILimitGiftOffers>();
          // The subscriptions are made before the controller initializes; otherwise the
          // countdown's first signal, fired inside Initialize, would be missed.
          auto* bus = c.Resolve<engine::SignalBus>();
          bus->Subscribe<UISignal>([this](UISignal& s) { screens.push_back(s); });
          bus->Subscribe<UILimitedPerMinSignal>([this] { ++ticks; });
          bus->Subscribe<UILimitedTipSignal>([this] { ++tips; });
        },
        Shop());
    return *scene->container.Resolve<LimitGiftController>();
  }
  void Fire(PurchaseSignal signal) { scene->container.Resolve<engine::SignalBus>()->Fire(signal); }
  static PurchaseSignal Bought(const std::string& product) {
    PurchaseSignal signal;
    signal.ProductID = product;
    // Row id 0 matches no stored offer, so the purchase has to be matched by its product id.
    signal.ShopConfigData = std::make_shared<ShopConfigData>(Row(0, product));
    return signal;
  }

  Databases dbs;
  ScriptedOffers offers;
  FakePurchase purchase;
  std::vector<UISignal> screens;
  int ticks = 0;
  int tips = 0;
  // Declared last so that it is destroyed first: the scene uses the databases, offers and purchase
  // above, and its subscriptions write to the vectors and counters.
  std::unique_ptr<GiftScene> scene;
};

TEST_F(LimitGiftControllerTest, TheRequestDescribesThePlayer) {
  dbs.StoreProfile(7, 9, 1234);
  LimitGiftController& gifts = Launch();
  scene->profile->AddProp1(1);
  scene->profile->AddProp2(2);
  scene->profile->AddProp3(3);
  scene->profile->AddProp4(4);
  EXPECT_EQ(gifts.RequestGiftInfo("use_prop", 7, "lightning"), nullptr);
  EXPECT_EQ(gifts.RequestGiftInfo("in_game", 7, ""), nullptr);
  ASSERT_EQ(offers.messages.size(), 2u);
  // Compared as text, so the order of the keys counts too. Prop n was given n pieces, which shows
  // that prop 1 is sent as shuffle, 2 as lightning, 3 as get_start and 4 as parrot. The props
  // travel as JSON text inside a string, hence the escaped quotes.
  EXPECT_EQ(offers.messages[0].dump(),
            R"({"behavior":"use_prop","current_coins":1234,)"
            R"("current_props":"{\"parrot\":4,\"get_start\":3,\"shuffle\":1,\"lightning\":2}",)"
            R"("level_id":7,"used_prop":"lightning"})");
  // An empty prop id leaves the key out instead of sending an empty text.
  EXPECT_FALSE(offers.messages[1].contains("used_prop"));
}

TEST_F(LimitGiftControllerTest, TheBoardAsksThroughItsPortAndAComebackAsksToResume) {
  dbs.StoreProfile(6, 6);
  LimitGiftController& gifts = Launch();
  auto* port = scene->container.TryResolve<ILimitGiftOffers>();
  // The cast matters because the controller has several bases, and the port points at one of them.
  ASSERT_EQ(port, static_cast<ILimitGiftOffers*>(&gifts));
  offers.replies = {kReply};
  auto info = port->RequestGiftInfo("level_pass", 6, "");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->sku, "gift.cute");
  port->OnPause();
  port->OnFocus();
  // One message from the direct request and one from OnFocus; OnPause sends nothing. OnFocus takes
  // no level, so the 6 below comes from the stored profile.
  ASSERT_EQ(offers.messages.size(), 2u);
  EXPECT_EQ(offers.messages[1]["behavior"], "resume");
  EXPECT_EQ(offers.messages[1]["level_id"], 6);
}

TEST_F(LimitGiftControllerTest, WithTheBuiltInSourceNoOfferIsMadeAndStoredOffersStay) {
  Store(Offer(15, "gift.shuffle", kLaunch - 50));
  LimitGiftController& gifts = Launch(/*scripted=*/false);
  for (const char* behavior : {"open", "level_start", "level_pass", "level_checkout", "in_game", "resume"}) {
    EXPECT_EQ(gifts.RequestGiftInfo(behavior, 3, ""), nullptr) << behavior;
  }
  // A request that brings no offer neither adds, removes nor replaces stored documents.
  EXPECT_EQ(Stored().size(), 1u);
  ASSERT_NE(gifts.LastGift(), nullptr);
  EXPECT_EQ(gifts.LastGift()->PurchaseID, "gift.shuffle");
  EXPECT_TRUE(screens.empty());
}

TEST_F(LimitGiftControllerTest, AReplyIsLaidOverItsShopRowStoredAndAnnounced) {
  LimitGiftController& gifts = Launch();
  offers.replies = {kReply};
  auto info = gifts.RequestGiftInfo("open", 5, "");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->coins, 500);

  const ShopConfigData& row = scene->shop.dataArray[0];  // the table's own row
  EXPECT_EQ(gifts.GetShopConfigData("gift.cute"), &row);
  EXPECT_EQ(row.gold, 500);
  EXPECT_EQ(row.prop1, 1);
  // lightning goes to prop2 and get_start to prop3, not in the order in which the reply lists
  // them.
  EXPECT_EQ(row.prop2, 3);
  EXPECT_EQ(row.prop3, 2);
  EXPECT_EQ(row.name, "Cute pack");
  EXPECT_EQ(row.discount, "50%OFF");
  EXPECT_EQ(row.defaultprice, "$1.99");

  auto stored = Stored();
  ASSERT_EQ(stored.size(), 1u);
  const LimitGiftEntity& offer = stored[0];
  // The document takes the id of the shop row, so a later offer of the same product replaces it
  // instead of adding a second one.
  EXPECT_EQ(offer.Id, 1);
  EXPECT_EQ(offer.PurchaseID, "gift.cute");
  EXPECT_EQ(offer.Gold, 500);
  EXPECT_EQ(offer.Prop1, 1);
  EXPECT_EQ(offer.Prop2, 3);
  EXPECT_EQ(offer.Prop3, 2);
  EXPECT_EQ(offer.Badge, "50%");
  EXPECT_EQ(offer.Badge2, "OFF");
  // The reply gives a duration; what is stored is the moment it ends, counted from the time of the
  // request.
  EXPECT_EQ(offer.ExpireTime, kLaunch + 3600);
  EXPECT_EQ(offer.ShowInterval, 600);
  EXPECT_EQ(offer.Cost, 199);
  EXPECT_EQ(offer.MinLevel, 4);
  EXPECT_EQ(offer.RequestTime, kLaunch);
  EXPECT_FALSE(offer.BuyStatus);
  ASSERT_NE(gifts.LastGift(), nullptr);
  EXPECT_EQ(gifts.LastGift()->PurchaseID, "gift.cute");
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(screens[0].Name, "LimitGiftPanel");
  EXPECT_EQ(screens[0].data, gifts.LastGift());

  // Bought, then offered again: the same document, not bought any more.
  Fire(Bought("gift.cute"));
  EXPECT_TRUE(Stored()[0].BuyStatus);
  // Advance counts in seconds, unlike SetFixed: the new request time is kLaunch + 10.
  engine::Wall().Advance(10);
  offers.replies = {kReply};
  ASSERT_NE(gifts.RequestGiftInfo("open", 5, ""), nullptr);
  stored = Stored();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_FALSE(stored[0].BuyStatus);
  EXPECT_EQ(stored[0].RequestTime, kLaunch + 10);
}

TEST_F(LimitGiftControllerTest, RepliesThatCannotBeReadOrCarryNegativeValuesAreRefused) {
  struct Case {
    std::string name, reply;
    bool refused;  // logged, none returned
  };
  // Swaps one field of the valid reply, so each case fails for that field alone. The value is
  // parsed as JSON: -500 becomes a number, while a text needs its own quotes.
  auto with = [](const std::string& key, const std::string& value) {
    auto json = nlohmann::json::parse(kReply);
    json[key] = nlohmann::json::parse(value);
    return json.dump();
  };
  const std::vector<Case> cases = {
      {"not JSON", "<html>busy</html>", true},
      {"not an object", "[1,2]", true},
      {"a text where a number goes", with("coins", R"("many")"), true},
      {"negative coins", with("coins", "-500"), true},
      {"negative props", with("lightning", "-1"), true},
      {"negative cost", with("cost", "-199"), true},
      {"negative duration", with("duration", "-60"), true},
      {"negative interval", with("cd_seconds", "-1"), true},
      {"negative level", with("min_level", "-3"), true},
      {"a sku without a shop row", with("sku", R"("gift.unknown")"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LimitGiftController& gifts = Launch();
    screens.clear();
    offers.replies = {c.reply};
    engine::LogCapture log;
    auto info = gifts.RequestGiftInfo("open", 5, "");
    // A sku without a shop row is not a refusal: the reply is still returned and no error is
    // logged, yet nothing is stored or announced, as the checks below show for every case.
    EXPECT_EQ(info == nullptr, c.refused);
    EXPECT_EQ(log.Contains(engine::LogChannel::Error, "no offer"), c.refused);
    EXPECT_TRUE(Stored().empty());
    EXPECT_TRUE(screens.empty());
    EXPECT_EQ(scene->shop.dataArray[0], Row(1, "gift.cute"));
    EXPECT_EQ(gifts.LastGift(), nullptr);
  }
}

TEST_F(LimitGiftControllerTest, StoredOffersAreLaidOverTheirRowsAndTheNewestUnboughtIsLastGift) {
  struct Case {
    std::string name;
    std::vector<LimitGiftEntity> stored;
    std::string lastGift;  // "" for none
  };
  const std::vector<Case> cases = {
      {"newest wins", {Offer(1, "gift.cute", 100), Offer(15, "gift.shuffle", 300), Offer(18, "gift.mega", 200)},
       "gift.shuffle"},
      {"a tie keeps the first met", {Offer(1, "gift.cute", 300), Offer(15, "gift.shuffle", 300)}, "gift.cute"},
      {"bought ones are skipped", {Offer(1, "gift.cute", 100), Offer(15, "gift.shuffle", 300, true)}, "gift.cute"},
      {"all bought: none", {Offer(1, "gift.cute", 100, true), Offer(15, "gift.shuffle", 300, true)}, ""},
      {"no product id: skipped", {Offer(2, "", 900)}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene.reset();
    // The databases are shared by all cases, so the previous case's offers must go, and only after
    // the scene that read them.
    dbs.save->DropCollection(LimitGiftEntity::kCollection);
    for (const auto& offer : c.stored) Store(offer);
    LimitGiftController& gifts = Launch();
    EXPECT_EQ(gifts.LastGift() ? gifts.LastGift()->PurchaseID : "", c.lastGift);
    for (const auto& offer : c.stored) {
      if (offer.PurchaseID.empty()) continue;
      // Bought offers are checked here as well: buying takes an offer out of the choice of
      // LastGift, but its values still lie over the row.
      const ShopConfigData* row = gifts.GetShopConfigData(offer.PurchaseID);
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->gold, offer.Gold);
      EXPECT_EQ(row->name, offer.Name);
      EXPECT_EQ(row->defaultprice, "$2.99");
    }
  }
}

TEST_F(LimitGiftControllerTest, APurchaseMarksItsOfferBoughtAndLastGiftMovesOnOrBecomesNone) {
  Store(Offer(1, "gift.cute", 100));
  Store(Offer(15, "gift.shuffle", 300));
  LimitGiftController& gifts = Launch();
  // Moves the clock off kLaunch so that the time written by the purchase can be recognised.
  engine::Wall().Advance(42);

  Fire(PurchaseSignal{});  // no shop item: nothing
  EXPECT_EQ(tips, 0);
  Fire(Bought("gift.shuffle"));
  EXPECT_EQ(tips, 1);
  ASSERT_NE(gifts.LastGift(), nullptr);
  EXPECT_EQ(gifts.LastGift()->PurchaseID, "gift.cute");
  auto shuffle = dbs.save->GetCollection<LimitGiftEntity>().FindById(15);
  ASSERT_TRUE(shuffle);
  EXPECT_TRUE(shuffle->BuyStatus);
  // The purchase overwrites the expiry with the moment of buying, kLaunch + 42.
  EXPECT_EQ(shuffle->ExpireTime, kLaunch + 42);

  Fire(Bought("gift.cute"));
  EXPECT_EQ(gifts.LastGift(), nullptr);
  Fire(Bought("coins.small"));  // not an offer: only the tip
  // The tip follows each purchase that carries a shop item, offer or not: shuffle, cute and
  // coins.small make 3, and the empty signal adds none.
  EXPECT_EQ(tips, 3);
}

TEST_F(LimitGiftControllerTest, TheCountdownTicksEverySecondFromInitialisationUntilDispose) {
  Launch();
  EXPECT_EQ(ticks, 1);
  auto frames = [](int n) {
    for (int i = 0; i < n; ++i) {
      engine::Time().Advance(0.25f);
      engine::Routines().StepFrame();
    }
  };
  // 12 frames of 0.25 s are 3 s, so three ticks join the one from Launch. A quarter is exact in
  // binary, so no rounding can shift a tick to another frame.
  frames(12);
  EXPECT_EQ(ticks, 4);
  scene->container.Dispose();
  frames(12);
  EXPECT_EQ(ticks, 4);
  Fire(Bought("gift.cute"));
  EXPECT_EQ(tips, 0);  // unsubscribed
}

TEST_F(LimitGiftControllerTest, BuyingWithNoOfferOnShowIsLoggedAndBuysNothing) {
  LimitGiftController& gifts = Launch();
  engine::LogCapture log;
  // The table does have a row for this kind, but the purchase depends on the offer on show, which
  // is null.
  gifts.EnterLimitPurchasing(ELimitGiftT::E1_Cute);
  EXPECT_TRUE(purchase.bought.empty());
  EXPECT_TRUE(log.Contains(engine::LogChannel::Warning, "EnterLimitPurchasing"));
  EXPECT_EQ(gifts.GetShopConfigData("gift.none"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "LimitGift _shopConfigDic not contains : gift.none"));
}

TEST(LimitGiftTexts, PricesDiscountsAndKindLookups) {
  // Trailing zeros are dropped (150 gives "$1.5") and large prices stay free of exponents
  // (10000000 gives "$100000").
  for (auto [cents, text] : std::vector<std::pair<int32_t, std::string>>{
           {199, "$1.99"}, {100, "$1"}, {150, "$1.5"}, {0, "$0"}, {9999, "$99.99"}, {10000000, "$100000"}}) {
    EXPECT_EQ(LimitGiftController::PriceText(cents), text) << cents;
  }
  // The "%" is put back after the first piece only, so "1%2%3" gives "1%", "2" and "3" on three
  // lines. A text without the sign gains one, and a sign at the end leaves an empty last line.
  for (auto [badge, text] : std::vector<std::pair<std::string, std::string>>{
           {"50%OFF", "50%\nOFF"}, {"BEST", "BEST%"}, {"50%", "50%\n"}, {"", "%"}, {"1%2%3", "1%\n2\n3"}}) {
    EXPECT_EQ(LimitGiftController::FormatDiscount(badge), text) << badge;
  }
}

TEST_F(LimitGiftControllerTest, KindLookupsTakeTheRowAtItsPlaceOrSearch) {
  LimitGiftController& gifts = Launch();
  EXPECT_EQ(gifts.GetLimitGiftConfig(ELimitGiftT::E1_Cute), &scene->shop.dataArray[0]);  // at its place
  EXPECT_EQ(gifts.GetLimitGiftConfig(ELimitGiftT::EProp1_SHUFFLE), &scene->shop.dataArray[2]);  // searched
  EXPECT_EQ(gifts.GetLimitGiftConfig(ELimitGiftT::EProp3_HINT), nullptr);
  // No row has id 0, and its place, id - 1, would lie before the start of the table.
  EXPECT_EQ(gifts.GetLimitGiftConfig(static_cast<ELimitGiftT>(0)), nullptr);
}

TEST_F(LimitGiftControllerTest, TheShowCheckSchedulesTheCheapestDueOfferAndTheCycleRunsOutEveryMinute) {
  auto offer = [](int32_t id, std::string product, int32_t cost, int64_t nextShow, int32_t minLevel) {
    LimitGiftEntity o = Offer(id, std::move(product), 100);
    o.Cost = cost;
    o.NextShowTime = nextShow;
    o.MinLevel = minLevel;
    o.ShowInterval = 900;
    return o;
  };
  // At level 5, offers 1 and 18 are both due and allowed. 18 costs 299 against 499 and is picked,
  // so its next show moves to now plus its 900 s interval. The cheaper 15 and 2 are ruled out by
  // time and by level, and the offers passed over keep their times.
  Store(offer(1, "gift.cute", 499, kLaunch - 1, 3));
  Store(offer(15, "gift.shuffle", 199, kLaunch + 60, 3));  // not due yet
  Store(offer(18, "gift.mega", 299, kLaunch - 1, 3));
  Store(offer(2, "coins.small", 99, kLaunch - 1, 20));  // level too low
  LimitGiftController& gifts = Launch();
  EXPECT_FALSE(gifts.CheckShowLimitGiftPanel(5));
  EXPECT_EQ(dbs.save->GetCollection<LimitGiftEntity>().FindById(18)->NextShowTime, kLaunch + 900);
  EXPECT_EQ(dbs.save->GetCollection<LimitGiftEntity>().FindById(1)->NextShowTime, kLaunch - 1);
  EXPECT_EQ(dbs.save->GetCollection<LimitGiftEntity>().FindById(2)->NextShowTime, kLaunch - 1);

  int ranOut = 0;
  // 600 frames of 0.25 s are 150 s: the cycle runs out at 60 and 120 s, with 30 s left over.
  // MinutePassed takes off the current frame's time, so it is called once per frame.
  for (int frame = 0; frame < 4 * 150; ++frame) {
    engine::Time().Advance(0.25f);
    ranOut += gifts.MinutePassed() ? 1 : 0;
  }
  EXPECT_EQ(ranOut, 2);  // 150 s
}

}  // namespace
}  // namespace tessary
