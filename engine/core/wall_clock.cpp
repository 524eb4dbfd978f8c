/*
 * Converts between Unix milliseconds and calendar fields, supplies the current time and reads ISO
 * 8601 text. Conversions go through a day number counted from 1970-01-01, so date arithmetic works
 * on one integer and the fields are rebuilt from it. The clock reads the system time unless a
 * fixed moment is set; a fixed clock moves by explicit steps that carry their sub-millisecond
 * remainder. Negative times round towards the earlier unit, which keeps the time of day in range
 * before 1970.
 */
#include "engine/core/wall_clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

// Counts years from March, so a leap day ends its year and one formula covers the month lengths.
// For 1970-01-01 the year becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 +
// 135080 - 719468 gives 0.
int64_t DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365, so the last day of a leap year does not spill
  // into the next.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = yoe + era * 400;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Month counted from March as 0: doy 306 gives mp 10, which becomes January, day 1, of the
  // following calendar year.
  const int64_t mp = (5 * doy + 2) / 153;
  day = int(doy - (153 * mp + 2) / 5 + 1);
  month = int(mp < 10 ? mp + 3 : mp - 9);
  year = int(y + (month <= 2));
}

bool DateTime::IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DateTime::DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Must come before the table lookup, which would read outside days for such a month.
  if (m < 1 || m > 12) return 0;
  return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

