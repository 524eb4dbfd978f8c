#pragma once
// Easing curves: each maps progress t (0 at the start, 1 at the end) to eased progress.
// The standard set, with the usual formulas; inputs outside 0..1 are not clamped.
#include <functional>

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The ease of a tween that names none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// A custom curve: progress in, eased progress out.
using EaseFunction = std::function<float(float)>;

float Evaluate(Ease ease, float t);

// The curves as plain functions (so tables of function pointers can refer to them).
namespace easing {
float Linear(float t);
float InSine(float t);
float OutSine(float t);
float InOutSine(float t);
float InQuad(float t);
float OutQuad(float t);
float InOutQuad(float t);
float InCubic(float t);
float OutCubic(float t);
float InOutCubic(float t);
float InQuart(float t);
float OutQuart(float t);
float InOutQuart(float t);
float InQuint(float t);
float OutQuint(float t);
float InOutQuint(float t);
float InExpo(float t);   // exactly 0 at t = 0
float OutExpo(float t);  // exactly 1 at t = 1
float InOutExpo(float t);
float InCirc(float t);
float OutCirc(float t);
float InOutCirc(float t);
float InBack(float t);  // overshoot 1.70158
float OutBack(float t);
float InOutBack(float t);  // overshoot 1.70158 × 1.525
float InElastic(float t);  // period 0.3; exact at 0 and 1
float OutElastic(float t);
float InOutElastic(float t);  // period 0.45
float InBounce(float t);
float OutBounce(float t);
float InOutBounce(float t);
}  // namespace easing

}  // namespace engine
