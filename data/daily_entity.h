#pragma once
// One day of the daily-challenge month, keyed by the day of the month (1 .. 31).
#include <cstdint>

#include "engine/store/fields.h"

namespace tessary {

struct DailyEntity {
  static constexpr const char* kCollection = "DailyEntity";
  static constexpr int32_t kDayCoinBudget = 5;

  int64_t Id = 0;
  int32_t Status = 0;  // 0 open, 1 completed
  int32_t RemainCoinNum = 0;  // coin letters still available that day

  // A day as the calendar first creates it: open, with the full coin budget.
  static DailyEntity CreateDefault(int64_t dayOfMonth) {
    DailyEntity e;
    e.Id = dayOfMonth;
    e.RemainCoinNum = kDayCoinBudget;
    return e;
  }

  static void Describe(engine::store::Fields<DailyEntity>& f) {
    f.Field("Status", &DailyEntity::Status);
    f.Field("RemainCoinNum", &DailyEntity::RemainCoinNum);
  }
  bool operator==(const DailyEntity&) const = default;
};

}  // namespace tessary
