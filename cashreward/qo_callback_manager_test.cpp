/*
 * Runs whole reviews through the module against the fixture's test server and checks the outcome,
 * the balance, the stored ids and the body the server received. A review test calls Open, collects
 * cash, calls Send and then pumps until the outcome or the in-flight flag changes, because a reply
 * is delivered by a later poll. The item sent is g0 with value 1000, so the expected balances
 * follow by subtraction.
 */
#include "cashreward/qo_callback_manager.h"

#include <gtest/gtest.h>

#include "cashreward/qo_achievement_manager.h"
#include "cashreward/qo_test_fixture.h"
#include "engine/core/log.h"

namespace tessary {
namespace {

using qo_testing::QoFixture;
using qo_testing::RecordingUI;
using testing_support::QoSwitch;
using AM = QoAchievementManager;

class QoReviewTest : public QoFixture {
 protected:
  // Counts rather than flags, so a delegate that ran twice shows up as 2.
  struct Outcome {
    int successes = 0;
    int fails = 0;
    std::string id;
    int64_t code = 0;
    std::string text;
    bool Ended() const { return successes + fails > 0; }
  };

  void Open() {
    OpenModule(ui);
    // Waits for the day roll of the time reply, so it cannot write to the store in the middle of a
    // test.
    ASSERT_TRUE(PumpUntil([&] { return QoStore::GetInt(AM::ACTIVE_DAY) == 1; }));
  }

  // The delegates hold outcome by reference, so it must live until the review ends. A null item
  // means the first one of the config.
  void Send(Outcome& outcome, engine::CancellationToken host = {}, const QoItem* item = nullptr) {
    ui.callbacks->SendReview(
        std::move(host), "player@example.com", "pay-account-77",
        item ? *item : *QoSdk::Instance()->Config()->GetQoItemByIndex(0),
        [&outcome](std::string id) {
          ++outcome.successes;
          outcome.id = id;
        },
        [&outcome](int64_t code, std::string text) {
          ++outcome.fails;
          outcome.code = code;
          outcome.text = text;
        });
  }