DateTime DateTime::FromUnixMillis(int64_t ms) {
  // Rounds down, as plain division would round towards zero: -1 ms is day -1 with rest 86399999,
  // or 23:59:59.999.
  int64_t days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
  int64_t rest = ms - days * 86400000;
  DateTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = int(rest / 3600000);
  t.minute = int(rest / 60000 % 60);
  t.second = int(rest / 1000 % 60);
  t.millisecond = int(rest % 1000);
  // days % 7 may be as low as -6, so 11 (4 + 7) keeps the sum positive: day 0 gives 4, day -1
  // gives 3.
  t.dayOfWeek = int(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  t.dayOfYear = int(days - DaysFromCivil(t.year, 1, 1) + 1);
  return t;
}

int64_t DateTime::ToUnixMillis() const {
  return DaysFromCivil(year, month, day) * 86400000 + int64_t(hour) * 3600000 + int64_t(minute) * 60000 +
         int64_t(second) * 1000 + millisecond;
}

int64_t DateTime::ToUnixSeconds() const {
  int64_t ms = ToUnixMillis();
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

// A day past the end of the month carries over: 2023-02-29 comes back as 2023-03-01.
DateTime DateTime::Make(int y, int mo, int d, int h, int mi, int s) {
  DateTime t;
  t.year = y; t.month = mo; t.day = d; t.hour = h; t.minute = mi; t.second = s;
  return FromUnixMillis(t.ToUnixMillis());  // normalises and fills the weekday
}

DateTime DateTime::AddDays(int days) const { return FromUnixMillis(ToUnixMillis() + int64_t(days) * 86400000); }
DateTime DateTime::AddSeconds(int64_t s) const { return FromUnixMillis(ToUnixMillis() + s * 1000); }

std::string DateTime::ToIso() const {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

int64_t WallClock::NowUnixMillis() const {
  if (_fixed) return *_fixed;
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t WallClock::NowUnixSeconds() const {
  int64_t ms = NowUnixMillis();
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

// A fixed offset wins; otherwise the system zone is asked for the clock's own moment, so a fixed
// clock gets the offset in force at that moment.
int64_t WallClock::UtcOffsetSeconds() const {
  if (_offset) return *_offset;
  std::time_t now = std::time_t(NowUnixSeconds());
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_gmtoff;
}

void WallClock::SetFixed(int64_t unixMillis) {
  _fixed = unixMillis;
  _fraction = 0;
}

// A fixed UTC offset stays in effect.
void WallClock::UseRealTime() {
  _fixed.reset();
  _fraction = 0;
}

// Carries the part below a millisecond, so short frames do not lose time: two steps of 1/60 s add
// 16 and then 17 ms. Does nothing on a real-time clock.
void WallClock::Advance(double seconds) {
  if (!_fixed || seconds <= 0) return;
  _fraction += seconds * 1000.0;
  auto whole = int64_t(_fraction);
  _fraction -= double(whole);
  *_fixed += whole;
}

WallClock& Wall() {
  static WallClock clock;
  return clock;
}

namespace {

constexpr int kIsoFirstYear = 1970;
constexpr int kIsoMaxOffsetMinutes = 14 * 60;

// Reads exactly `digits` decimal digits at pos (no sign, no spaces) and moves past them.
bool ReadDigits(std::string_view s, size_t& pos, int digits, int& value) {
  if (pos + size_t(digits) > s.size()) return false;
  value = 0;
  for (int i = 0; i < digits; ++i) {
    const char c = s[pos + size_t(i)];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  // pos moves only once all the digits have been read; on failure it stays put.
  pos += size_t(digits);
  return true;
}

bool ReadChar(std::string_view s, size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

std::optional<int64_t> ParseIsoTime(std::string_view s) {
  size_t pos = 0;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, ms = 0;
  if (!ReadDigits(s, pos, 4, y) || !ReadChar(s, pos, '-') || !ReadDigits(s, pos, 2, mo) ||
      !ReadChar(s, pos, '-') || !ReadDigits(s, pos, 2, d))
    return std::nullopt;
  if (y < kIsoFirstYear || mo < 1 || mo > 12 || d < 1 || d > DateTime::DaysInMonth(y, mo)) return std::nullopt;
  int64_t offsetSeconds = 0;
  if (pos < s.size()) {
    // A time of day; a zone belongs only to a date with a time.
    if (s[pos] != 'T' && s[pos] != ' ') return std::nullopt;
    ++pos;
    if (!ReadDigits(s, pos, 2, h) || !ReadChar(s, pos, ':') || !ReadDigits(s, pos, 2, mi)) return std::nullopt;
    if (ReadChar(s, pos, ':')) {
      if (!ReadDigits(s, pos, 2, sec)) return std::nullopt;
      if (ReadChar(s, pos, '.') || ReadChar(s, pos, ',')) {
        // A fraction of a second: milliseconds from its first three digits.
        size_t first = pos;
        // scale falls to 0 after three digits, so further ones are consumed but add nothing: ".5"
        // gives 500 and ".12345" gives 123.
        for (int scale = 100; pos < s.size() && s[pos] >= '0' && s[pos] <= '9'; ++pos, scale /= 10)
          ms += (s[pos] - '0') * scale;
        if (pos == first) return std::nullopt;
      }
    }
    // Leap seconds are refused: Unix time has no place for them.
    if (h > 23 || mi > 59 || sec > 59) return std::nullopt;
    if (pos < s.size() && s[pos] == 'Z') {
      ++pos;
    } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
      const int sign = s[pos] == '+' ? 1 : -1;
      ++pos;
      int oh = 0, om = 0;
      if (!ReadDigits(s, pos, 2, oh) || !ReadChar(s, pos, ':') || !ReadDigits(s, pos, 2, om)) return std::nullopt;
      if (om > 59 || oh * 60 + om > kIsoMaxOffsetMinutes) return std::nullopt;
      offsetSeconds = sign * (int64_t(oh) * 3600 + int64_t(om) * 60);
    }
    // Anything left over, such as a second zone or a trailing space, refuses the whole text.
    if (pos != s.size()) return std::nullopt;
  }
  DateTime t;
  t.year = y; t.month = mo; t.day = d; t.hour = h; t.minute = mi; t.second = sec; t.millisecond = ms;
  // Local time east of UTC is ahead of it, so the offset is subtracted: 1970-01-01T02:00+01:00
  // gives 3600000.
  const int64_t millis = t.ToUnixMillis() - offsetSeconds * 1000;
  if (millis < 0) return std::nullopt;  // before 1970 in UTC
  return millis;
}

}  // namespace engine
