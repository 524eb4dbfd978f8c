/*
 * Checks the store against a real Preferences object in a temp folder: the registry text it
 * writes, the map read back from it and the defaults given while unbound. The fixture binds a new
 * object before each test and unbinds it afterwards, because the store's pointer is shared by the
 * whole process.
 */
#include "cashreward/qo_store.h"

#include <gtest/gtest.h>

#include <memory>

#include "cashreward/qo_achievement_manager.h"
#include "engine/core/log.h"
#include "engine/store/preferences.h"
#include "tests/support/temp_dir.h"

namespace tessary {
namespace {

using Map = QoStore::Map;
using AM = QoAchievementManager;

class QoStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(); }
  void TearDown() override { QoStore::Bind(nullptr); }
  // Unbinds first, since assigning to prefs destroys the object the store may still point at.
  void Open() {
    QoStore::Bind(nullptr);
    prefs = std::make_unique<engine::store::Preferences>(dir / "prefs.db");
    QoStore::Bind(prefs.get());
  }
  testing_support::TempDir dir{"qo"};
  std::unique_ptr<engine::store::Preferences> prefs;
};

TEST_F(QoStoreTest, RegistryAndGetAll) {
  EXPECT_TRUE(QoStore::GetAll().empty());
  // A missing key starts at 0, so the two additions give 37 and then 42, while the registry gets a
  // single entry.
  QoStore::AddInt(AM::CASH_AMOUNT, 37);
  QoStore::AddInt(AM::CASH_AMOUNT, 5);
  QoStore::SetString(AM::LAST_DATE, "2026-01-01");
  QoStore::SetFloat("ratio", 0.5f);
  EXPECT_EQ(prefs->GetInt("QO_SDK_cash_amount"), 42);
  EXPECT_EQ(prefs->GetString("QO_SDK_all_keys"), "QO_SDK_cash_amount-1,QO_SDK_last_date-2,QO_SDK_ratio-3,");
  // A key whose entry is the tail of a recorded one is not recorded again (plain substring test).
  QoStore::SetInt("amount", 1);
  // Adds entries GetAll must pass over: empty ones, "bad" without a dash and "x-9" with an unknown
  // type. Four real entries remain.
  prefs->SetString("QO_SDK_all_keys", prefs->GetString("QO_SDK_all_keys") + ",,bad,x-9,");
  Map all = QoStore::GetAll();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0], (std::pair<std::string, std::string>{"QO_SDK_cash_amount-1", "42"}));
  EXPECT_EQ(all[1], (std::pair<std::string, std::string>{"QO_SDK_last_date-2", "2026-01-01"}));
  EXPECT_EQ(all[2].first, "QO_SDK_ratio-3");
  EXPECT_EQ(all[3], (std::pair<std::string, std::string>{"QO_SDK_amount-1", "1"}));
}

TEST_F(QoStoreTest, ReviewIdsAppendInOrder) {
  QoStore::SetString(AM::REVIEW_ID, QoStore::GetString(AM::REVIEW_ID) + ",12");
  QoStore::SetString(AM::REVIEW_ID, QoStore::GetString(AM::REVIEW_ID) + ",15");
  Map all = QoStore::GetAll();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0], (std::pair<std::string, std::string>{"QO_SDK_review_ids-2", ",12,15"}));
}

// Only the store loses its pointer here; prefs stays open, so the test can check that the dropped
// write never reached it.
TEST_F(QoStoreTest, UnboundStoreAnswersDefaults) {
  QoStore::Bind(nullptr);
  engine::LogCapture log;
  EXPECT_EQ(QoStore::GetInt(AM::CASH_AMOUNT, 4), 4);
  QoStore::SetInt(AM::CASH_AMOUNT, 9);
  EXPECT_TRUE(QoStore::GetAll().empty());
  EXPECT_TRUE(log.Contains("before its object exists"));
  EXPECT_FALSE(prefs->HasKey("QO_SDK_cash_amount"));
}

}  // namespace
}  // namespace tessary
