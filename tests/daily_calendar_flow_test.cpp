// The daily calendar through the `tessary` executable, headless at 1080 x 1920, from a save
// prepared by an earlier run, with taps found by object name in the shipped packages: home's
// daily button, an earlier day of the month (never unlocked), the play button. With 24 coins
// the shop opens and nothing is spent; with 25 the day is unlocked for good and its puzzle
// starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/daily_entity.h"
#include "data/global_entity.h"
#include "data/today_daily_entity.h"
#include "engine/core/file_io.h"
#include "engine/core/wall_clock.h"
#include "engine/store/database.h"
#include "tests/support/package_taps.h"
#include "tests/support/run_tessary.h"
#include "tests/support/scripted_runs.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

using testing_support::PackageTaps;

// March 2025 starts on a Saturday: the 10th is grid cell 15. Today is the 15th.
constexpr const char* kNow = "2025-03-15T12:00:00Z";
constexpr int kToday = 15, kEarlierDay = 10;
constexpr const char* kEarlierCell = "Content.ListDaily.Cell15";
// A Monday: a plain daily puzzle, started by its date.
constexpr const char* kStartLine = "OnStartGameHandler startDate : 2025-03-10";
// Home is up from about frame 102 (a hundred frames of loading).
constexpr int kHomeUp = 130;

class DailyCalendarFlow : public ::testing::Test, protected testing_support::ScriptedRuns {
 protected:
  DailyCalendarFlow() : ScriptedRuns("tessary-daily-flow", kNow) {}
  int Run(int frames, const std::string& script = {}) { return ScriptedRuns::Run(frames, script, {}, "UTC"); }
  // The save of a first run, with the balance set, today's gift box taken, the daily
  // challenge open (level 21 reached) and today's puzzle done, so home's daily button opens
  // the calendar.
  void PrepareSave(int64_t coins) {
    ASSERT_EQ(Run(3), 0) << output;
    auto opened = engine::store::Database::Open(data / "WordData.db");
    ASSERT_TRUE(opened) << opened.error;
    auto globals = opened.database->GetCollection<tessary::GlobalEntity>();
    std::optional<tessary::GlobalEntity> g = globals.FindById(1);
    ASSERT_TRUE(g);
    g->Coin = coins;
    g->LastGiftTime = engine::ParseIsoTime(kNow).value_or(0) / 1000 + 86400;
    g->CurrentLevel = g->UnlockMaxLevel = 21;
    g->FirstTutorial = true;
    ASSERT_TRUE(globals.Upsert(*g));
    auto days = opened.database->GetCollection<tessary::DailyEntity>();
    tessary::DailyEntity today = tessary::DailyEntity::CreateDefault(kToday);
    today.Status = 1;
    ASSERT_TRUE(days.Upsert(today));
    auto months = opened.database->GetCollection<tessary::TodayDailyEntity>();
    std::optional<tessary::TodayDailyEntity> month = months.FindById(1);
    ASSERT_TRUE(month);
    month->StarCount = 1;
    month->LastDailyTicks = engine::DateTime::Make(2025, 3, kToday).ToUnixSeconds();  // played today
    ASSERT_TRUE(months.Upsert(*month));
  }
  int64_t StoredCoins() {
    auto opened = engine::store::Database::Open(data / "WordData.db");
    if (!opened) return -1;
    std::optional<tessary::GlobalEntity> g = opened.database->GetCollection<tessary::GlobalEntity>().FindById(1);
    return g ? g->Coin : -1;
  }
  bool StoredUnlock(int day) {
    auto opened = engine::store::Database::Open(data / "WordData.db");
    if (!opened) return false;
    std::optional<tessary::TodayDailyEntity> t =
        opened.database->GetCollection<tessary::TodayDailyEntity>().FindById(1);
    return t && t->UnlockDays.contains(day);
  }
  // Home's daily button, the earlier day, the play button.
  std::string PlayTheEarlierDay() {
    PackageTaps taps(1080, 1920);
    std::string script = taps.Tap(kHomeUp, {"PkgMain", "Main", "BtnDaily"}) +
                         taps.Tap(kHomeUp + 40, {"PkgDaily", "Daily", kEarlierCell}) +
                         taps.Tap(kHomeUp + 60, {"PkgDaily", "Daily", "Content.BtnPlay"});
    EXPECT_EQ(script.find('#'), std::string::npos) << script;
    return script;
  }

};

TEST_F(DailyCalendarFlow, TwentyFourCoinsOpenTheShopAndSpendNothing) {
  PrepareSave(24);
  ASSERT_EQ(Run(kHomeUp + 120, PlayTheEarlierDay()), 0) << output;
  EXPECT_NE(output.find("UIController -> UI_SHOP"), std::string::npos) << output;
  EXPECT_EQ(output.find(kStartLine), std::string::npos) << output;
  EXPECT_EQ(StoredCoins(), 24);
  EXPECT_FALSE(StoredUnlock(kEarlierDay));
}

TEST_F(DailyCalendarFlow, TwentyFiveCoinsUnlockTheDayAndStartItsPuzzle) {
  PrepareSave(25);
  ASSERT_EQ(Run(kHomeUp + 120, PlayTheEarlierDay()), 0) << output;
  EXPECT_NE(output.find("-----> _dailyInfo.GameType"), std::string::npos) << output;
  EXPECT_NE(output.find(kStartLine), std::string::npos) << output;
  EXPECT_EQ(output.find("UIController -> UI_SHOP"), std::string::npos) << output;
  EXPECT_EQ(output.find("the level's content did not load"), std::string::npos) << output;
  EXPECT_EQ(StoredCoins(), 0);
  EXPECT_TRUE(StoredUnlock(kEarlierDay));
  // Unlocked for the month: the next run plays it again for nothing.
  ASSERT_EQ(Run(kHomeUp + 120, PlayTheEarlierDay()), 0) << output;
  EXPECT_NE(output.find(kStartLine), std::string::npos) << output;
  EXPECT_EQ(output.find("-----> _dailyInfo.GameType"), std::string::npos) << "free: nothing paid";
  EXPECT_EQ(StoredCoins(), 0);
}

}  // namespace
