/*
 * Checks the default placement settings, their renewal at a level start, and the view of them that
 * the ad service gets. The fixture runs the controller in a full scene, where starting the
 * container builds the records and firing GameStartSignal replaces them. Records are compared both
 * by pointer, to tell a new one from an old one, and by value, to show that a rebuild restores the
 * defaults. The remaining tests need no scene.
 */
#include "services/induce_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/signals.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/signal_bus.h"
#include "engine/routine/routine_scheduler.h"
#include "services/gifts_test_support.h"

namespace tessary {
namespace {

using testing_gifts::Databases;
using testing_gifts::GiftScene;

class InduceControllerTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::Routines().Clear(); }

  InduceController& Launch() {
    scene = std::make_unique<GiftScene>(dbs, [](engine::Container& c) {
      c.Bind<InduceController>();
    });
    // The scene owns the controller's container, so the reference is good only until the scene is
    // replaced or reset.
    return *scene->container.Resolve<InduceController>();
  }

  Databases dbs;
  std::unique_ptr<GiftScene> scene;
};

TEST_F(InduceControllerTest, EveryPlacementStartsFromItsDefaults) {
  InduceController& induce = Launch();
  struct Row {
    std::string name;
    std::shared_ptr<CloudData> data;
    int32_t open, amount, cdSeconds, exchangeSeconds;
  };
  const std::vector<Row> rows = {
      {"game_gift_box", induce.PopGiftData(), 0, 0, 180, 0},  {"game_coin", induce.GameCoin(), 1, 50, 0, 0},
      {"game_levelpass_coin", induce.LevelPass(), 1, 50, 120, 0}, {"shop_close_coin", induce.ShopClose(), 1, 50, 0, 0},
      {"exchange_interstitial", induce.InstAD(), 1, 0, 1800, 480}, {"home_coin", induce.HomeCoin(), 1, 50, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(row.data, nullptr);
    CloudData expected;
    expected.open = row.open;
    expected.amount = row.amount;
    expected.cdSeconds = row.cdSeconds;
    expected.exchangeSeconds = row.exchangeSeconds;
    EXPECT_EQ(*row.data, expected);  // clickReward 0 and current none included
  }
  EXPECT_EQ(induce.CD_PopGift, 180);
  // A fresh record has no current kind and an amount of 0, so no fill-in applies and the 0 comes
  // back unchanged.
  EXPECT_EQ(InduceController::GetPopGiftAmount(*induce.PopGiftData()), 0);
}

TEST_F(InduceControllerTest, ALevelStartGivesFreshRecordsWhileHeldOnesKeepTheirValues) {
  InduceController& induce = Launch();
  std::shared_ptr<CloudData> held = induce.PopGiftData();
  // Written through the shared pointer, so this changes the controller's live record, not a copy.
  // The rebuild must then leave these values with the holder and out of the new record.
  held->current = "coinsReward";
  held->amount = 70;
  std::shared_ptr<CloudData> heldInst = induce.InstAD();

  scene->container.Resolve<engine::SignalBus>()->Fire(GameStartSignal{});
  EXPECT_EQ(held->current, "coinsReward");
  EXPECT_EQ(held->amount, 70);
  EXPECT_NE(induce.PopGiftData(), held);
  EXPECT_EQ(induce.PopGiftData()->current, "");
  EXPECT_NE(induce.InstAD(), heldInst);
  // A different object with equal contents: this record was not edited, so old and new both hold
  // the defaults.
  EXPECT_EQ(*induce.InstAD(), *heldInst);

  // Disposed: level starts no longer rebuild.
  std::shared_ptr<CloudData> last = induce.PopGiftData();
  // The scene's destructor disposes the container once more, so the test also relies on a second
  // Dispose being harmless.
  scene->container.Dispose();
  scene->container.Resolve<engine::SignalBus>()->Fire(GameStartSignal{});
  EXPECT_EQ(induce.PopGiftData(), last);
}

TEST(InduceAmounts, PopGiftAmountFillsInOnlyForRewardAndPropKinds) {
  struct Case {
    std::string current;
    int32_t amount, expected;
  };
  // Both sides of the rule are covered: a 0 is filled in for the reward and prop kinds, while a
  // set amount such as 40 or 3 is kept. For coinsFree and for no kind at all, even a 0 stays.
  const std::vector<Case> cases = {
      {"coinsReward", 0, 25}, {"coinsReward", 40, 40}, {"lightning", 0, 1}, {"shuffle", 0, 1},
      {"get_start", 3, 3},    {"coinsFree", 0, 0},     {"coinsFree", 30, 30}, {"", 0, 0},
  };
  for (const Case& c : cases) {
    CloudData data;
    data.current = c.current;
    data.amount = c.amount;
    EXPECT_EQ(InduceController::GetPopGiftAmount(data), c.expected) << c.current << " " << c.amount;
  }
}

TEST_F(InduceControllerTest, PopGiftShowsFromTheThirdUnlockedLevel) {
  for (auto [unlocked, shows] : std::vector<std::pair<int32_t, bool>>{{1, false}, {2, false}, {3, true}, {30, true}}) {
    // Launch builds the new scene before it lets go of the old one, so the old one is dropped
    // here, before the profile it was reading is replaced.
    scene.reset();
    dbs.StoreProfile(unlocked, unlocked);
    EXPECT_EQ(Launch().IsCanShowPopGift(), shows) << "unlocked " << unlocked;
  }
}

// The ad service reads the exchange offer through the port: the live record, not a copy
// taken at start.
TEST_F(InduceControllerTest, ThePlacementPortAnswersTheCurrentExchangeRecord) {
  scene = std::make_unique<GiftScene>(dbs, [](engine::Container& c) {
    c.Bind<InduceController>();
    c.Bind<InducePlacements>().As<IAdPlacements>();
  });
  auto* port = scene->container.Resolve<IAdPlacements>();
  InduceController& induce = *scene->container.Resolve<InduceController>();
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->InstAD(), *induce.InstAD());
  // Changing the live record shows that the port looks it up at each call. After the level start
  // the value returns from 60 to the default, which also ties the controller's built-in 480 to
  // DefaultInstAD.
  induce.InstAD()->exchangeSeconds = 60;
  EXPECT_EQ(port->InstAD().exchangeSeconds, 60);
  scene->container.Resolve<engine::SignalBus>()->Fire(GameStartSignal{});
  EXPECT_EQ(port->InstAD().exchangeSeconds, DefaultInstAD().exchangeSeconds);
}

TEST(InducePlacementsAlone, WithoutTheRecordsTheDefaultsAnswer) {
  engine::Container c;
  c.Bind<InducePlacements>().As<IAdPlacements>();
  engine::LogCapture capture;  // the missing service is an error line
  // Resolving the port still works without an InduceController: its pointer stays null and the
  // defaults are returned.
  EXPECT_EQ(c.Resolve<IAdPlacements>()->InstAD(), DefaultInstAD());
}

}  // namespace
}  // namespace tessary
