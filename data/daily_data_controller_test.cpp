/*
 * Runs the calendar inside a ConfigScene over in-memory databases, with the clock fixed at chosen
 * local times. The tests act through Calendar() and read the stored documents back from the save
 * database, which shows what was written and not just what the controller holds. The databases
 * belong to the fixture and outlive a scene, so a second Launch behaves like an app restart on the
 * same save. The last test needs no scene: it opens the built word database and looks up the Photo
 * and Clues numbers the calendar can reach.
 */
#include "data/daily_data_controller.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/clues_daily_entity.h"
#include "data/config_scene_test_support.h"
#include "data/global_entity.h"
#include "data/photo_daily_entity.h"
#include "data/today_daily_entity.h"
#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "tests/support/temp_dir.h"

namespace tessary {
namespace {

using engine::DateTime;
using engine::LogCapture;
using engine::LogChannel;
using testing_config::ConfigScene;
using testing_config::LocalMillis;

// Local time runs two hours ahead of UTC in these tests.
constexpr int64_t kOffset = 2 * 3600;

class DailyDataControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Wall().SetUtcOffset(kOffset);
    SetLocal(2024, 5, 15, 10, 0);  // a Wednesday
  }
  // The scene goes first, while the clock is still fixed. The clock is shared by the whole
  // process, so real time and a zero offset are put back for the tests that follow.
  void TearDown() override {
    scene.reset();
    engine::Wall().UseRealTime();
    engine::Wall().SetUtcOffset(0);
  }

  static void SetLocal(int year, int month, int day, int hour, int minute) {
    engine::Wall().SetFixed(LocalMillis(year, month, day, hour, minute, kOffset));
  }

  // The old scene is destroyed before the new one is built; assigning alone would construct the
  // second while the first still used the same databases. References into the old scene dangle
  // afterwards.
  ConfigScene& Launch() {
    scene.reset();
    scene = std::make_unique<ConfigScene>(*save, *words, testing_config::ThemeTable(), testing_config::WeekdayTable());
    return *scene;
  }
  // Needs a scene to exist, and refers to the newest one.
  DailyDataController& Calendar() { return *scene->calendar; }

  // value() throws when no month document is stored, which fails the test.
  TodayDailyEntity StoredMonth() { return save->GetCollection<TodayDailyEntity>().FindById(1).value(); }
  std::optional<DailyEntity> StoredDay(int64_t day) { return save->GetCollection<DailyEntity>().FindById(day); }
  // ASSERT_TRUE requires a void function, and its failure leaves this helper, not the calling
  // test.
  void StoreMonth(const TodayDailyEntity& month) { ASSERT_TRUE(save->GetCollection<TodayDailyEntity>().Upsert(month)); }

  static GameType KindOn(int year, int month, int day) {
    // Sunday first, as in the weekday table. 15 May 2024 is a Wednesday, index 3, so Daily.
    const GameType kinds[] = {GameType::Photo, GameType::Daily, GameType::Clues, GameType::Daily,
                              GameType::Photo, GameType::Clues, GameType::Daily};
    return kinds[DateTime::Make(year, month, day).dayOfWeek];
  }

  std::unique_ptr<engine::store::Database> save = engine::store::Database::OpenInMemory();
  std::unique_ptr<engine::store::Database> words = engine::store::Database::OpenInMemory();
  // Declared after the databases, so it is destroyed before them.
  std::unique_ptr<ConfigScene> scene;
};

TEST_F(DailyDataControllerTest, FirstStartDescribesTodayWithTheFirstPuzzleOfItsKind) {
  Launch();
  const DailyInfo& info = Calendar().GetTodayDailyInfo();
  EXPECT_EQ(info.DayNo, 15);
  EXPECT_EQ(info.DailyDate, DateTime::Make(2024, 5, 15));
  EXPECT_EQ(info.Today, DateTime::Make(2024, 5, 15));
  EXPECT_EQ(info.GameType, GameType::Daily);  // Wednesday
  EXPECT_EQ(info.DailyStatus, 0);
  EXPECT_EQ(info.LevelNo, 1);
  // Nothing was selected or played: describing today during launch is enough to create and store
  // its document.
  EXPECT_EQ(StoredDay(15), DailyEntity::CreateDefault(15));
  EXPECT_EQ(Calendar().GetCurrentRemainCoinNum(), 5);
  EXPECT_EQ(StoredMonth().DayLevelNoDic, (std::map<int32_t, int32_t>{{15, 1}}));
  EXPECT_EQ(StoredMonth().LastDailyTicks, 0);  // only a daily activity writes it
}

