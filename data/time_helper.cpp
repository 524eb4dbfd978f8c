/*
 * Turns wall-clock readings into Unix stamps and formats remaining seconds as countdown text. The
 * stamps are built in milliseconds and then pass through FromMillis, which returns them unchanged
 * or rounds them to seconds. The two formatters share no state and work only on the number they
 * are given.
 */
#include "data/time_helper.h"

#include <cstdio>

namespace tessary {

int64_t TimeHelper::FromMillis(int64_t ms, bool tenBits) {
  if (!tenBits) return ms;
  // Integer division truncates toward zero, so negative input is floored by hand: -1500 gives
  // whole -2 and rest 500, and the even -2 stands.
  int64_t whole = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
  int64_t rest = ms - whole * 1000;  // 0..999
  // Ties go to the even second: 1500 becomes 2, while 2500 stays 2.
  if (rest > 500 || (rest == 500 && whole % 2 != 0)) ++whole;
  return whole;
}

int64_t TimeHelper::GetUtcTimeStamp(bool tenBits) { return FromMillis(engine::Wall().NowUnixMillis(), tenBits); }

int64_t TimeHelper::GetLocalTimeStamp(bool tenBits) {
  return FromMillis(engine::Wall().NowUnixMillis() + engine::Wall().UtcOffsetSeconds() * 1000, tenBits);
}

int64_t TimeHelper::GetUtcDayZero(bool tenBits) {
  return FromMillis(engine::Wall().UtcNow().Date().ToUnixMillis(), tenBits);
}

int64_t TimeHelper::DateToTimeStamp(const engine::DateTime& dateTime, bool tenBits) {
  return FromMillis(dateTime.ToUnixMillis(), tenBits);
}

engine::DateTime TimeHelper::GetStartTimeStamp(bool) {
  return engine::DateTime::FromUnixSeconds(engine::Wall().UtcOffsetSeconds());
}

// Times at or below zero show as zero rather than as negative countdowns.
std::string TimeHelper::FormatSec(int64_t sec) {
  // One second comes off before the split: 3661 becomes 3660 and prints as "1h 1m 0s".
  int64_t s = sec - 1 > 0 ? sec - 1 : 0;
  char buf[64];
  if (s >= 86401) {
    int64_t d = s / 86400, r = s % 86400;
    if (r < 60) {
      std::snprintf(buf, sizeof buf, "%lldd", (long long)d);
    } else {
      std::snprintf(buf, sizeof buf, "%lldd %lldh %lldm", (long long)d, (long long)(r / 3600),
                    (long long)(s % 3600 / 60));
    }
  } else if (s >= 3601) {
    int64_t h = s / 3600, r = s % 3600;
    // A remainder under a minute is dropped: s = 7230 prints as "2h".
    if (r < 60) {
      std::snprintf(buf, sizeof buf, "%lldh", (long long)h);
    } else {
      std::snprintf(buf, sizeof buf, "%lldh %lldm %llds", (long long)h, (long long)(r / 60), (long long)(r % 60));
    }
  } else {
    std::snprintf(buf, sizeof buf, "%lldm %llds", (long long)(s / 60), (long long)(s % 60));
  }
  return buf;
}

std::string TimeHelper::FormatSec2(int64_t sec) {
  int64_t s = sec - 1 > 0 ? sec - 1 : 0;
  char buf[64];
  // 3662 gives s = 3661 and prints as "1:01:01"; s = 3600 still takes the minutes form, "60:00".
  if (s >= 3601) {
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", (long long)(s / 3600), (long long)(s % 3600 / 60),
                  (long long)(s % 60));
  } else {
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", (long long)(s / 60), (long long)(s % 60));
  }
  return buf;
}

}  // namespace tessary
