#pragma once
// The month state of the daily-challenge calendar: one document, Id 1.
#include <cstdint>
#include <map>
#include <set>

#include "engine/store/fields.h"

namespace tessary {

struct TodayDailyEntity {
  static constexpr const char* kCollection = "TodayDailyEntity";

  int32_t Id = 0;
  // The local date at midnight of the last daily activity, in seconds since 1970-01-01 as if it were UTC.
  int64_t LastDailyTicks = 0;
  int32_t CurrentDaily = 0;  // day of the month chosen for play; 0 = today
  int32_t Type1Index = 0;    // running number of Clues puzzles, 1 .. 10
  int32_t Type2Index = 0;    // running number of Photo puzzles, 1 .. 21
  int32_t Type3Index = 0;    // running number of Daily puzzles, 1 .. 213
  int32_t StarCount = 0;     // days completed this month
  int32_t ThemeId = 0;       // last monthly reward theme granted; 0 = none yet
  bool IsMonthGainTheme = false;
  std::set<int32_t> UnlockDays;             // days of this month opened for play
  std::map<int32_t, int32_t> DayLevelNoDic;  // day of the month -> that day's puzzle number

  // Every running index at 1, nothing else set.
  static TodayDailyEntity CreateDefault() {
    TodayDailyEntity e;
    e.Id = 1;
    e.Type1Index = 1;
    e.Type2Index = 1;
    e.Type3Index = 1;
    return e;
  }

  static void Describe(engine::store::Fields<TodayDailyEntity>& f) {
    using T = TodayDailyEntity;
    f.Field("LastDailyTicks", &T::LastDailyTicks);
    f.Field("CurrentDaily", &T::CurrentDaily);
    f.Field("Type1Index", &T::Type1Index);
    f.Field("Type2Index", &T::Type2Index);
    f.Field("Type3Index", &T::Type3Index);
    f.Field("StarCount", &T::StarCount);
    f.Field("ThemeId", &T::ThemeId);
    f.Field("IsMonthGainTheme", &T::IsMonthGainTheme);
    f.Field("UnlockDays", &T::UnlockDays);
    f.Field("DayLevelNoDic", &T::DayLevelNoDic);
  }
  bool operator==(const TodayDailyEntity&) const = default;
};

}  // namespace tessary
