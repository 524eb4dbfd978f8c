/*
 * Checks how a configured rule set turns an event name into an offer, first for the cash rows
 * alone and then through the whole decision. The plain tests need no store. The fixture tests bind
 * one to a fresh preferences file and seed the shared generator, so balances, daily counts and
 * draws repeat from run to run. They steer a decision by writing the balance or today's count
 * through QoStore before asking for it.
 */
#include "cashreward/qo_pop_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "cashreward/qo_achievement_manager.h"
#include "cashreward/qo_store.h"
#include "engine/core/random.h"
#include "engine/store/preferences.h"
#include "tests/support/temp_dir.h"

namespace tessary {
namespace {

class QoPopManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs = std::make_unique<engine::store::Preferences>(dir / "prefs.db");
    QoStore::Bind(prefs.get());
    engine::GlobalRandom().Seed(11);
  }
  // Runs before the fixture's members are destroyed, so QoStore is not left bound to a Preferences
  // object that has gone.
  void TearDown() override { QoStore::Bind(nullptr); }

  static PopRule Rule(std::string name, std::string param, std::string event = "",
                      PickCondition pick = PickCondition::direct) {
    return PopRule{std::move(name), PopStyle::direct, pick, std::move(param), std::move(event)};
  }
  // The default single row is also the last one, so it applies at any balance and offers 50 to 99
  // cents.
  static QoConfig Config(std::vector<PopRule> rules, std::vector<std::string> rows = {"0,0.5,1"}) {
    QoConfig config;
    config.popRules = std::move(rules);
    config.cashRule = {"cost_total", std::move(rows)};
    return config;
  }

  // Declared before prefs and so destroyed after it: the directory outlives the database opened in
  // it.
  testing_support::TempDir dir{"qo"};
  std::unique_ptr<engine::store::Preferences> prefs;
};

// Binary floating point would lose a cent here: 0.29 * 100 comes out just under 29 and would
// truncate to 28. The range ends at 2147483647 cents, so "21474837", which is 2147483700 cents,
// gives none instead of wrapping.
TEST(QoCostTotal, DollarsToCentsExactly) {
  struct Case {
    const char* text;
    std::optional<int32_t> cents;
  } cases[] = {{"0.53", 53},
               {"0.29", 29},
               {"1.13", 113},
               {"5", 500},
               {"0.5", 50},
               {".5", 50},
               {"3.", 300},
               {" 0.1 ", 10},
               {"0.999", 99},
               {"-0.5", -50},
               {"21474836.47", 2147483647},
               {"21474837", std::nullopt},
               {"", std::nullopt},
               {".", std::nullopt},
               {"1e2", std::nullopt},
               {"0x10", std::nullopt},
               {"1.2.3", std::nullopt},
               {"+1", std::nullopt},
               {"abc", std::nullopt}};
  for (auto& c : cases) EXPECT_EQ(CostTotalCashRule::DollarsToCents(c.text), c.cents) << c.text;
}

TEST(QoCostTotal, RowsAndPickParam) {
  // Bad, negative and inverted rows are left out; the order is kept, not sorted.
  CostTotalCashRule rule({"0,0.5,1", "x,1,2", "1,2", "-1,0.1,0.2", "3,0.3,0.2", "5,0.1,0.3", "2,0.01,0.02"});
  ASSERT_EQ(rule.Params().size(), 3u);
  EXPECT_EQ(rule.Params()[1].minAmount, 500);
  EXPECT_EQ(rule.Params()[1].randMin, 10);
  EXPECT_EQ(rule.Params()[1].randMax, 30);
  // The kept minimums are 0, 500 and 200. At 499 the first row is taken because its follower
  // starts at 500, above the balance. At 500 neither follower, 500 or 200, is above it, so the
  // search ends on the last row and the middle one is never chosen.
  struct Case {
    int32_t balance;
    int32_t chosenMin;
  } cases[] = {{-10, 0}, {0, 0}, {499, 0}, {500, 200}, {100000, 200}};
  // From 500 on no row's follower has a minimum above the balance: the last row (200).
  for (auto& c : cases) EXPECT_EQ(rule.PickParam(c.balance)->minAmount, c.chosenMin) << c.balance;

  CostTotalCashRule sorted({"0,0.5,1", "5,0.1,0.3"});
  EXPECT_EQ(sorted.PickParam(499)->randMin, 50);
  EXPECT_EQ(sorted.PickParam(500)->randMin, 10);
  EXPECT_EQ(CostTotalCashRule({"bad"}).PickParam(0), nullptr);
}

// The draw includes the lower bound and leaves out the upper one, so "0.5,1" gives 50 to 99.
// GetNextValue reads the balance afresh on each call, which lets one rule object move through the
// brackets as the stored cash grows.
TEST_F(QoPopManagerTest, DrawsWithinTheBracket) {
  CostTotalCashRule rule({"0,0.5,1", "5,0.1,0.3", "9,0.2,0.2"});
  for (int i = 0; i < 200; ++i) {
    int32_t v = *rule.GetNextValue();
    EXPECT_GE(v, 50);
    EXPECT_LT(v, 100);
  }
  QoStore::SetInt(QoAchievementManager::CASH_AMOUNT, 500);
  for (int i = 0; i < 200; ++i) {
    int32_t v = *rule.GetNextValue();
    EXPECT_GE(v, 10);
    EXPECT_LT(v, 30);
  }
  QoStore::SetInt(QoAchievementManager::CASH_AMOUNT, 900);
  EXPECT_EQ(rule.GetNextValue(), 20);  // equal bounds give the minimum
}

