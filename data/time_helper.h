#pragma once
// Unix time stamps from the one wall clock, and the two countdown texts.
// tenBits true gives seconds, false milliseconds.
#include <cstdint>
#include <string>

#include "engine/core/wall_clock.h"

namespace tessary {

struct TimeHelper {
  static constexpr int64_t SEC_DAY = 86400;
  static constexpr int64_t SEC_H = 3600;
  static constexpr int64_t SEC_M = 60;

  // Current UTC time since the epoch.
  static int64_t GetTimeStamp(bool tenBits = true) { return GetUtcTimeStamp(tenBits); }
  static int64_t GetUtcTimeStamp(bool tenBits = true);
  // Local clock reading taken as if it were UTC.
  static int64_t GetLocalTimeStamp(bool tenBits = true);
  // 00:00 of the current UTC day.
  static int64_t GetUtcDayZero(bool tenBits = true);
  // The date-time's clock reading taken unchanged, whatever its zone.
  static int64_t DateToTimeStamp(const engine::DateTime& dateTime, bool tenBits = true);
  // The epoch in the local zone.
  static engine::DateTime GetStartTimeStamp(bool tenBits = true);
  // Milliseconds to the unit, halves rounding to the even neighbour.
  static int64_t FromMillis(int64_t ms, bool tenBits);

  // "1h 1m 0s", "2h", "1d 0h 1m": the last whole second still running.
  static std::string FormatSec(int64_t sec);
  // "29:59", "1:01:01".
  static std::string FormatSec2(int64_t sec);
};

}  // namespace tessary
