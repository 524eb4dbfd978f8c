#pragma once
// The framework's table of nineteen easing functions, each from progress t (0 at the
// start, 1 at the end) to eased progress, in 32-bit float. Inputs outside 0..1 are not
// clamped. The in-out forms split at 0.5 (t <= 0.5 takes the first half; ExpoInOut
// t < 0.5); both halves meet there. Unlike the engine's curves, the expo forms have no
// special case at the ends (ExpoIn(0) is 2^-10), ElasticOut reaches 1 only in the limit,
// and BackInOut and ElasticInOut are built from their in and out halves.
#include <cstdint>

#include "engine/tween/ease.h"

namespace tessary {

using Easer = float (*)(float);

enum class EaseType : int32_t {
  Linear = 0,
  QuadIn = 1,
  QuadOut = 2,
  QuadInOut = 3,
  CubeIn = 4,
  CubeOut = 5,
  CubeInOut = 6,
  BackIn = 7,
  BackOut = 8,
  BackInOut = 9,
  ExpoIn = 10,
  ExpoOut = 11,
  ExpoInOut = 12,
  SineIn = 13,
  SineOut = 14,
  SineInOut = 15,
  ElasticIn = 16,
  ElasticOut = 17,
  ElasticInOut = 18,
};

namespace detail {
float BackInOut(float t);
float ExpoIn(float t);
float ExpoOut(float t);
float ExpoInOut(float t);
float ElasticIn(float t);
float ElasticOut(float t);
float ElasticInOut(float t);
}  // namespace detail

struct Ease {
  static constexpr Easer Linear = &engine::easing::Linear;
  static constexpr Easer QuadIn = &engine::easing::InQuad;
  static constexpr Easer QuadOut = &engine::easing::OutQuad;
  static constexpr Easer QuadInOut = &engine::easing::InOutQuad;
  static constexpr Easer CubeIn = &engine::easing::InCubic;
  static constexpr Easer CubeOut = &engine::easing::OutCubic;
  static constexpr Easer CubeInOut = &engine::easing::InOutCubic;
  static constexpr Easer BackIn = &engine::easing::InBack;
  static constexpr Easer BackOut = &engine::easing::OutBack;
  static constexpr Easer BackInOut = &detail::BackInOut;
  static constexpr Easer ExpoIn = &detail::ExpoIn;
  static constexpr Easer ExpoOut = &detail::ExpoOut;
  static constexpr Easer ExpoInOut = &detail::ExpoInOut;
  static constexpr Easer SineIn = &engine::easing::InSine;
  static constexpr Easer SineOut = &engine::easing::OutSine;
  static constexpr Easer SineInOut = &engine::easing::InOutSine;
  static constexpr Easer ElasticIn = &detail::ElasticIn;
  static constexpr Easer ElasticOut = &detail::ElasticOut;
  static constexpr Easer ElasticInOut = &detail::ElasticInOut;

  // The member at the position of type; Linear for any value outside 0..18.
  static Easer FromType(EaseType type);
};

}  // namespace tessary
