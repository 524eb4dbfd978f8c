#pragma once
// The daily-challenge calendar of the current month of the device's local date. Each day has
// one puzzle whose kind (Photo, Clues, Daily) comes from the weekday table DailyConfig and whose
// number is taken once from a running index per kind, then fixed for that day. Completing a
// day marks it and earns a star; stars, unlocked days and day numbers start again each month,
// while the running indexes and the monthly reward theme carry on. It also keeps each day's
// budget of coin letters for the answer list.
//
// Dates are the local date counted as if it were UTC (engine::Wall().LocalNow(),
// TimeHelper::DateToTimeStamp).
//
// A singleton of the game scene. It reads from the container (Inject): TodayDailyEntity and its
// collection, DailyConfig, GlobalDataController and ConfigController; Initialize opens the
// DailyEntity collection (bound by the configuration installer).
#include <cstdint>
#include <optional>

#include "data/daily_config.h"
#include "data/daily_entity.h"
#include "data/daily_info.h"
#include "data/game_type.h"
#include "data/today_daily_entity.h"
#include "engine/core/wall_clock.h"
#include "engine/di/lifecycle.h"
#include "engine/store/collection.h"

namespace engine {
class Container;
}

namespace tessary {

class ConfigController;
class GlobalDataController;

class DailyDataController : public engine::IInitializable, public engine::IDisposable {
 public:
  static constexpr int32_t TYPE_1_COUNT = 10;   // Clues puzzles
  static constexpr int32_t TYPE_2_COUNT = 21;   // Photo puzzles
  static constexpr int32_t TYPE_3_COUNT = 213;  // Daily puzzles
  static constexpr int32_t kFirstRewardThemeId = 1001;

  DailyDataController() = default;
  DailyDataController(const DailyDataController&) = delete;
  DailyDataController& operator=(const DailyDataController&) = delete;
  void Inject(engine::Container& container);

  // Opens the day collection, then CheckDailyData().
  void Initialize() override;
  // Lets go of the day collection (the stored days stay).
  void Dispose() override;

  // Brings the calendar to today: a new month resets statuses, coin budgets, stars, the
  // selected day, unlocked days and day numbers; then the current DailyInfo is recomputed.
  void CheckDailyData();
  DailyInfo RefreshDailyInfo();
  const DailyInfo& GetTodayDailyInfo() const { return _dailyInfo; }
  const TodayDailyEntity& TodayDaily() const { return _todayDaily; }

  // The day's document; a missing one is created open with the full coin budget and stored.
  DailyEntity GetDailyEntityById(int32_t dayOfMonth);
  // The day's Status, 0 when it has no document (none is created).
  int32_t GetDailyStatus(int32_t dayNo) const;
  bool HasUnlock(int32_t dayNo) const;
  // The day is not after today.
  bool DailyItemClick(int32_t dayNo) const;
  // An unlocked day, or else the current day, is not completed.
  bool HasUnCompletedDaily() const;
  int32_t GetStarCount() const { return _todayDaily.StarCount; }
  // The theme the month awards: the last one granted + 1, or 1001 before the first.
  int32_t NextRewardThemeId() const;
  // Grants the month's reward theme and shows it (no theme signal). A theme the table lacks is
  // not granted (logged).
  void SendTheme();

  // Selects a day of this month for play; the answer is the new current DailyInfo.
  DailyInfo SetCurrentDayNo(int32_t dayNo);
  // Records today as the last daily activity (every daily-mode start).
  void SetDailyTicks();
  // With success: the selected day is completed, a star is earned and its kind's index moves on.
  void SetDailyLevelCompleted(bool success);
  int32_t GetCurrentRemainCoinNum() const { return _selectedDailyEntity.RemainCoinNum; }
  // Adds subNum (negative to spend) to the selected day's coin letters, never below 0; saved.
  void SetCurDailyCoinNumEntity(int32_t subNum);

  // The day's puzzle number for a kind; 0 (nothing recorded) for Common.
  int32_t GetLevelNo(tessary::GameType gameType, int32_t dayNo);
  // Records levelNo for the day unless it has a number already; answers the recorded one.
  int32_t CheckDailyLevelNo(int32_t dayNo, int32_t levelNo);
  // Moves that kind's running index on, wrapping to 1 after its count (not saved here).
  void SetCurrentTypeLevel(tessary::GameType type);
  DailyInfo CalcDailyInfo();
  // Every stored day gets Status 0 and the full coin budget; missing days stay missing.
  void UpdateAllDaily();
  void UpdateTodayDaily();
  void UpdateDailyEntity(const DailyEntity& entity);

  // The selected day (midnight) and today's date, as of the last CalcDailyInfo.
  const engine::DateTime& SelectedDate() const { return _selectedDate; }
  const engine::DateTime& Today() const { return _today; }

 private:
  int64_t TodayTicks() const;

  engine::Container* _container = nullptr;
  GlobalDataController* _globalDataController = nullptr;
  ConfigController* _configController = nullptr;
  const DailyConfig* _dailyConfig = nullptr;
  TodayDailyEntity _todayDaily = TodayDailyEntity::CreateDefault();
  engine::store::Collection<TodayDailyEntity> _todayCollection;
  engine::store::Collection<DailyEntity> _dailyCollection;

  engine::DateTime _today;
  engine::DateTime _selectedDate;
  std::optional<DailyConfigData> _dailyConfigData;  // the weekday row of the selected date
  DailyInfo _dailyInfo;
  DailyEntity _selectedDailyEntity = DailyEntity::CreateDefault(1);
};

}  // namespace tessary
