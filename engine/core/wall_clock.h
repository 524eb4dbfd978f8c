#pragma once
// The wall clock: UTC and local calendar time as 64-bit Unix seconds and milliseconds.
// Real by default; tests and headless runs fix it to a moment and advance it by hand
// (the app loop advances a fixed clock with the frame step, so runs repeat exactly).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A calendar moment without a zone; built from Unix time with or without a local offset.
struct DateTime {
  int year = 1970, month = 1, day = 1;  // month 1-12, day 1-31
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  int dayOfWeek = 4;  // 0 Sunday ... 6 Saturday
  int dayOfYear = 1;  // 1-366

  static DateTime FromUnixMillis(int64_t ms);
  static DateTime FromUnixSeconds(int64_t s) { return FromUnixMillis(s * 1000); }
  // Unix milliseconds of this moment read as UTC.
  int64_t ToUnixMillis() const;
  int64_t ToUnixSeconds() const;
  static DateTime Make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  DateTime AddDays(int days) const;
  DateTime AddSeconds(int64_t seconds) const;
  // Midnight of the same day.
  DateTime Date() const { return Make(year, month, day); }
  static int DaysInMonth(int year, int month);
  static bool IsLeapYear(int year);
  // "YYYY-MM-DDTHH:MM:SS"
  std::string ToIso() const;
  bool operator==(const DateTime& o) const { return ToUnixMillis() == o.ToUnixMillis(); }
  auto operator<=>(const DateTime& o) const { return ToUnixMillis() <=> o.ToUnixMillis(); }
};

// Days since 1970-01-01 for a civil date, and back.
int64_t DaysFromCivil(int year, int month, int day);
void CivilFromDays(int64_t days, int& year, int& month, int& day);

class WallClock {
 public:
  int64_t NowUnixMillis() const;
  int64_t NowUnixSeconds() const;
  DateTime UtcNow() const { return DateTime::FromUnixMillis(NowUnixMillis()); }
  DateTime LocalNow() const { return DateTime::FromUnixMillis(NowUnixMillis() + UtcOffsetSeconds() * 1000); }
  // Seconds that local time is ahead of UTC now.
  int64_t UtcOffsetSeconds() const;

  // Fixes the clock at a moment (Unix ms); it moves only through Advance from then on.
  void SetFixed(int64_t unixMillis);
  // Fixes the local offset (seconds east of UTC); otherwise the system zone is used.
  void SetUtcOffset(int64_t seconds) { _offset = seconds; }
  void UseRealTime();
  bool IsFixed() const { return _fixed.has_value(); }
  void Advance(double seconds);

 private:
  std::optional<int64_t> _fixed;
  double _fraction = 0;  // sub-millisecond remainder of Advance
  std::optional<int64_t> _offset;
};

// The one wall clock of the process.
WallClock& Wall();

// Parses an ISO 8601 moment into Unix ms: "YYYY-MM-DD" (midnight UTC), or
// "YYYY-MM-DDTHH:MM[:SS[.fff]]" ('T' or a space) with an optional "Z" or "+HH:MM"/"-HH:MM"
// offset (no offset: UTC). Every field must be in range: the year 1970 to 9999, a day the
// month has, hours 0-23, minutes and seconds 0-59, offsets within 14:00; the moment itself
// may not fall before 1970 in UTC. Nothing for any other text. Pure: safe for outside bytes.
std::optional<int64_t> ParseIsoTime(std::string_view text);

}  // namespace engine
