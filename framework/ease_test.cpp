/*
 * Checks the easing table against fixed values and then its edges. The first test fetches each
 * function through FromType, so it covers both the enumeration order and the curves. The second
 * covers out-of-range types, the ends, the midpoint and inputs outside 0..1.
 */
#include "framework/ease.h"

#include <gtest/gtest.h>

using namespace tessary;

namespace {

// One curve with its expected values at five evenly spaced points; the name appears in failure
// messages.
struct EaseCase {
  EaseType type;
  const char* name;
  float at[5];  // t = 0, 0.25, 0.5, 0.75, 1
};

// Worked out from the table's formulas, independently of the code.
const EaseCase kCases[] = {
    {EaseType::Linear, "Linear", {0.000000f, 0.250000f, 0.500000f, 0.750000f, 1.000000f}},
    {EaseType::QuadIn, "QuadIn", {0.000000f, 0.062500f, 0.250000f, 0.562500f, 1.000000f}},
    {EaseType::QuadOut, "QuadOut", {0.000000f, 0.437500f, 0.750000f, 0.937500f, 1.000000f}},
    {EaseType::QuadInOut, "QuadInOut", {0.000000f, 0.125000f, 0.500000f, 0.875000f, 1.000000f}},
    {EaseType::CubeIn, "CubeIn", {0.000000f, 0.015625f, 0.125000f, 0.421875f, 1.000000f}},
    {EaseType::CubeOut, "CubeOut", {0.000000f, 0.578125f, 0.875000f, 0.984375f, 1.000000f}},
    {EaseType::CubeInOut, "CubeInOut", {0.000000f, 0.062500f, 0.500000f, 0.937500f, 1.000000f}},
    {EaseType::BackIn, "BackIn", {0.000000f, -0.064137f, -0.087698f, 0.182590f, 1.000000f}},
    {EaseType::BackOut, "BackOut", {0.000000f, 0.817410f, 1.087698f, 1.064137f, 1.000000f}},
    {EaseType::BackInOut, "BackInOut", {0.000000f, -0.043849f, 0.500000f, 1.043849f, 1.000000f}},
    {EaseType::ExpoIn, "ExpoIn", {0.000977f, 0.005524f, 0.031250f, 0.176777f, 1.000000f}},
    {EaseType::ExpoOut, "ExpoOut", {0.000000f, 0.823223f, 0.968750f, 0.994476f, 0.999023f}},
    {EaseType::ExpoInOut, "ExpoInOut", {0.000488f, 0.015625f, 0.500000f, 0.984375f, 0.999512f}},
    {EaseType::SineIn, "SineIn", {0.000000f, 0.076120f, 0.292893f, 0.617317f, 1.000000f}},
    {EaseType::SineOut, "SineOut", {0.000000f, 0.382683f, 0.707107f, 0.923880f, 1.000000f}},
    {EaseType::SineInOut, "SineInOut", {0.000000f, 0.146447f, 0.500000f, 0.853553f, 1.000000f}},
    {EaseType::ElasticIn, "ElasticIn", {-0.000488f, -0.005524f, -0.015625f, 0.088388f, 1.000000f}},
    {EaseType::ElasticOut, "ElasticOut", {0.000000f, 0.911612f, 1.015625f, 1.005524f, 1.000488f}},
    {EaseType::ElasticInOut, "ElasticInOut", {-0.000244f, -0.007812f, 0.500000f, 1.007812f, 1.000244f}},
};

}  // namespace

TEST(FrameworkEase, TableOfValuesInEnumerationOrder) {
  const float ts[5] = {0, 0.25f, 0.5f, 0.75f, 1};
  int position = 0;
  for (const EaseCase& c : kCases) {
    // The cases are listed in enumeration order, so the running position must equal the
    // enumeration value; a renumbered or moved entry fails here.
    EXPECT_EQ(static_cast<int>(c.type), position++) << c.name;
    Easer easer = Ease::FromType(c.type);
    // The expected values carry six decimals, so the tolerance allows for their rounding as well
    // as for float error.
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(easer(ts[i]), c.at[i], 2e-6f) << c.name << " at t = " << ts[i];
  }
}

TEST(FrameworkEase, EdgeCases) {
  // 2^(10 * (0 - 1)) is 2^-10, or 1/1024.
  EXPECT_FLOAT_EQ(Ease::ExpoIn(0), 1.0f / 1024);  // no special case at the ends
  EXPECT_NEAR(Ease::ExpoOut(1), 0.99902f, 1e-5f);
  // 19 is one past the last entry and -1 one before the first; both fall back to Linear.
  EXPECT_EQ(Ease::FromType(static_cast<EaseType>(19)), Ease::Linear);
  EXPECT_EQ(Ease::FromType(static_cast<EaseType>(-1)), Ease::Linear);
  EXPECT_EQ(Ease::FromType(EaseType::ElasticInOut), Ease::ElasticInOut);
  // The midpoint, where the two halves must meet.
  EXPECT_EQ(Ease::QuadInOut(0.5f), 0.5f);
  EXPECT_EQ(Ease::ExpoInOut(0.5f), 0.5f);
  // BackIn dips below 0 with its minimum near 0.42; BackOut overshoots.
  EXPECT_LT(Ease::BackIn(0.42f), Ease::BackIn(0.3f));
  // Together with the line above this brackets the dip: the curve is higher on both sides of 0.42.
  EXPECT_LT(Ease::BackIn(0.42f), Ease::BackIn(0.55f));
  // 0.58 mirrors 0.42, so the dip below 0 becomes a rise above 1.
  EXPECT_GT(Ease::BackOut(0.58f), 1);
  // The remaining swing at the end is 2^-10 * 0.5, which gives about 1.000488.
  EXPECT_NE(Ease::ElasticOut(1), 1.0f);
  // Not clamped outside 0..1.
  EXPECT_FLOAT_EQ(Ease::QuadIn(2), 4);
  EXPECT_FLOAT_EQ(Ease::Linear(-0.5f), -0.5f);
}
