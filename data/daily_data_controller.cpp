/*
 * Works on in-memory copies of the month document and of the selected day's document, and writes
 * them back through their collections. Inject has to run before Initialize, which opens the day
 * collection and calls CheckDailyData to set _today, the date that later day comparisons use.
 * CalcDailyInfo turns this state into the selected date, kind, status and puzzle number, and
 * caches the day's document for coin spending and completion. Selecting or completing a day
 * advances the index of the kind in the cached _dailyInfo, so that cache must still describe the
 * day being left or finished.
 */
#include "data/daily_data_controller.h"

#include <string>

#include "data/config_controller.h"
#include "data/global_data_controller.h"
#include "data/theme_config.h"
#include "data/time_helper.h"
#include "engine/core/log.h"
#include "engine/di/container.h"

namespace tessary {

namespace {

constexpr const char* kLog = "DailyDataController";

bool IsDailyKind(int32_t type) {
  return type == static_cast<int32_t>(GameType::Photo) || type == static_cast<int32_t>(GameType::Clues) ||
         type == static_cast<int32_t>(GameType::Daily);
}

// index + 1, wrapping from count back to 1; a stored index outside 1..count wraps into it too.
int32_t NextIndex(int32_t index, int32_t count) {
  // The remainder keeps the sign of index, so count is added before the second one. With count 10,
  // an index of 10 gives 0 and answers 1, while -1 gives 9 and answers 10.
  int32_t inRange = ((index % count) + count) % count;
  return inRange + 1;
}

}  // namespace

void DailyDataController::Inject(engine::Container& container) {
  _container = &container;
  if (auto* today = container.Resolve<TodayDailyEntity>()) {
    // This is a copy, so later changes reach the store only through UpdateTodayDaily.
    _todayDaily = *today;
  } else {
    engine::LogError("no stored calendar document; the month is kept in memory only", kLog);
  }
  if (auto* collection = container.Resolve<engine::store::Collection<TodayDailyEntity>>()) _todayCollection = *collection;
  _dailyConfig = container.Resolve<DailyConfig>();
  _globalDataController = container.Resolve<GlobalDataController>();
  _configController = container.Resolve<ConfigController>();
}

void DailyDataController::Initialize() {
  // Without an earlier Inject the container is null, which ends in the same branch as a missing
  // collection.
  if (auto* days = _container ? _container->Resolve<engine::store::Collection<DailyEntity>>() : nullptr) {
    _dailyCollection = *days;
  } else {
    engine::LogError("no DailyEntity collection; the days are kept in memory only", kLog);
  }
  CheckDailyData();
}

void DailyDataController::Dispose() { _dailyCollection = {}; }

int64_t DailyDataController::TodayTicks() const { return TimeHelper::DateToTimeStamp(_today, true); }

// [SECTION] month state

void DailyDataController::CheckDailyData() {
  _today = engine::Wall().LocalNow().Date();
  // On 15 May this is the stamp of 1 May: activity on 30 April lies below it and triggers the
  // reset, activity on 1 May equals it and does not.
  const int64_t monthStart = TimeHelper::DateToTimeStamp(engine::DateTime::Make(_today.year, _today.month, 1), true);
  // LastDailyTicks is written only by a daily activity, so until then every check resets
  // again; nothing has changed in between, so that finds nothing to undo.
  if (_todayDaily.LastDailyTicks < monthStart) {
    // The stored days are reset before CalcDailyInfo below, which reads the selected day's status
    // and coin budget from them.
    UpdateAllDaily();
    _todayDaily.StarCount = 0;
    _todayDaily.IsMonthGainTheme = false;
    _todayDaily.CurrentDaily = 0;
    _todayDaily.UnlockDays.clear();
    _todayDaily.DayLevelNoDic.clear();
    UpdateTodayDaily();
  }
  _dailyInfo = CalcDailyInfo();
}

// Does not read the clock again: _today stays as the last CheckDailyData set it.
DailyInfo DailyDataController::RefreshDailyInfo() {
  _dailyInfo = CalcDailyInfo();
  return _dailyInfo;
}

// More than a calculation: it may record a puzzle number for the day and create the day's
// document, and it replaces the selected date, weekday row and day document.
DailyInfo DailyDataController::CalcDailyInfo() {
  int32_t day = _today.day;
  const int32_t current = _todayDaily.CurrentDaily;
  // CurrentDaily 0 stands for today. The upper bound is this month's real length, so a stored 31
  // falls back to today in a 30-day month.
  if (current > 0 && current <= engine::DateTime::DaysInMonth(_today.year, _today.month)) {
    day = current;
  } else if (current > 0) {
    engine::LogError("the chosen day " + std::to_string(current) + " is not a day of this month; showing today", kLog);
  }
  _selectedDate = engine::DateTime::Make(_today.year, _today.month, day);

  GameType kind = GameType::Daily;
  _dailyConfigData.reset();
  const size_t weekday = static_cast<size_t>(_selectedDate.dayOfWeek);
  if (_dailyConfig && weekday < _dailyConfig->dataArray.size()) {
    _dailyConfigData = _dailyConfig->dataArray[weekday];
    if (IsDailyKind(_dailyConfigData->type)) {
      kind = static_cast<GameType>(_dailyConfigData->type);
    } else {
      engine::LogError("DailyConfig row " + std::to_string(weekday) + " has the kind " +
                           std::to_string(_dailyConfigData->type) + "; playing a Daily puzzle",
                       kLog);
    }
  } else {
    engine::LogError("DailyConfig has no row for weekday " + std::to_string(weekday) + "; playing a Daily puzzle",
                     kLog);
  }

  DailyInfo info;
  info.DayNo = day;
  info.DailyDate = _selectedDate;
  info.Today = _today;
  info.GameType = kind;
  info.DailyStatus = GetDailyStatus(day);
  info.LevelNo = GetLevelNo(kind, day);
  // Keeps the document that SetCurDailyCoinNumEntity and SetDailyLevelCompleted change and save
  // later.
  _selectedDailyEntity = GetDailyEntityById(day);
  return info;
}

// [SECTION] days

DailyEntity DailyDataController::GetDailyEntityById(int32_t dayOfMonth) {
  if (auto found = _dailyCollection.FindById(dayOfMonth)) return *found;
  DailyEntity created = DailyEntity::CreateDefault(dayOfMonth);
  _dailyCollection.Insert(created);
  return created;
}

int32_t DailyDataController::GetDailyStatus(int32_t dayNo) const {
  auto found = _dailyCollection.FindById(dayNo);
  return found ? found->Status : 0;
}

bool DailyDataController::HasUnlock(int32_t dayNo) const { return _todayDaily.UnlockDays.contains(dayNo); }

bool DailyDataController::DailyItemClick(int32_t dayNo) const { return _today.day >= dayNo; }

bool DailyDataController::HasUnCompletedDaily() const {
  for (int32_t day : _todayDaily.UnlockDays) {
    if (GetDailyStatus(day) == 0) return true;
  }
  // Unlocked days are looked up in the collection, but this status is cached, so a completion
  // shows here only after the description is recomputed.
  return _dailyInfo.DailyStatus == 0;
}

void DailyDataController::UpdateAllDaily() {
  // Each day is a copy, so the reset values count only once Update writes them back.
  for (DailyEntity day : _dailyCollection.FindAll()) {
    day.Status = 0;
    day.RemainCoinNum = DailyEntity::kDayCoinBudget;
    _dailyCollection.Update(day);
  }
}

void DailyDataController::UpdateTodayDaily() { _todayCollection.Update(_todayDaily); }

void DailyDataController::UpdateDailyEntity(const DailyEntity& entity) { _dailyCollection.Update(entity); }

// [SECTION] reward theme

int32_t DailyDataController::NextRewardThemeId() const {
  return _todayDaily.ThemeId == 0 ? kFirstRewardThemeId : _todayDaily.ThemeId + 1;
}

void DailyDataController::SendTheme() {
  const int32_t next = NextRewardThemeId();
  // Checked before anything is written, so a refused grant leaves ThemeId as it was and the next
  // call asks for the same theme.
  if (!_configController || !_configController->GetThemeConfigDataById(next)) {
    engine::LogError("the theme table has no theme " + std::to_string(next) + "; no monthly theme is granted", kLog);
    return;
  }
  _todayDaily.ThemeId = next;
  _todayDaily.IsMonthGainTheme = true;
  if (_globalDataController) _globalDataController->SetThemeId(next, false);
  UpdateTodayDaily();
}

// [SECTION] play

DailyInfo DailyDataController::SetCurrentDayNo(int32_t dayNo) {
  if (dayNo < 1 || dayNo > engine::DateTime::DaysInMonth(_today.year, _today.month)) {
    engine::LogError("day " + std::to_string(dayNo) + " is not a day of this month; nothing selected", kLog);
    return _dailyInfo;
  }
  if (dayNo < _today.day) {
    _todayDaily.CurrentDaily = dayNo;
  } else if (dayNo == _today.day) {
    // Today is stored as 0 rather than by number, so on a later date of the month the calendar
    // shows the new today instead of staying on the old day.
    _todayDaily.CurrentDaily = 0;
  }
  _todayDaily.LastDailyTicks = TodayTicks();
  // Only a day's first selection moves an index; choosing an unlocked day again leaves the numbers
  // alone.
  if (!_todayDaily.UnlockDays.contains(dayNo)) {
    // The kind of the day selected before this one moves on.
    SetCurrentTypeLevel(_dailyInfo.GameType);
    _todayDaily.UnlockDays.insert(dayNo);
  }
  UpdateTodayDaily();
  // Recomputed last, so a newly unlocked day takes its number from the index just advanced:
  // leaving a Daily day at index 1 gives the next Daily day number 2.
  _dailyInfo = CalcDailyInfo();
  return _dailyInfo;
}

void DailyDataController::SetDailyTicks() {
  _todayDaily.LastDailyTicks = TodayTicks();
  UpdateTodayDaily();
}

void DailyDataController::SetDailyLevelCompleted(bool success) {
  if (!success) return;
  _todayDaily.CurrentDaily = 0;
  // _dailyInfo and _selectedDailyEntity still describe the finished day, because clearing
  // CurrentDaily takes effect only at the next CalcDailyInfo.
  SetCurrentTypeLevel(_dailyInfo.GameType);
  _todayDaily.LastDailyTicks = TodayTicks();
  _todayDaily.StarCount += 1;
  UpdateTodayDaily();
  _selectedDailyEntity.Status = 1;
  UpdateDailyEntity(_selectedDailyEntity);
}

void DailyDataController::SetCurDailyCoinNumEntity(int32_t subNum) {
  // Added in 64 bits so the sum itself cannot overflow; 3 letters with subNum -10 make -7, stored
  // as 0.
  int64_t remain = int64_t(_selectedDailyEntity.RemainCoinNum) + subNum;
  _selectedDailyEntity.RemainCoinNum = remain < 0 ? 0 : static_cast<int32_t>(remain);
  UpdateDailyEntity(_selectedDailyEntity);
}

// [SECTION] puzzle numbers

int32_t DailyDataController::GetLevelNo(tessary::GameType gameType, int32_t dayNo) {
  // Photo goes with Type2Index and Clues with Type1Index. SetCurrentTypeLevel must use the same
  // pairing, or a kind would read one index and advance another.
  switch (gameType) {
    case GameType::Photo: return CheckDailyLevelNo(dayNo, _todayDaily.Type2Index);
    case GameType::Clues: return CheckDailyLevelNo(dayNo, _todayDaily.Type1Index);
    case GameType::Daily: return CheckDailyLevelNo(dayNo, _todayDaily.Type3Index);
    default: return 0;
  }
}

int32_t DailyDataController::CheckDailyLevelNo(int32_t dayNo, int32_t levelNo) {
  // try_emplace leaves an existing entry alone: a day recorded with 1 still answers 1 after the
  // index has moved to 2.
  auto [at, added] = _todayDaily.DayLevelNoDic.try_emplace(dayNo, levelNo);
  (void)added;
  UpdateTodayDaily();
  return at->second;
}

void DailyDataController::SetCurrentTypeLevel(tessary::GameType type) {
  switch (type) {
    case GameType::Clues: _todayDaily.Type1Index = NextIndex(_todayDaily.Type1Index, TYPE_1_COUNT); break;
    case GameType::Photo: _todayDaily.Type2Index = NextIndex(_todayDaily.Type2Index, TYPE_2_COUNT); break;
    case GameType::Daily: _todayDaily.Type3Index = NextIndex(_todayDaily.Type3Index, TYPE_3_COUNT); break;
    default: break;
  }
}

}  // namespace tessary
