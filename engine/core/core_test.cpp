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
  LogCapture outer;
  { LogCapture inner; Log("inner only"); }
  Log("outer");
  EXPECT_FALSE(outer.Contains("inner only"));
  EXPECT_TRUE(outer.Contains("outer"));
}

TEST(FrameClock, ScaledAndUnscaledTime) {
  FrameClock clock;
  clock.SetTimeScale(0.5f);
  for (int i = 0; i < 60; ++i) clock.Advance(FrameClock::kFixedStep);
  EXPECT_EQ(clock.FrameCount(), 60);
  EXPECT_NEAR(clock.UnscaledTime(), 1.0, 1e-5);
  EXPECT_NEAR(clock.Time(), 0.5, 1e-5);
  EXPECT_FLOAT_EQ(clock.DeltaTime(), FrameClock::kFixedStep * 0.5f);
}

TEST(WallClock, CalendarRoundTripsAndWeekdays) {
  struct Case { int y, m, d; int weekday; };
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
  EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DateTime::FromUnixSeconds(-1).second, 59);
}

TEST(WallClock, FixedClockAdvancesOnlyByHand) {
  WallClock clock;
  auto t = ParseIsoTime("2026-12-26T10:00:00Z");
  ASSERT_TRUE(t);
  clock.SetFixed(*t);
  clock.SetUtcOffset(3600);
  EXPECT_EQ(clock.NowUnixSeconds(), *t / 1000);
  EXPECT_EQ(clock.LocalNow().hour, 11);
  for (int i = 0; i < 60; ++i) clock.Advance(1.0 / 60.0);
  EXPECT_EQ(clock.NowUnixMillis(), *t + 1000);
  EXPECT_EQ(ParseIsoTime("2026-12-26T10:00:00+02:00").value(), *t - 7200 * 1000);
  EXPECT_FALSE(ParseIsoTime("2026-02-30"));
  EXPECT_FALSE(ParseIsoTime("yesterday"));
}

TEST(Random, SameSeedSameSequenceAndRanges) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.NextU32(), b.NextU32());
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
    ASSERT_LE(f, 2.5f);
    ASSERT_LE(a.InsideUnitCircle().Length(), 1.0f + 1e-6f);
  }
  EXPECT_EQ(seen.size(), 5u);
}

TEST(FileIo, AtomicWriteReplacesWholeFile) {
  testing_support::TempDir dir;
  auto file = dir / "sub/save.txt";
  ASSERT_TRUE(WriteFileAtomic(file, "first"));
  ASSERT_TRUE(WriteFileAtomic(file, "second"));
  EXPECT_EQ(ReadFile(file).value(), "second");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
  EXPECT_FALSE(ReadFile(dir / "absent"));
}
