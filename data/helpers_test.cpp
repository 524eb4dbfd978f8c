/*
 * Pins the small data helpers to exact values: second rounding, clock stamps, countdown texts,
 * random picks, string reversal, curve points and shared constants. The tests need no fixture. The
 * state they share is the process-wide wall clock, so a test that fixes it has to hand it back to
 * real time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "data/array_helper.h"
#include "data/curve_helper.h"
#include "data/global_const.h"
#include "data/time_helper.h"
#include "engine/core/wall_clock.h"

using namespace tessary;

// An exact half goes to the even second, so 1500 ms and 2500 ms both give 2, while 2600 ms rounds
// up to 3. With false the milliseconds come back unchanged.
TEST(TimeHelper, HalfSecondsRoundToEven) {
  struct Case { int64_t ms; int64_t seconds; };
  for (auto c : {Case{1500, 2}, Case{2500, 2}, Case{2600, 3}, Case{3499, 3}, Case{4500, 4}, Case{5500, 6}})
    EXPECT_EQ(TimeHelper::FromMillis(c.ms, true), c.seconds) << c.ms;
  EXPECT_EQ(TimeHelper::FromMillis(2500, false), 2500);
}

TEST(TimeHelper, StampsFollowTheWallClock) {
  engine::Wall().SetFixed(engine::ParseIsoTime("2026-12-26T23:30:00Z").value());
  // Two hours ahead of UTC turns 23:30 on the 26th into 01:30 on the 27th, so local and UTC
  // results fall on different dates and a mix-up would show.
  engine::Wall().SetUtcOffset(2 * 3600);
  EXPECT_EQ(TimeHelper::GetTimeStamp(true), engine::ParseIsoTime("2026-12-26T23:30:00Z").value() / 1000);
  EXPECT_EQ(TimeHelper::GetLocalTimeStamp(true), engine::ParseIsoTime("2026-12-27T01:30:00Z").value() / 1000);
  EXPECT_EQ(TimeHelper::GetUtcDayZero(true), engine::ParseIsoTime("2026-12-26").value() / 1000);
  // Local midnight of a date gives UTC midnight of the same date, whatever the zone.
  auto localMidnight = engine::Wall().LocalNow().Date();
  EXPECT_EQ(TimeHelper::DateToTimeStamp(localMidnight), engine::ParseIsoTime("2026-12-27").value() / 1000);
  // Without this the fixed time would leak into later tests in the same process.
  engine::Wall().UseRealTime();
}

TEST(TimeHelper, CountdownTexts) {
  struct Case { int64_t sec; const char* withUnits; const char* withColons; };
  // The texts show one second less than the input: 3662 reads as 3661 seconds, 1h 1m 1s. A larger
  // unit starts only past its boundary, so 3601 is still 60m 0s and 86401 is 24h.
  for (auto c : {Case{61, "1m 0s", "01:00"}, Case{3601, "60m 0s", "60:00"}, Case{3661, "1h 1m 0s", "1:01:00"},
                 Case{7201, "2h", "2:00:00"}, Case{86460, "1d", "24:00:59"}, Case{86400 + 61, "1d 0h 1m", "24:01:00"},
                 Case{90000, "1d 0h 59m", "24:59:59"}, Case{86401, "24h", "24:00:00"}, Case{1800, "29m 59s", "29:59"},
                 Case{3662, "1h 1m 1s", "1:01:01"}, Case{1, "0m 0s", "00:00"},
                 // At or below zero the countdown shows zero, never a negative text.
                 Case{0, "0m 0s", "00:00"}, Case{-30, "0m 0s", "00:00"}}) {
    EXPECT_EQ(TimeHelper::FormatSec(c.sec), c.withUnits) << c.sec;
    EXPECT_EQ(TimeHelper::FormatSec2(c.sec), c.withColons) << c.sec;
  }
}

TEST(ArrayHelper, RandPicksDistinctElements) {
  std::vector<int> v{4, 7, 9};
  EXPECT_EQ(ArrayHelper::Rand(v, 3), v);
  // A count at or above the list's size returns the whole list in its own order.
  EXPECT_EQ(ArrayHelper::Rand(v, 5), v);
  EXPECT_TRUE(ArrayHelper::Rand(v, 0).empty());
  engine::Random random(3);
  auto one = ArrayHelper::Rand(v, 1, random);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_NE(std::find(v.begin(), v.end(), one[0]), v.end());
  auto two = ArrayHelper::Rand(v, 2, random);
  EXPECT_NE(two[0], two[1]);
  // Repeated values: asking for more than the distinct ones ends with all of them.
  auto few = ArrayHelper::Rand(std::vector<int>{1, 1, 1, 2}, 3, random);
  EXPECT_EQ(few.size(), 2u);
  EXPECT_EQ(StrHelper::Reverse("abc"), "cba");
  EXPECT_EQ(StrHelper::Reverse(""), "");
}

TEST(CurveHelper, ParabolaPoints) {
  float time = 0;
  auto points = CurveHelper::GetParaCurvePoints({0, 0, 0}, {10, 5, 0}, -25, 10, time);
  ASSERT_EQ(points.size(), 11u);
  EXPECT_FLOAT_EQ(points[5].x, 5);
  // Height follows the square of the progress while x is linear: halfway, 5 * 0.5 * 0.5 = 1.25.
  EXPECT_FLOAT_EQ(points[5].y, 1.25f);
  EXPECT_EQ(points[10], engine::Vec3(10, 5, 0));
  EXPECT_NEAR(time, std::sqrt(125.0f) / 25, 1e-6);
  auto single = CurveHelper::GetParaCurvePoints({1, 2, 3}, {4, 5, 6}, 25, 0, time);
  // With zero segments only the end point remains.
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single[0], engine::Vec3(4, 5, 6));
  auto still = CurveHelper::GetParaCurvePoints({1, 1, 1}, {1, 1, 1}, 3, 4, time);
  EXPECT_EQ(still.size(), 5u);
  EXPECT_EQ(still[2], engine::Vec3(1, 1, 1));
  EXPECT_EQ(time, 0);
}

TEST(GlobalConst, Markers) {
  EXPECT_EQ(GlobalConst::NullChar, '0');
  EXPECT_EQ(GlobalConst::ErrorVec2Int, engine::Vec2Int(-1, -1));
  EXPECT_EQ(GlobalConst::SecPerDay, 86400);
}
