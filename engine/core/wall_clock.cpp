#include "engine/core/wall_clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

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
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = yoe + era * 400;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = int(doy - (153 * mp + 2) / 5 + 1);
  month = int(mp < 10 ? mp + 3 : mp - 9);
  year = int(y + (month <= 2));
}

bool DateTime::IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DateTime::DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12) return 0;
  return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

DateTime DateTime::FromUnixMillis(int64_t ms) {
  int64_t days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
  int64_t rest = ms - days * 86400000;
  DateTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = int(rest / 3600000);
  t.minute = int(rest / 60000 % 60);
  t.second = int(rest / 1000 % 60);
  t.millisecond = int(rest % 1000);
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

void WallClock::UseRealTime() {
  _fixed.reset();
  _fraction = 0;
}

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

std::optional<int64_t> ParseIsoTime(std::string_view text) {
  std::string s(text);
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, n = 0;
  if (std::sscanf(s.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &n) != 3) return std::nullopt;
  size_t pos = size_t(n);
  if (mo < 1 || mo > 12 || d < 1 || d > DateTime::DaysInMonth(y, mo)) return std::nullopt;
  if (pos < s.size() && (s[pos] == 'T' || s[pos] == ' ')) {
    int m = 0;
    if (std::sscanf(s.c_str() + pos + 1, "%2d:%2d%n", &h, &mi, &m) != 2) return std::nullopt;
    pos += 1 + size_t(m);
    if (pos < s.size() && s[pos] == ':') {
      if (std::sscanf(s.c_str() + pos + 1, "%2d%n", &sec, &m) != 1) return std::nullopt;
      pos += 1 + size_t(m);
    }
    if (h > 23 || mi > 59 || sec > 59) return std::nullopt;
  }
  int64_t offset = 0;
  if (pos < s.size()) {
    if (s[pos] == 'Z' && pos + 1 == s.size()) {
    } else if ((s[pos] == '+' || s[pos] == '-') && s.size() - pos == 6 && s[pos + 3] == ':') {
      int oh = 0, om = 0;
      if (std::sscanf(s.c_str() + pos + 1, "%2d:%2d", &oh, &om) != 2) return std::nullopt;
      offset = (int64_t(oh) * 3600 + om * 60) * (s[pos] == '+' ? 1 : -1);
    } else {
      return std::nullopt;
    }
  }
  DateTime t;
  t.year = y; t.month = mo; t.day = d; t.hour = h; t.minute = mi; t.second = sec;
  return t.ToUnixMillis() - offset * 1000;
}

}  // namespace engine