  RecordingUI ui;
};

TEST_F(QoReviewTest, AcceptedReviewDebitsOnceAndStoresTheId) {
  Open();
  ui.callbacks->CollectCash(1234);
  server.SetReviewId("15");
  engine::LogCapture log;
  // Debug must be on, or the masked body line would not be logged and the search below would prove
  // little.
  QoBase::SetDebug(true);
  Outcome outcome;
  Send(outcome);
  ASSERT_TRUE(PumpUntil([&] { return outcome.Ended(); }));
  QoBase::SetDebug(false);
  EXPECT_EQ(outcome.successes, 1);
  EXPECT_EQ(outcome.id, "15");
  EXPECT_EQ(QoSdk::GetAchievementManager()->GetCash(), 234);
  EXPECT_EQ(QoStore::GetString(AM::REVIEW_ID), ",15");

  auto reviews = server.Requests("/v1/cash/review");
  ASSERT_EQ(reviews.size(), 1u);
  EXPECT_EQ(server.BadSigns(), 0);
  // ordered_json keeps the order of the received text, so the member lists below test the order as
  // well as the names.
  auto body = nlohmann::ordered_json::parse(reviews[0].body);
  std::vector<std::string> members, cash;
  for (auto& [k, v] : body.items()) members.push_back(k);
  for (auto& [k, v] : body["cash_info"].items()) cash.push_back(k);
  EXPECT_EQ(members, (std::vector<std::string>{"game_id", "pn", "device_id", "cash_info", "condition_info"}));
  EXPECT_EQ(cash, (std::vector<std::string>{"amount", "paypal_account", "email", "item_name", "item_value"}));
  EXPECT_EQ(body["cash_info"]["amount"], 1234);
  EXPECT_EQ(body["cash_info"]["email"], "player@example.com");
  EXPECT_EQ(body["cash_info"]["item_name"], "g0");
  EXPECT_EQ(body["cash_info"]["item_value"], 1000);
  EXPECT_EQ(body["condition_info"]["config_version"], "sample-1");
  // Stored counters travel as strings under the store's own keys, while cash_info carries the
  // amount as a number.
  EXPECT_EQ(body["condition_info"]["achievement"]["QO_SDK_cash_amount-1"], "1234");
  // The e-mail and the account reach the server and nothing else.
  EXPECT_TRUE(log.Contains("***"));
  for (auto& record : log.Records()) {
    EXPECT_EQ(record.text.find("player@example.com"), std::string::npos) << record.text;
    EXPECT_EQ(record.text.find("pay-account-77"), std::string::npos) << record.text;
    EXPECT_EQ(record.text.find(qo_testing::kSecret), std::string::npos) << record.text;
  }
  for (auto& [key, value] : QoStore::GetAll()) EXPECT_EQ(value.find("player@"), std::string::npos);
}

TEST_F(QoReviewTest, EveryFailureEndsTheWaitAndKeepsTheBalance) {
  // 2 comes from the server's reply, -1 is made for a reply that cannot be used, and 500 is the
  // HTTP status. Where code is 0, only the failure itself is checked.
  struct Case {
    QoSwitch fault;
    const char* name;
    int64_t code;  // 0: any
  } cases[] = {{QoSwitch::ReviewRefused, "refused", 2},
               {QoSwitch::CodeNotZero, "code 2", 2},
               {QoSwitch::ReviewMalformed, "bad id", -1},
               {QoSwitch::WrongTypes, "wrong types", -1},
               {QoSwitch::NotJson, "not json", -1},
               {QoSwitch::ServerError, "500", 500},
               {QoSwitch::Truncated, "truncated", 0},
               {QoSwitch::Huge, "huge", 0},
               {QoSwitch::Slow, "slow", 0},
               {QoSwitch::Down, "down", 0}};
  Open();
  ui.callbacks->CollectCash(1500);
  // The slow reply must take longer than the review's time-out, and the 3-second wait below must
  // outlast that time-out.
  server.SetSlowDelay(std::chrono::milliseconds(2000));
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.SetSwitch(c.fault);
    Outcome outcome;
    Send(outcome);
    ASSERT_TRUE(PumpUntil([&] { return outcome.Ended(); }, std::chrono::seconds(3)));
    EXPECT_EQ(outcome.fails, 1);
    if (c.code) {
      EXPECT_EQ(outcome.code, c.code);
    }
    if (c.code == 2) {
      EXPECT_EQ(outcome.text, QoCallbackManager::kRefused);
    }
    EXPECT_EQ(QoSdk::GetAchievementManager()->GetCash(), 1500);
    EXPECT_EQ(QoStore::GetString(AM::REVIEW_ID), "");
    server.SetSwitch(QoSwitch::None);
  }
}

TEST_F(QoReviewTest, OneReviewAtATimeAndOnlyFromTheTarget) {
  Open();
  QoItem target = *QoSdk::Instance()->Config()->GetQoItemByIndex(0);
  Outcome low;
  Send(low, {}, &target);  // balance 0 < 1000
  EXPECT_EQ(low.fails, 1);
  EXPECT_EQ(server.RequestCount("/v1/cash/review"), 0u);

  // 2500 would pay for both reviews, so the second fails because one is waiting and not for lack
  // of balance. One debit leaves 1500.
  ui.callbacks->CollectCash(2500);
  Outcome first, second;
  Send(first, {}, &target);
  Send(second, {}, &target);
  EXPECT_EQ(second.fails, 1);  // at once
  ASSERT_TRUE(PumpUntil([&] { return first.Ended(); }));
  EXPECT_EQ(first.successes, 1);
  EXPECT_EQ(QoSdk::GetAchievementManager()->GetCash(), 1500);
  EXPECT_EQ(QoStore::GetString(AM::REVIEW_ID), ",r1");
}

TEST_F(QoReviewTest, AClosedScreenGetsNoCallbackButTheDebitStands) {
  Open();
  ui.callbacks->CollectCash(1000);
  engine::CancellationTokenSource screen;
  Outcome outcome;
  Send(outcome, screen.Token());
  // Cancelled before another frame is pumped, so the reply finds the screen closed.
  screen.Cancel();
  ASSERT_TRUE(PumpUntil([&] { return !ui.callbacks->ReviewInFlight(); }));
  // One more frame gives a late callback the chance to show itself.
  Frame();
  EXPECT_FALSE(outcome.Ended());
  EXPECT_EQ(QoSdk::GetAchievementManager()->GetCash(), 0);
  EXPECT_EQ(QoStore::GetString(AM::REVIEW_ID), ",r1");
}

TEST(QoReviewId, PlainIdsOnly) {
  // The 64 and 65 character ids stand on either side of the limit; space, angle brackets, line
  // break and non-ASCII bytes lie outside the allowed set.
  struct Case {
    std::string id;
    bool ok;
  } cases[] = {{"15", true},
               {"r-1_A", true},
               {"", false},
               {std::string(64, 'a'), true},
               {std::string(65, 'a'), false},
               {"a b", false},
               {"<b>", false},
               {"1\n", false},
               {"\xe4\xb8\xad", false}};
  for (auto& c : cases) EXPECT_EQ(QoCallbackManager::IsPlainReviewId(c.id), c.ok) << c.id;
}

}  // namespace
}  // namespace tessary
