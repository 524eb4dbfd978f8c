#pragma once
// The framework's small tween engine: each operation returns a routine, to be started on a
// routine host, that animates a scene node's local position, scale or rotation, or the
// alpha of a coloured component, once per frame by the frame time (engine::Time(),
// scaled); plus two periodic functions of the game clock (Loop, Wave).
//
//   host.StartRoutine(GameTween::MoveTo(*node, {1, 2, 0}, 0.5f, Ease::SineOut));
//
// A routine captures its arguments when it is made and reads the start value at its first
// step. Timed routines write start + (target - start) x ease(elapsed / duration) each
// step; the step that reaches the duration writes ease(1), the one after writes the exact
// target and ends (a duration of 0 or less writes the target at the first step). They hold
// handles, not pointers: once the node or component is destroyed the routine ends quietly.
// Overloads without an ease use Ease::Linear; an EaseType goes through Ease::FromType.
#include <concepts>
#include <functional>
#include <optional>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/node_handle.h"
#include "framework/ease.h"
#include "framework/quaternion.h"

namespace engine {
class Node;
}

namespace tessary {

using Predicate = std::function<bool()>;

// A component with a public colour (engine::SpriteRenderer, engine::TextMesh).
template <class C>
concept ColouredComponent = requires(C& c) {
  { c.color } -> std::convertible_to<engine::Color>;
  { c.GetNodeHandle() } -> std::same_as<engine::NodeHandle>;
};

class GameTween {
 public:
  // [Moves] local position.
  static engine::Routine MoveTo(engine::Node& node, engine::Vec3 target, float duration,
                                Easer ease = Ease::Linear);
  static engine::Routine MoveTo(engine::Node& node, engine::Vec3 target, float duration, EaseType ease);
  // Puts the node at `from` now, then moves it back to the position it had.
  static engine::Routine MoveFrom(engine::Node& node, engine::Vec3 from, float duration,
                                  Easer ease = Ease::Linear);
  static engine::Routine MoveFrom(engine::Node& node, engine::Vec3 from, float duration, EaseType ease);
  // As MoveTo, with the elapsed time advanced like an angle in degrees (the shorter way
  // round a 360 circle, by at most the frame time); the same as MoveTo up to 180 s.
  static engine::Routine MoveAngleTo(engine::Node& node, engine::Vec3 target, float duration, Easer ease);
  static engine::Routine MoveAngleTo(engine::Node& node, engine::Vec3 target, float duration, EaseType ease);
  // Along a quadratic Bezier curve from the start over control to target.
  static engine::Routine CurveTo(engine::Node& node, engine::Vec3 control, engine::Vec3 target,
                                 float duration, Easer ease = Ease::Linear);
  static engine::Routine CurveTo(engine::Node& node, engine::Vec3 control, engine::Vec3 target,
                                 float duration, EaseType ease);
  // Puts the node at `start` now, then curves it back over control to the position it had.
  static engine::Routine CurveFrom(engine::Node& node, engine::Vec3 control, engine::Vec3 start,
                                   float duration, Easer ease = Ease::Linear);
  static engine::Routine CurveFrom(engine::Node& node, engine::Vec3 control, engine::Vec3 start,
                                   float duration, EaseType ease);

  // [Scales] local scale.
  static engine::Routine ScaleTo(engine::Node& node, engine::Vec3 target, float duration,
                                 Easer ease = Ease::Linear);
  static engine::Routine ScaleTo(engine::Node& node, engine::Vec3 target, float duration, EaseType ease);
  static engine::Routine ScaleFrom(engine::Node& node, engine::Vec3 from, float duration,
                                   Easer ease = Ease::Linear);
  static engine::Routine ScaleFrom(engine::Node& node, engine::Vec3 from, float duration, EaseType ease);

  // [Rotations] local rotation, by normalised linear quaternion interpolation. Nodes turn
  // about z only: a target's turn about other axes is left out.
  static engine::Routine RotateTo(engine::Node& node, Quaternion target, float duration,
                                  Easer ease = Ease::Linear);
  static engine::Routine RotateTo(engine::Node& node, Quaternion target, float duration, EaseType ease);
  static engine::Routine RotateFrom(engine::Node& node, Quaternion from, float duration,
                                    Easer ease = Ease::Linear);
  static engine::Routine RotateFrom(engine::Node& node, Quaternion from, float duration, EaseType ease);

  // [Shakes] random offsets within +-amount per axis around the start position, one per
  // frame (from engine::GlobalRandom()), then back to the start.
  static engine::Routine Shake(engine::Node& node, engine::Vec3 amount, float duration);
  static engine::Routine Shake(engine::Node& node, float amount, float duration);

  // [Fades] the colour's alpha, from the alpha it has at the first step to alpha.
  template <ColouredComponent C>
  static engine::Routine Fade(C& component, float alpha, float duration, EaseType ease = EaseType::Linear) {
    engine::ComponentHandle<C> handle(component.GetNodeHandle(), &component);
    return FadeColour(
        [handle]() -> std::optional<engine::Color> {
          C* c = handle.Get();
          return c ? std::optional<engine::Color>(c->color) : std::nullopt;
        },
        [handle](engine::Color colour) {
          C* c = handle.Get();
          if (c) c->color = colour;
          return c != nullptr;
        },
        alpha, duration, Ease::FromType(ease));
  }

  // [Waits]
  // Ends once duration seconds of frame time have passed.
  static engine::Routine Wait(float duration);
  // Ends at the first step at which the predicate is true.
  static engine::Routine WaitUntil(Predicate predicate);

  // [Periodic values] of the game clock (engine::Time().Time(), seconds), at once.
  // A ramp from `from` to `to`, repeated every duration seconds, shifted by offsetPercent
  // of a period.
  static float Loop(float duration, float from, float to, float offsetPercent = 0);
  static engine::Vec3 Loop(float duration, engine::Vec3 from, engine::Vec3 to, float offsetPercent = 0);
  static Quaternion Loop(float duration, Quaternion from, Quaternion to, float offsetPercent = 0);
  // A sine wave between `from` and `to` with a period of duration seconds.
  static float Wave(float duration, float from, float to, float offsetPercent = 0);
  static engine::Vec3 Wave(float duration, engine::Vec3 from, engine::Vec3 to, float offsetPercent = 0);
  static Quaternion Wave(float duration, Quaternion from, Quaternion to, float offsetPercent = 0);

 private:
  static engine::Routine FadeColour(std::function<std::optional<engine::Color>()> read,
                                    std::function<bool(engine::Color)> write, float alpha, float duration,
                                    Easer ease);
};

}  // namespace tessary