TEST_F(DailyDataControllerTest, CompletingADayMarksItEarnsAStarAndMovesItsKindOn) {
  Launch();
  // A failed puzzle writes nothing, so the star count and status below keep their first values.
  Calendar().SetDailyLevelCompleted(false);
  EXPECT_EQ(StoredMonth().StarCount, 0);
  EXPECT_EQ(StoredDay(15)->Status, 0);

  Calendar().SetDailyTicks();
  Calendar().SetDailyLevelCompleted(true);
  TodayDailyEntity month = StoredMonth();
  EXPECT_EQ(month.StarCount, 1);
  // Wednesday is a Daily, so just that kind's index moves, from 1 to 2.
  EXPECT_EQ(month.Type3Index, 2);
  EXPECT_EQ(month.Type1Index, 1);
  EXPECT_EQ(month.LastDailyTicks, DateTime::Make(2024, 5, 15).ToUnixSeconds());
  EXPECT_EQ(StoredDay(15)->Status, 1);
  // The description waits for a refresh; today's number stays when its index moves on.
  EXPECT_EQ(Calendar().GetTodayDailyInfo().DailyStatus, 0);
  DailyInfo refreshed = Calendar().RefreshDailyInfo();
  EXPECT_EQ(refreshed.DailyStatus, 1);
  EXPECT_EQ(refreshed.LevelNo, 1);
  // No day was unlocked here, so the answer rests on the refreshed status of today.
  EXPECT_FALSE(Calendar().HasUnCompletedDaily());
}

TEST_F(DailyDataControllerTest, SelectingDaysUnlocksThemOnceAndAdvancesThePreviousKind) {
  Launch();
  EXPECT_TRUE(Calendar().DailyItemClick(15));
  EXPECT_FALSE(Calendar().DailyItemClick(16));

  DailyInfo earlier = Calendar().SetCurrentDayNo(13);  // a Monday
  EXPECT_EQ(earlier.DayNo, 13);
  EXPECT_EQ(earlier.GameType, GameType::Daily);
  EXPECT_EQ(earlier.DailyDate, DateTime::Make(2024, 5, 13));
  EXPECT_EQ(earlier.LevelNo, 2);  // today's Daily selection moved the index on first
  TodayDailyEntity month = StoredMonth();
  EXPECT_EQ(month.CurrentDaily, 13);
  // Day 15 is missing although it was on show, because only SetCurrentDayNo unlocks a day.
  EXPECT_EQ(month.UnlockDays, (std::set<int32_t>{13}));
  EXPECT_EQ(month.Type3Index, 2);
  EXPECT_TRUE(Calendar().HasUnlock(13));

  // Today is unlocked by its first selection, moving on the kind of day 13 (a Daily)...
  Calendar().SetCurrentDayNo(15);
  // Choosing today clears the chosen day to 0 instead of storing 15.
  EXPECT_EQ(StoredMonth().CurrentDaily, 0);
  EXPECT_EQ(StoredMonth().Type3Index, 3);
  // ...and an unlocked day moves nothing.
  Calendar().SetCurrentDayNo(13);
  Calendar().SetCurrentDayNo(13);
  EXPECT_EQ(StoredMonth().Type3Index, 3);

  // Completing the chosen day takes the calendar back to today.
  Calendar().SetDailyLevelCompleted(true);
  EXPECT_EQ(StoredDay(13)->Status, 1);
  EXPECT_EQ(Calendar().RefreshDailyInfo().DayNo, 15);

  LogCapture log;
  // The values lie on both sides of the valid range. Each call hands back the cached description,
  // which the refresh above set to day 15.
  for (int32_t bad : {0, -3, 32}) {
    EXPECT_EQ(Calendar().SetCurrentDayNo(bad).DayNo, 15) << bad;
  }
  EXPECT_TRUE(log.Contains(LogChannel::Error, "day 32 is not a day of this month"));
  EXPECT_EQ(StoredMonth().UnlockDays, (std::set<int32_t>{13, 15}));
}

