/*
 * Checks the Ease curves through Evaluate, with one row of expected values for each Ease. The
 * three tests walk the same table: the first compares five sample points, the second demands exact
 * ends, and the third goes outside 0..1. A curve is covered only once it has a row in kCases, so a
 * new enumerator needs one too.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// One curve with its expected outputs. The name goes into the failure messages, since each test
// loops over all rows.
struct EaseCase {
  Ease ease;
  const char* name;
  float at[5];  // t = 0, 0.25, 0.5, 0.75, 1
};

// Values worked out from the curves' definitions, independently of the code.
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", {0.0f, 0.250000f, 0.500000f, 0.750000f, 1.000000f}},
    {Ease::InSine, "InSine", {0.0f, 0.076120f, 0.292893f, 0.617317f, 1.000000f}},
    {Ease::OutSine, "OutSine", {0.0f, 0.382683f, 0.707107f, 0.923880f, 1.000000f}},
    {Ease::InOutSine, "InOutSine", {0.0f, 0.146447f, 0.500000f, 0.853553f, 1.000000f}},
    {Ease::InQuad, "InQuad", {0.0f, 0.062500f, 0.250000f, 0.562500f, 1.000000f}},
    {Ease::OutQuad, "OutQuad", {0.0f, 0.437500f, 0.750000f, 0.937500f, 1.000000f}},
    {Ease::InOutQuad, "InOutQuad", {0.0f, 0.125000f, 0.500000f, 0.875000f, 1.000000f}},
    {Ease::InCubic, "InCubic", {0.0f, 0.015625f, 0.125000f, 0.421875f, 1.000000f}},
    {Ease::OutCubic, "OutCubic", {0.0f, 0.578125f, 0.875000f, 0.984375f, 1.000000f}},
    {Ease::InOutCubic, "InOutCubic", {0.0f, 0.062500f, 0.500000f, 0.937500f, 1.000000f}},
    {Ease::InQuart, "InQuart", {0.0f, 0.003906f, 0.062500f, 0.316406f, 1.000000f}},
    {Ease::OutQuart, "OutQuart", {0.0f, 0.683594f, 0.937500f, 0.996094f, 1.000000f}},
    {Ease::InOutQuart, "InOutQuart", {0.0f, 0.031250f, 0.500000f, 0.968750f, 1.000000f}},
    {Ease::InQuint, "InQuint", {0.0f, 0.000977f, 0.031250f, 0.237305f, 1.000000f}},
    {Ease::OutQuint, "OutQuint", {0.0f, 0.762695f, 0.968750f, 0.999023f, 1.000000f}},
    {Ease::InOutQuint, "InOutQuint", {0.0f, 0.015625f, 0.500000f, 0.984375f, 1.000000f}},
    {Ease::InExpo, "InExpo", {0.0f, 0.005524f, 0.031250f, 0.176777f, 1.000000f}},
    {Ease::OutExpo, "OutExpo", {0.0f, 0.823223f, 0.968750f, 0.994476f, 1.000000f}},
    {Ease::InOutExpo, "InOutExpo", {0.0f, 0.015625f, 0.500000f, 0.984375f, 1.000000f}},
    {Ease::InCirc, "InCirc", {0.0f, 0.031754f, 0.133975f, 0.338562f, 1.000000f}},
    {Ease::OutCirc, "OutCirc", {0.0f, 0.661438f, 0.866025f, 0.968246f, 1.000000f}},
    {Ease::InOutCirc, "InOutCirc", {0.0f, 0.066987f, 0.500000f, 0.933013f, 1.000000f}},
    {Ease::InBack, "InBack", {0.0f, -0.064137f, -0.087698f, 0.182590f, 1.000000f}},
    {Ease::OutBack, "OutBack", {0.0f, 0.817410f, 1.087698f, 1.064137f, 1.000000f}},
    {Ease::InOutBack, "InOutBack", {0.0f, -0.099682f, 0.500000f, 1.099682f, 1.000000f}},
    {Ease::InElastic, "InElastic", {0.0f, -0.005524f, -0.015625f, 0.088388f, 1.000000f}},
    {Ease::OutElastic, "OutElastic", {0.0f, 0.911612f, 1.015625f, 1.005524f, 1.000000f}},
    {Ease::InOutElastic, "InOutElastic", {0.0f, 0.011969f, 0.500000f, 0.988031f, 1.000000f}},
    {Ease::InBounce, "InBounce", {0.0f, 0.027344f, 0.234375f, 0.527344f, 1.000000f}},
    {Ease::OutBounce, "OutBounce", {0.0f, 0.472656f, 0.765625f, 0.972656f, 1.000000f}},
    {Ease::InOutBounce, "InOutBounce", {0.0f, 0.117188f, 0.500000f, 0.882812f, 1.000000f}},
};

}  // namespace

TEST(Ease, TableOfValues) {
  // These must stay in the order of at[]. The tolerance below covers float error and the table's
  // rounding to six decimals: InBack at 0.5 is 2.70158 × 0.125 - 1.70158 × 0.25 = -0.0876975,
  // listed as -0.087698.
  const float ts[5] = {0, 0.25f, 0.5f, 0.75f, 1};
  for (const EaseCase& c : kCases) {
    for (int i = 0; i < 5; ++i) {
      EXPECT_NEAR(Evaluate(c.ease, ts[i]), c.at[i], 2e-6f) << c.name << " at t = " << ts[i];
    }
  }
}

TEST(Ease, EndsAreExact) {
  // Tweens end on their target: every curve gives exactly 0 and 1 at the ends.
  for (const EaseCase& c : kCases) {
    // Compared without a tolerance, since the near check above would accept an end that is off by
    // a millionth.
    EXPECT_EQ(Evaluate(c.ease, 0), 0.0f) << c.name;
    EXPECT_EQ(Evaluate(c.ease, 1), 1.0f) << c.name;
  }
}

// Inputs are not clamped, so a formula can leave its domain: a circular curve takes the root of 1
// - t², which is -1.25 at t = 1.5 and would give NaN if unguarded. Only finiteness is asked for,
// not a value.
TEST(Ease, OutsideZeroToOneStaysFinite) {
  for (const EaseCase& c : kCases) {
    EXPECT_TRUE(std::isfinite(Evaluate(c.ease, -0.5f))) << c.name;
    EXPECT_TRUE(std::isfinite(Evaluate(c.ease, 1.5f))) << c.name;
  }
}
