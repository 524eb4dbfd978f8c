/*
 * Shapes animation progress: each curve takes a normalised time t, meant to run from 0 to 1, and
 * returns eased progress over the same span. Evaluate picks the curve for an Ease value and passes
 * t on unchanged, so nothing here clamps t. The curves keep no state and can be called in any
 * order. Many are built from others: an out curve is often its in curve turned around, and InOut
 * joins such a pair. Back and elastic curves leave the 0 to 1 range on the way, so results must
 * not be assumed to stay inside it.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace engine::easing {

namespace {
constexpr float kHalfPi = kPi / 2;
constexpr float kBackS = 1.70158f;
constexpr float kBackS1 = 2.70158f;  // s + 1
constexpr float kBackInOutS = kBackS * 1.525f;
constexpr float kElastic = 2 * kPi / 3;  // period 0.3 of t
constexpr float kElasticInOut = 2 * kPi / 4.5f;

// In-out from an in curve and its out curve: the halves meet at 0.5.
template <float (*In)(float), float (*Out)(float)>
float InOut(float t) {
  // Each half runs its curve at double speed and half height. With the quad pair, t = 0.25 gives
  // In(0.5) * 0.5 = 0.125, and t = 0.75 gives Out(0.5) * 0.5 + 0.5 = 0.875.
  return t <= 0.5f ? In(2 * t) * 0.5f : Out(2 * t - 1) * 0.5f + 0.5f;
}
}  // namespace

float Linear(float t) { return t; }

float InSine(float t) { return 1 - std::cos(t * kHalfPi); }
float OutSine(float t) { return std::sin(t * kHalfPi); }
float InOutSine(float t) { return 0.5f - 0.5f * std::cos(t * kPi); }

float InQuad(float t) { return t * t; }
// Turning the in curve around in both time and value gives the out curve, so a change to InQuad
// carries over here and into InOutQuad.
float OutQuad(float t) { return 1 - InQuad(1 - t); }
float InOutQuad(float t) { return InOut<InQuad, OutQuad>(t); }

float InCubic(float t) { return t * t * t; }
float OutCubic(float t) { return 1 - InCubic(1 - t); }
float InOutCubic(float t) { return InOut<InCubic, OutCubic>(t); }

float InQuart(float t) { return t * t * t * t; }
float OutQuart(float t) { return 1 - InQuart(1 - t); }
float InOutQuart(float t) { return InOut<InQuart, OutQuart>(t); }

float InQuint(float t) { return t * t * t * t * t; }
float OutQuint(float t) { return 1 - InQuint(1 - t); }
float InOutQuint(float t) { return InOut<InQuint, OutQuint>(t); }

// The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to an exact 0.
float InExpo(float t) { return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
float OutExpo(float t) { return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }
float InOutExpo(float t) {
  if (t == 0 || t == 1) return t;
  return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
}

// The max keeps a t slightly past 1 from giving the square root of a negative number, which would
// be NaN.
float InCirc(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }
float OutCirc(float t) { return std::sqrt(std::max(0.0f, 1 - (t - 1) * (t - 1))); }
float InOutCirc(float t) { return InOut<InCirc, OutCirc>(t); }

// Dips to about -0.1 near t = 0.42 before rising to 1.
float InBack(float t) { return t * t * (kBackS1 * t - kBackS); }
float OutBack(float t) { return 1 - InBack(1 - t); }
float InOutBack(float t) {
  // Uses a larger overshoot than InBack, so the InOut helper cannot build this curve from InBack
  // and OutBack.
  constexpr float s = kBackInOutS;
  if (t < 0.5f) {
    float u = 2 * t;
    return u * u * ((s + 1) * u - s) / 2;
  }
  float u = 2 * t - 2;
  return (u * u * ((s + 1) * u + s) + 2) / 2;
}

float InElastic(float t) {
  // The formula misses 0 slightly at the start, so both ends are returned exactly.
  if (t == 0 || t == 1) return t;
  return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * kElastic);
}
float OutElastic(float t) {
  if (t == 0 || t == 1) return t;
  return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * kElastic) + 1;
}
float InOutElastic(float t) {
  if (t == 0 || t == 1) return t;
  float s = std::sin((20 * t - 11.125f) * kElasticInOut);
  return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * s) / 2 : std::pow(2.0f, -20 * t + 10) * s / 2 + 1;
}

float OutBounce(float t) {
  // n is d squared, so the first parabola reaches exactly 1 at t = 1 / d. Each later branch
  // recentres t on its own low point; t = 0.5 gives 7.5625 * 0.04545^2 + 0.75, about 0.7656.
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
float InBounce(float t) { return 1 - OutBounce(1 - t); }
float InOutBounce(float t) { return InOut<InBounce, OutBounce>(t); }

}  // namespace engine::easing

namespace engine {

float Evaluate(Ease ease, float t) {
  using namespace easing;
  switch (ease) {
    case Ease::Linear:
      return Linear(t);
    case Ease::InSine:
      return InSine(t);
    case Ease::OutSine:
      return OutSine(t);
    case Ease::InOutSine:
      return InOutSine(t);
    case Ease::InQuad:
      return InQuad(t);
    case Ease::OutQuad:
      return OutQuad(t);
    case Ease::InOutQuad:
      return InOutQuad(t);
    case Ease::InCubic:
      return InCubic(t);
    case Ease::OutCubic:
      return OutCubic(t);
    case Ease::InOutCubic:
      return InOutCubic(t);
    case Ease::InQuart:
      return InQuart(t);
    case Ease::OutQuart:
      return OutQuart(t);
    case Ease::InOutQuart:
      return InOutQuart(t);
    case Ease::InQuint:
      return InQuint(t);
    case Ease::OutQuint:
      return OutQuint(t);
    case Ease::InOutQuint:
      return InOutQuint(t);
    case Ease::InExpo:
      return InExpo(t);
    case Ease::OutExpo:
      return OutExpo(t);
    case Ease::InOutExpo:
      return InOutExpo(t);
    case Ease::InCirc:
      return InCirc(t);
    case Ease::OutCirc:
      return OutCirc(t);
    case Ease::InOutCirc:
      return InOutCirc(t);
    case Ease::InBack:
      return InBack(t);
    case Ease::OutBack:
      return OutBack(t);
    case Ease::InOutBack:
      return InOutBack(t);
    case Ease::InElastic:
      return InElastic(t);
    case Ease::OutElastic:
      return OutElastic(t);
    case Ease::InOutElastic:
      return InOutElastic(t);
    case Ease::InBounce:
      return InBounce(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOutBounce(t);
  }
  // Reached when no case matches; the result is then the same as Linear.
  return t;
}

}  // namespace engine
