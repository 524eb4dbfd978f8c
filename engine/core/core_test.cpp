/*
 * Tests the engine's basic services: logging, frame and wall clocks, random numbers and file
 * access. Time is moved by hand through Advance and SetFixed, and random numbers come from a fixed
 * seed, so results do not depend on when the tests run. Log tests rely on scope, as a LogCapture
 * takes over the log while it lives. File tests work in a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "tests/support/temp_dir.h"

#include "engine/core/file_io.h"
#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/wall_clock.h"

using namespace engine;

TEST(Log, SinkIsReplaceableAndRestored) {
  {
    LogCapture capture;
    LogWarning("tile missing", "Board");
    ASSERT_EQ(capture.Records().size(), 1u);
    EXPECT_EQ(capture.Records()[0].channel, LogChannel::Warning);
    EXPECT_EQ(capture.Records()[0].context, "Board");
    EXPECT_TRUE(capture.Contains(LogChannel::Warning, "missing"));
    EXPECT_FALSE(capture.Contains(LogChannel::Error, "missing"));
  }
  // The inner capture takes the log for its block and must hand it back to outer, not to the
  // default sink, when it ends.
  LogCapture outer;
  { LogCapture inner; Log("inner only"); }
  Log("outer");
  EXPECT_FALSE(outer.Contains("inner only"));
  EXPECT_TRUE(outer.Contains("outer"));
}

TEST(FrameClock, ScaledAndUnscaledTime) {
  FrameClock clock;
  clock.SetTimeScale(0.5f);
  // Sixty fixed steps make one second of unscaled time and, at scale 0.5, half a second of scaled
  // time.
  for (int i = 0; i < 60; ++i) clock.Advance(FrameClock::kFixedStep);
  EXPECT_EQ(clock.FrameCount(), 60);
  EXPECT_NEAR(clock.UnscaledTime(), 1.0, 1e-5);
  EXPECT_NEAR(clock.Time(), 0.5, 1e-5);
  EXPECT_FLOAT_EQ(clock.DeltaTime(), FrameClock::kFixedStep * 0.5f);
}

TEST(WallClock, CalendarRoundTripsAndWeekdays) {
  struct Case { int y, m, d; int weekday; };
  // Weekdays count from Sunday as 0, so Thursday 1 January 1970 is 4. The 1969 date has negative
  // milliseconds and checks rounding before the epoch.
  for (auto c : {Case{1970, 1, 1, 4}, Case{2000, 2, 29, 2}, Case{2026, 12, 26, 6}, Case{1969, 12, 31, 3}}) {
    auto t = DateTime::Make(c.y, c.m, c.d, 13, 5, 7);
    auto back = DateTime::FromUnixMillis(t.ToUnixMillis());
    EXPECT_EQ(back.year, c.y);
    EXPECT_EQ(back.month, c.m);
    EXPECT_EQ(back.day, c.d);
    EXPECT_EQ(back.hour, 13);
    EXPECT_EQ(back.dayOfWeek, c.weekday) << c.y << "-" << c.m << "-" << c.d;
  }
  EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
  // 1900 divides by 100 but not by 400, so it is no leap year; 2000, used above, is one.
  EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
  // One second before the epoch is 23:59:59 of the day before, so the division has to round down,
  // not toward zero.
  EXPECT_EQ(DateTime::FromUnixSeconds(-1).second, 59);
}

TEST(WallClock, FixedClockAdvancesOnlyByHand) {
  WallClock clock;
  auto t = ParseIsoTime("2026-12-26T10:00:00Z");
  ASSERT_TRUE(t);
  clock.SetFixed(*t);
  // The offset moves LocalNow from 10 to 11 o'clock and leaves the Unix time as it was.
  clock.SetUtcOffset(3600);
  EXPECT_EQ(clock.NowUnixSeconds(), *t / 1000);
  EXPECT_EQ(clock.LocalNow().hour, 11);
  for (int i = 0; i < 60; ++i) clock.Advance(1.0 / 60.0);
  // Fractions of a millisecond have to be carried over: cutting each step of 16.67 ms to 16 would
  // give 960, not 1000.
  EXPECT_EQ(clock.NowUnixMillis(), *t + 1000);
  // 10:00 in a zone two hours ahead is 08:00 UTC, so the offset is subtracted.
  EXPECT_EQ(ParseIsoTime("2026-12-26T10:00:00+02:00").value(), *t - 7200 * 1000);
  EXPECT_FALSE(ParseIsoTime("2026-02-30"));
  EXPECT_FALSE(ParseIsoTime("yesterday"));
}

TEST(WallClock, IsoTimesAreReadOnlyWithEveryFieldInRange) {
  // Midnight UTC, the base for the sums below: 10:15 is 36900 seconds later, and seven more
  // seconds make 36907000 ms.
  const int64_t day = DateTime::Make(2026, 12, 26).ToUnixMillis();
  struct Accepted {
    const char* text;
    int64_t millis;
  };
  // Digits beyond milliseconds are cut off, a comma may stand for the point, and a zone behind UTC
  // adds time: -09:30 adds 34200000 ms.
  const Accepted accepted[] = {
      {"2026-12-26", day},
      {"2026-12-26T10:15", day + 36900000},
      {"2026-12-26 10:15:07", day + 36907000},
      {"2026-12-26T10:15:07Z", day + 36907000},
      {"2026-12-26T10:15:07.5Z", day + 36907500},
      {"2026-12-26T10:15:07,125", day + 36907125},
      {"2026-12-26T10:15:07.123456789Z", day + 36907123},
      {"2026-12-26T10:15:07+14:00", day + 36907000 - 14 * 3600000},
      {"2026-12-26T10:15:07-09:30", day + 36907000 + 34200000},
      {"2026-12-26T10:15:07-00:00", day + 36907000},
      {"2024-02-29T23:59:59Z", DateTime::Make(2024, 2, 29, 23, 59, 59).ToUnixMillis()},
      {"2000-02-29", DateTime::Make(2000, 2, 29).ToUnixMillis()},
      {"1970-01-01T00:00:00Z", 0},
      {"9999-12-31T23:59:59Z", DateTime::Make(9999, 12, 31, 23, 59, 59).ToUnixMillis()},
  };
  for (const Accepted& c : accepted) EXPECT_EQ(ParseIsoTime(c.text), c.millis) << c.text;

  // Each text breaks one rule or more: fixed digit counts, real calendar days, no 24:00 or second
  // 60, offsets up to 14:00 written with a colon, and nothing before or after the time. The lower
  // limit applies to the moment named, after the zone is taken off.
  const char* refused[] = {
      "",
      "yesterday",
      "2026-12-26T-9:-9:-9Z",  // negative fields
      "2026-12-26T10:15:07+-1:-1",
      "-999-01-01",
      "0999-01-01",  // before 1970
      "1969-12-31T23:59:59Z",
      "1970-01-01T00:30:00+01:00",  // a 1970 text that names a 1969 moment
      "10000-01-01",
      "2026-00-10", "2026-13-01", "2026-04-31", "2026-02-29", "1900-02-29", "2026-12-00", "2026-12-32",
      "2026-12-26T24:00", "2026-12-26T23:60", "2026-12-26T23:59:60Z", "2026-12-26T23:59:99",
      "2026-12-26T10:15:07+14:01", "2026-12-26T10:15:07-15:00", "2026-12-26T10:15:07+02:60",
      "2026-12-26T10:15:07+02", "2026-12-26T10:15:07+0200",
      "2026-12-26Z",  // a zone needs a time
      "2026-1-26", "2026-12-6", "2026-12-26T1:15", "2026-12-26T10:5", "2026-12-26T10:15:7",
      "2026-12-26T10:15:07.", "2026-12-26T10:15.5", "2026-12-26T10:15:07Zjunk", "2026-12-26T",
      "2026-12-26x", " 2026-12-26", "2026-12-26T10:15:07 Z", "+2026-12-26", "2026-12-26T10:15:07z",
  };
  for (const char* text : refused) EXPECT_FALSE(ParseIsoTime(text)) << text;
}

TEST(Random, SameSeedSameSequenceAndRanges) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.NextU32(), b.NextU32());
  // The upper bound is exclusive for integers, so an empty or reversed range has no value to pick
  // and gives the lower bound.
  EXPECT_EQ(a.Range(5, 5), 5);
  EXPECT_EQ(a.Range(5, 3), 5);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) {
    int v = a.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
    float f = a.Range(1.5f, 2.5f);
    ASSERT_GE(f, 1.5f);
    // The float range may touch its upper end through rounding, unlike the integer one.
    ASSERT_LE(f, 2.5f);
    ASSERT_LE(a.InsideUnitCircle().Length(), 1.0f + 1e-6f);
  }
  // All five values from -2 to 2 must turn up within the 1000 draws, so neither end is skipped.
  EXPECT_EQ(seen.size(), 5u);
}

TEST(FileIo, AtomicWriteReplacesWholeFile) {
  testing_support::TempDir dir;
  auto file = dir / "sub/save.txt";
  // Nothing here creates "sub"; the write has to make the missing folder.
  ASSERT_TRUE(WriteFileAtomic(file, "first"));
  ASSERT_TRUE(WriteFileAtomic(file, "second"));
  EXPECT_EQ(ReadFile(file).value(), "second");
  // A single entry in the folder proves that no temporary file was left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
  EXPECT_FALSE(ReadFile(dir / "absent"));
}