// The parameter is the number of requests blocked after a pass, so 2 means one pass in three and 0
// means no blocking. The first request passes because the cool-down starts at 0.
TEST_F(QoPopManagerTest, IntervalPassesEveryThirdRequest) {
  QoPopManager manager(Config({Rule("event_with_interval", "2", "LevelCard", PickCondition::ad)}));
  std::vector<std::string> reasons;
  for (int i = 0; i < 7; ++i) {
    auto result = manager.CanShow("LevelCard");
    reasons.push_back(result.canShow ? "pass" : result.reason);
    if (result.canShow) {
      EXPECT_EQ(result.pickCondition, PickCondition::ad);
      EXPECT_GE(result.value, 50);
    }
  }
  EXPECT_EQ(reasons, (std::vector<std::string>{"pass", "block by interval 2", "block by interval 1", "pass",
                                               "block by interval 2", "block by interval 1", "pass"}));
  QoPopManager every(Config({Rule("event_with_interval", "0", "AirDrop")}));
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(every.CanShow("AirDrop").canShow);
}

TEST_F(QoPopManagerTest, RulesBuildAndDecide) {
  QoPopManager manager(Config({
      Rule("event_with_interval", "5", "AirDrop"),
      Rule("event_with_rate", "100", "AirDrop"),  // the later rule for a name applies
      Rule("event_with_rate", "0", "Never"),
      Rule("event_with_rate", "x1", "Broken"),  // skipped alone
      Rule("mystery", "1", "LevelCard"),
      Rule("event_with_interval", "0", ""),  // no event name: never matches
      Rule("event_with_interval", "0", "LevelCard"),
  }));
  // Under the earlier interval rule of 5 the second request would already be blocked, so three
  // passes in a row show that the rate of 100 replaced it.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(manager.CanShow("AirDrop").canShow);
  auto never = manager.CanShow("Never");
  EXPECT_FALSE(never.canShow);
  // The drawn number stands in the middle of the reason, so only the text before it and the rate
  // after it are compared.
  EXPECT_EQ(never.reason.rfind("block by rate ", 0), 0u) << never.reason;
  EXPECT_EQ(never.reason.substr(never.reason.size() - 2), " 0");
  EXPECT_EQ(manager.CanShow("Broken").reason, "not found this event pop manager");
  EXPECT_TRUE(manager.CanShow("LevelCard").canShow);
}

TEST_F(QoPopManagerTest, RateOfFiftyPassesAboutHalf) {
  QoPopManager manager(Config({Rule("event_with_rate", "50", "LEVEL_COMPLETE")}));
  int passed = 0;
  for (int i = 0; i < 1000; ++i) passed += manager.CanShow("LEVEL_COMPLETE").canShow;
  // The expected count is 500 with a standard deviation of about 16, so these bounds lie five
  // deviations out, and the fixed seed makes the count repeatable.
  EXPECT_GT(passed, 420);
  EXPECT_LT(passed, 580);
}

TEST_F(QoPopManagerTest, DailyLimitBlocksBeforeAnyDrawOrCount) {
  QoPopManager manager(
      Config({Rule("global_date_limit", "3"), Rule("event_with_interval", "1", "LevelCard")}));
  QoStore::SetInt(QoAchievementManager::TODAY_GET_CASH_NUMBER, 3);
  // A copy of the generator, not a reference: if a blocked request drew anything, the shared one
  // would run ahead and the next numbers would differ.
  engine::Random before = engine::GlobalRandom();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(manager.CanShow("LevelCard").reason, "block by GlobalDateLimit 3 3");
  EXPECT_EQ(engine::GlobalRandom().NextU32(), before.NextU32());  // nothing drawn
  QoStore::SetInt(QoAchievementManager::TODAY_GET_CASH_NUMBER, 2);
  // With an interval of 1, passes and blocks alternate. Had the three blocked requests been
  // counted, this fourth one would meet a cool-down of 1 and be refused.
  EXPECT_TRUE(manager.CanShow("LevelCard").canShow);  // the interval did not count the blocked ones
}

TEST_F(QoPopManagerTest, NoCashRuleOrRowOffersNothing) {
  // The event rule passes in both halves, so the refusal can come only from the cash side: first a
  // rule name that yields no amount, then rows that are all dropped.
  QoConfig other = Config({Rule("event_with_interval", "0", "LevelCard")});
  other.cashRule.name = "per_level";
  EXPECT_FALSE(QoPopManager(other).CanShow("LevelCard").canShow);
  QoPopManager noRows(Config({Rule("event_with_interval", "0", "LevelCard")}, {"a,b,c", "-1,1,2"}));
  auto result = noRows.CanShow("LevelCard");
  EXPECT_FALSE(result.canShow);
  EXPECT_EQ(result.value, 0);
}

}  // namespace
}  // namespace tessary
