/*
 * Computes the easing curves that are built here from powers of two, sines and mirrored halves,
 * and maps an enumeration value to its function.
 */
#include "framework/ease.h"

#include <cmath>

namespace tessary {

namespace {
constexpr float kTwoPi = 6.2831855f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticPhase = 0.075f;

// FromType indexes this directly, so the order must match the values of EaseType.
constexpr Easer kTable[] = {
    Ease::Linear,    Ease::QuadIn,    Ease::QuadOut,    Ease::QuadInOut,    Ease::CubeIn,
    Ease::CubeOut,   Ease::CubeInOut, Ease::BackIn,     Ease::BackOut,      Ease::BackInOut,
    Ease::ExpoIn,    Ease::ExpoOut,   Ease::ExpoInOut,  Ease::SineIn,       Ease::SineOut,
    Ease::SineInOut, Ease::ElasticIn, Ease::ElasticOut, Ease::ElasticInOut,
};
}  // namespace

float detail::BackInOut(float t) {
  return t <= 0.5f ? Ease::BackIn(2 * t) * 0.5f : Ease::BackOut(2 * t - 1) * 0.5f + 0.5f;
}

float detail::ExpoIn(float t) { return std::pow(2.0f, 10 * (t - 1)); }
// ExpoIn mirrored in both axes: ExpoOut(1) is 1 - 2^-10.
float detail::ExpoOut(float t) { return 1 - ExpoIn(1 - t); }
float detail::ExpoInOut(float t) {
  return t < 0.5f ? ExpoIn(2 * t) * 0.5f : ExpoOut(2 * t - 1) * 0.5f + 0.5f;
}

float detail::ElasticIn(float t) { return 1 - ElasticOut(1 - t); }
float detail::ElasticOut(float t) {
  // The phase is a quarter of the period, so at t = 0 the sine is -1 and the sum 0.
  return std::pow(2.0f, -10 * t) * std::sin((t - kElasticPhase) * kTwoPi / kElasticPeriod) + 1;
}
float detail::ElasticInOut(float t) {
  return t <= 0.5f ? ElasticIn(2 * t) * 0.5f : ElasticOut(2 * t - 1) * 0.5f + 0.5f;
}

Easer Ease::FromType(EaseType type) {
  auto index = static_cast<int32_t>(type);
  if (index < 0 || index >= static_cast<int32_t>(std::size(kTable))) return Linear;
  return kTable[index];
}

}  // namespace tessary
