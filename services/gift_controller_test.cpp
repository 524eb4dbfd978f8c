/*
 * Checks how the daily gift is drawn, given and held back, with the controller running in a real
 * container over in-memory databases. The fixture tests hand a small table to Launch, which builds
 * a scene around it under a fixed clock, and then question the controller resolved from that
 * scene. Profile changes made through the scene show up in the controller's next answer. A launch
 * destroys the scene before it, so a controller reference from an earlier launch must not be used
 * again.
 */
#include "services/gift_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/time_helper.h"
#include "engine/core/wall_clock.h"
#include "engine/routine/routine_scheduler.h"
#include "services/gifts_test_support.h"

namespace tessary {
namespace {

using testing_gifts::Databases;
using testing_gifts::FakeCashReward;
using testing_gifts::GiftScene;
using testing_gifts::kLaunch;

GiftConfig Table(const std::vector<GiftConfigData>& rows) {
  GiftConfig table;
  table.dataArray = rows;
  return table;
}

class GiftControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetFixed takes milliseconds, while kLaunch is in seconds. The offset is put back to 0 for
    // each test because one of them moves it.
    engine::Wall().SetFixed(kLaunch * 1000);
    engine::Wall().SetUtcOffset(0);
  }
  void TearDown() override {
    scene.reset();
    engine::Routines().Clear();
    engine::Wall().UseRealTime();
  }

  // A scene at that level (props unlocked above level 1), with the daily gift already
  // claimed once unless firstGift.
  GiftController& Launch(const GiftConfig& table, bool bindCash = true, int32_t level = 5, bool firstGift = false) {
    // The old scene is disposed before the profile is stored, so the new scene starts from the new
    // document and the two never share the databases.
    scene.reset();
    dbs.StoreProfile(level, level);
    scene = std::make_unique<GiftScene>(
        dbs,
        [&](engine::Container& c) {
          if (bindCash) c.BindInstance<ICashRewardState>(cash);
          c.Bind<GiftController>();
        },
        ShopConfig{}, table);
    if (!firstGift) scene->profile->GainReward();
    auto* gift = scene->container.Resolve<GiftController>();
    gift->SetRandom(random);
    return *gift;
  }

  Databases dbs;
  FakeCashReward cash;
  engine::Random random{7};
  std::unique_ptr<GiftScene> scene;
};

TEST(GiftDraw, EveryDrawValuePicksTheRowWhoseWeightCoversItAndWeightZeroNever) {
  const std::vector<GiftConfigData> rows = {
      {1, 100, 10, 0}, {2, 100, 20, 10}, {3, 1, 1, 0}, {4, 2, 1, 5}, {5, 3, 1, 1}, {6, 100, 50, 0}};
  std::map<size_t, int> picks;
  // The weights add up to 16, so valid draws run from 0 to 15. Going down the rows, 0 to 9 fall to
  // index 1 (weight 10), 10 to 14 to index 3 (weight 5) and 15 to index 4 (weight 1).
  for (int64_t draw = 0; draw < 16; ++draw) {
    auto at = GiftController::PickByDraw(rows, draw);
    ASSERT_TRUE(at.has_value()) << "draw " << draw;
    ++picks[*at];
  }
  EXPECT_EQ(picks, (std::map<size_t, int>{{1, 10}, {3, 5}, {4, 1}}));
  EXPECT_EQ(GiftController::PickByDraw(rows, 0), 1u);  // not the weight-0 row before it
  EXPECT_EQ(GiftController::PickByDraw(rows, 16), std::nullopt);
  EXPECT_EQ(GiftController::PickByDraw({{1, 100, 10, 0}}, 0), std::nullopt);
}

TEST_F(GiftControllerTest, OnlyKindsThePlayerCanUseAreDrawn) {
  struct Case {
    std::string name;
    int32_t level;  // props are unlocked above level 1 (at level 1 only after their tutorials)
    bool bindCash, cashOpen;
    std::map<int32_t, bool> drawable;  // kind -> may be drawn
  };
  const std::vector<Case> cases = {
      {"props unlocked, cash open", 5, true, true, {{1, true}, {2, true}, {3, true}, {4, false}, {5, true}, {100, true}, {0, false}}},
      {"level 1, cash closed", 1, true, false, {{1, false}, {2, false}, {3, false}, {4, false}, {5, false}, {100, true}}},
      {"cash-reward bridge not bound", 5, false, true, {{5, false}, {100, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cash.open = c.cashOpen;
    GiftController& gift = Launch(Table({{1, 100, 10, 1}}), c.bindCash, c.level);
    for (auto [kind, drawable] : c.drawable) EXPECT_EQ(gift.CheckPropUnlock(kind), drawable) << "kind " << kind;
  }
  // Parrot and closed cash rows outweigh the coins a hundred to one, and are never drawn.
  cash.open = false;
  GiftController& gift = Launch(Table({{1, 4, 1, 100}, {2, 5, 1, 100}, {3, 100, 30, 1}}));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(gift.RandomGift()->id, 3);
}

TEST_F(GiftControllerTest, TheFirstGiftIsRowZerosKindWithTwoHundredAndTheTableStaysAsItWas) {
  const GiftConfig table = Table({{7, 2, 3, 0}, {8, 100, 30, 10}});
  GiftController& gift = Launch(table, true, 5, /*firstGift=*/true);
  const GiftConfigData first = gift.GetReward();
  // Row zero is given although its weight is 0: id and kind stay, and only the amount changes,
  // from 3 to 200.
  EXPECT_EQ(first, (GiftConfigData{7, 2, 200, 0}));
  EXPECT_EQ(scene->gifts.dataArray, table.dataArray);
}

TEST_F(GiftControllerTest, GetRewardFallsBackToRowZeroWhenTakenTodayOrNothingCanBeDrawn) {
  const GiftConfigData rowZero{1, 4, 2, 10};  // a parrot row: never drawn
  GiftController& gift = Launch(Table({rowZero, {2, 4, 1, 10}}));
  EXPECT_TRUE(gift.ShowGift());
  EXPECT_EQ(gift.RandomGift(), std::nullopt);
  EXPECT_EQ(gift.GetReward(), rowZero);

  scene->profile->SetLastGiftTime(kLaunch);
  EXPECT_FALSE(gift.ShowGift());
  EXPECT_EQ(gift.GetReward(), rowZero);

  // With an empty table there is no row zero, so a default row is expected.
  EXPECT_EQ(Launch(GiftConfig{}).GetReward(), GiftConfigData{});
}

TEST_F(GiftControllerTest, AClaimAt2359LocalHoldsTheGiftUntilLocalMidnight) {
  // 23:59 local on a clock two hours ahead of UTC (21:59 UTC).
  engine::Wall().SetUtcOffset(2 * 3600);
  engine::Wall().SetFixed((engine::DateTime::Make(2024, 3, 10, 21, 59).ToUnixSeconds()) * 1000);
  GiftController& gift = Launch(Table({{1, 100, 10, 1}}));
  EXPECT_TRUE(gift.ShowGift());
  // The claim is stamped in local time, so the day that must end is the local one, 60 seconds
  // away.
  scene->profile->SetLastGiftTime(TimeHelper::GetLocalTimeStamp(true));
  EXPECT_FALSE(gift.ShowGift());
  engine::Wall().Advance(59);
  EXPECT_FALSE(gift.ShowGift());  // 23:59:59
  engine::Wall().Advance(1);
  EXPECT_TRUE(gift.ShowGift());  // 00:00 local, still 22:00 UTC
}

}  // namespace
}  // namespace tessary