TEST_F(DailyDataControllerTest, RunningIndexesWrapToOneAfterTheirCount) {
  TodayDailyEntity month = TodayDailyEntity::CreateDefault();
  month.Type1Index = 10;
  month.Type2Index = 21;
  month.Type3Index = 213;
  // Stored before Launch because the controller copies the month document when the scene is built.
  // The launch resets the month, as LastDailyTicks is still 0, but leaves the indexes alone.
  StoreMonth(month);
  Launch();
  Calendar().SetCurrentTypeLevel(GameType::Clues);
  Calendar().SetCurrentTypeLevel(GameType::Photo);
  Calendar().SetCurrentTypeLevel(GameType::Daily);
  Calendar().SetCurrentTypeLevel(GameType::Common);
  // Moving an index does not save it, so the month is written here before the stored values are
  // read.
  Calendar().UpdateTodayDaily();
  EXPECT_EQ(StoredMonth().Type1Index, 1);
  EXPECT_EQ(StoredMonth().Type2Index, 1);
  EXPECT_EQ(StoredMonth().Type3Index, 1);
  EXPECT_EQ(Calendar().GetLevelNo(GameType::Common, 20), 0);
  EXPECT_FALSE(StoredMonth().DayLevelNoDic.contains(20));
}

TEST_F(DailyDataControllerTest, UncompletedDailyLooksAtUnlockedDaysThenTheCurrentOne) {
  Launch();
  Calendar().SetCurrentDayNo(3);
  Calendar().SetDailyLevelCompleted(true);
  Calendar().SetCurrentDayNo(5);
  EXPECT_TRUE(Calendar().HasUnCompletedDaily());  // 5 is open
  Calendar().SetDailyLevelCompleted(true);
  Calendar().RefreshDailyInfo();  // today, open
  // Days 3 and 5 are completed by now, so this true comes from the current day, 15, which was
  // never unlocked.
  EXPECT_TRUE(Calendar().HasUnCompletedDaily());
  Calendar().SetDailyLevelCompleted(true);
  Calendar().RefreshDailyInfo();
  EXPECT_FALSE(Calendar().HasUnCompletedDaily());
  EXPECT_EQ(Calendar().GetStarCount(), 3);
}

TEST_F(DailyDataControllerTest, ANewLocalMonthResetsTheMonthButKeepsIndexesAndTheme) {
  SetLocal(2024, 5, 31, 23, 30);
  Launch();
  Calendar().SetCurrentDayNo(30);
  Calendar().SetDailyLevelCompleted(true);
  // Completing day 30 keeps it selected until the next recompute, so these letters come off its
  // budget. The new month then has both a status and a coin count of 3 to restore.
  Calendar().SetCurDailyCoinNumEntity(-2);
  // Completion set CurrentDaily back to 0; choosing 29 gives the month change a chosen day to
  // clear.
  Calendar().SetCurrentDayNo(29);
  Calendar().SendTheme();
  TodayDailyEntity may = StoredMonth();
  ASSERT_EQ(may.StarCount, 1);
  ASSERT_EQ(may.CurrentDaily, 29);
  ASSERT_EQ(StoredDay(30)->Status, 1);

  // 00:30 local on 1 June is still 31 May in UTC: the local date decides.
  SetLocal(2024, 6, 1, 0, 30);
  // Makes sure the two dates really differ, otherwise the test would pass with a UTC date too.
  ASSERT_EQ(engine::Wall().UtcNow().month, 5);
  auto& s = Launch();
  TodayDailyEntity june = StoredMonth();
  EXPECT_EQ(june.StarCount, 0);
  EXPECT_EQ(june.CurrentDaily, 0);
  EXPECT_TRUE(june.UnlockDays.empty());
  ASSERT_EQ(KindOn(2024, 6, 1), GameType::Daily);  // a Saturday
  // The May entries are gone, and 1 June takes the Daily index carried over from May as its
  // number.
  EXPECT_EQ(june.DayLevelNoDic, (std::map<int32_t, int32_t>{{1, may.Type3Index}}));
  EXPECT_FALSE(june.IsMonthGainTheme);
  EXPECT_EQ(june.ThemeId, 1001);
  EXPECT_EQ(june.Type3Index, may.Type3Index);
  EXPECT_EQ(june.Type2Index, may.Type2Index);
  // This day had Status 1 and 3 letters left, so equality with a new day proves both were reset.
  EXPECT_EQ(StoredDay(30), DailyEntity::CreateDefault(30));
  EXPECT_EQ(StoredDay(31), DailyEntity::CreateDefault(31));
  EXPECT_EQ(s.calendar->GetTodayDailyInfo().DayNo, 1);
  EXPECT_EQ(s.calendar->GetTodayDailyInfo().GameType, KindOn(2024, 6, 1));
  EXPECT_EQ(s.calendar->NextRewardThemeId(), 1002);
}

