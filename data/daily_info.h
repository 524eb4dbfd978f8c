#pragma once
// The calendar's description of one day's puzzle (computed, not stored).
#include <cstdint>

#include "data/game_type.h"
#include "engine/core/wall_clock.h"

namespace tessary {

struct DailyInfo {
  int32_t DayNo = 0;                            // day of the month
  engine::DateTime DailyDate;                   // the day described (midnight, local date)
  engine::DateTime Today;                       // today's local date
  tessary::GameType GameType = tessary::GameType::Daily;  // the kind of the day's puzzle
  bool IsCurrent = false;                       // never filled
  int32_t DailyStatus = 0;                      // the day's Status: 0 open, 1 completed
  int32_t LevelNo = 0;                          // the day's puzzle number
  int32_t RemainCoinNum = 0;                    // never filled
};

}  // namespace tessary