TEST_F(DailyDataControllerTest, MonthlyThemeIsGrantedInOrderAndNeverPastTheTable) {
  auto& s = Launch();
  EXPECT_EQ(Calendar().NextRewardThemeId(), 1001);
  Calendar().SendTheme();
  EXPECT_EQ(StoredMonth().ThemeId, 1001);
  EXPECT_TRUE(StoredMonth().IsMonthGainTheme);
  EXPECT_EQ(s.profile->ShowThemeId(), 1001);
  EXPECT_TRUE(s.profile->IsGainThemeId(1001));
  // The theme is shown and owned, yet no signal goes out, because SendTheme passes false to
  // SetThemeId.
  EXPECT_TRUE(s.themeSignals.empty());
  EXPECT_EQ(Calendar().NextRewardThemeId(), 1002);

  // The table ends at 1003.
  TodayDailyEntity month = StoredMonth();
  // Jumps straight to the last theme of the table, so the next grant would be 1004.
  month.ThemeId = 1003;
  month.IsMonthGainTheme = false;
  StoreMonth(month);
  // The relaunch makes the controller load the edited document. The reference s is dead from here
  // on, hence the new name.
  auto& again = Launch();
  EXPECT_EQ(again.calendar->NextRewardThemeId(), 1004);
  LogCapture log;
  again.calendar->SendTheme();
  EXPECT_TRUE(log.Contains(LogChannel::Error, "the theme table has no theme 1004"));
  EXPECT_EQ(StoredMonth().ThemeId, 1003);
  EXPECT_FALSE(StoredMonth().IsMonthGainTheme);
  // The refused grant reaches neither the month document nor the profile, which still shows the
  // theme granted before the relaunch.
  EXPECT_EQ(again.profile->ShowThemeId(), 1001);
  EXPECT_FALSE(again.profile->IsGainThemeId(1004));
}

TEST_F(DailyDataControllerTest, CoinLettersAreSpentFromTheSelectedDayAndStopAtZero) {
  Launch();
  Calendar().SetCurDailyCoinNumEntity(-2);
  EXPECT_EQ(Calendar().GetCurrentRemainCoinNum(), 3);
  EXPECT_EQ(StoredDay(15)->RemainCoinNum, 3);
  // 3 - 10 would be -7; the stored count stops at 0.
  Calendar().SetCurDailyCoinNumEntity(-10);
  EXPECT_EQ(StoredDay(15)->RemainCoinNum, 0);
  // Another day has its own budget.
  Calendar().SetCurrentDayNo(2);
  EXPECT_EQ(Calendar().GetCurrentRemainCoinNum(), 5);
}

TEST_F(DailyDataControllerTest, AShortWeekdayTablePlaysDailyPuzzles) {
  DailyConfig shortTable = testing_config::WeekdayTable();
  // Rows 0 to 2 remain, so today, Wednesday with index 3, has none.
  shortTable.dataArray.resize(3);  // Sunday to Tuesday
  shortTable.dataArray[2].type = 9;
  // The capture starts before the scene is built, because the missing row is already logged during
  // launch.
  LogCapture log;
  scene = std::make_unique<ConfigScene>(*save, *words, testing_config::ThemeTable(), shortTable);
  EXPECT_EQ(Calendar().GetTodayDailyInfo().GameType, GameType::Daily);
  EXPECT_TRUE(log.Contains(LogChannel::Error, "DailyConfig has no row for weekday 3"));
  EXPECT_EQ(Calendar().SetCurrentDayNo(14).GameType, GameType::Daily);  // Tuesday, kind 9
  EXPECT_TRUE(log.Contains(LogChannel::Error, "DailyConfig row 2 has the kind 9"));
}

// The running numbers of the picture and clue kinds are keys of the shipped word database.
TEST(DailyCalendarContentTest, EveryPuzzleNumberOfTheCalendarIsInTheWordDatabase) {
  auto opened = engine::store::Database::Open(testing_support::BuildDir() / "StreamingAssets" / "WordDB" / "Word.db",
                                              {.readOnly = true});
  // Must stop the test on failure, since the database is dereferenced next.
  ASSERT_TRUE(opened) << opened.error;
  auto photos = opened.database->GetCollection<PhotoDailyEntity>();
  auto clues = opened.database->GetCollection<CluesDailyEntity>();
  // Starts at 1 and includes the count, the same range the wrapping indexes run through.
  for (int32_t n = 1; n <= DailyDataController::TYPE_2_COUNT; ++n) EXPECT_TRUE(photos.FindById(n)) << "photo " << n;
  for (int32_t n = 1; n <= DailyDataController::TYPE_1_COUNT; ++n) EXPECT_TRUE(clues.FindById(n)) << "clues " << n;
}

}  // namespace
}  // namespace tessary
