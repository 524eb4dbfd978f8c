/*
 * Animates nodes and colours over frames with routines, and derives periodic values from the game
 * clock. Most tweens pack a target and a node handle or callbacks into a small operation struct
 * and hand it to Timed or AngleTimed, which call Begin once, Write once a frame and Finish at the
 * end. The overloads that take an EaseType look the function up and forward to the Easer form. The
 * From forms move the node to its start value at once and tween back to where it was. Loop and
 * Wave keep no state.
 */
#include "framework/game_tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/routine/frame_waits.h"
#include "engine/scene/node.h"

namespace tessary {

using engine::Node;
using engine::NodeHandle;
using engine::Vec3;

namespace {

// A null function pointer means linear, so the routines can call the easer without a check.
Easer OrLinear(Easer ease) { return ease ? ease : Ease::Linear; }

// What a timed routine animates: Begin reads the start, Write the value at eased progress
// e, Finish the exact target; each answers false once the object is gone.
struct PositionOp {
  // A handle, not a pointer: the node may be destroyed between frames, so it is looked up again
  // for each access.
  NodeHandle node;
  Vec3 target;
  Vec3 start{}, range{};
  bool Begin() {
    Node* n = node.Get();
    if (!n) return false;
    start = n->LocalPosition();
    // Fixed at the start, so each write is computed from start and no error builds up. From x = 2
    // to x = 10 the range is 8, and e = 0.25 writes 4.
    range = target - start;
    return true;
  }
  bool Write(float e) {
    Node* n = node.Get();
    if (n) n->SetLocalPosition(start + range * e);
    return n != nullptr;
  }
  bool Finish() {
    Node* n = node.Get();
    if (n) n->SetLocalPosition(target);
    return n != nullptr;
  }
};

// PositionOp's scheme applied to the local scale.
struct ScaleOp {
  NodeHandle node;
  Vec3 target;
  Vec3 start{}, range{};
  bool Begin() {
    Node* n = node.Get();
    if (!n) return false;
    start = n->LocalScale();
    range = target - start;
    return true;
  }
  bool Write(float e) {
    Node* n = node.Get();
    if (n) n->SetLocalScale(start + range * e);
    return n != nullptr;
  }
  bool Finish() {
    Node* n = node.Get();
    if (n) n->SetLocalScale(target);
    return n != nullptr;
  }
};

// The node keeps its rotation as a z angle, so the start is turned into a quaternion for blending
// and each result is turned back.
struct RotationOp {
  NodeHandle node;
  Quaternion target;
  Quaternion start{};
  bool Begin() {
    Node* n = node.Get();
    if (!n) return false;
    start = Quaternion::FromZRotation(n->LocalRotation());
    return true;
  }
  bool Write(float e) {
    Node* n = node.Get();
    if (n) n->SetLocalRotation(Quaternion::Nlerp(start, target, e).ZRotation());
    return n != nullptr;
  }
  bool Finish() {
    Node* n = node.Get();
    if (n) n->SetLocalRotation(target.ZRotation());
    return n != nullptr;
  }
};

// A quadratic Bezier curve from the start position to target. The control point pulls the path
// without lying on it in general: at e = 0.5 the weights are 0.25 for start, 0.5 for control and
// 0.25 for target.
struct CurveOp {
  NodeHandle node;
  Vec3 control;
  Vec3 target;
  Vec3 start{};
  bool Begin() {
    Node* n = node.Get();
    if (!n) return false;
    start = n->LocalPosition();
    return true;
  }
  bool Write(float e) {
    Node* n = node.Get();
    if (n) n->SetLocalPosition(start * ((1 - e) * (1 - e)) + control * (2 * e * (1 - e)) + target * (e * e));
    return n != nullptr;
  }
  bool Finish() {
    Node* n = node.Get();
    if (n) n->SetLocalPosition(target);
    return n != nullptr;
  }
};

// Reaches the colour through callbacks: an empty read or a false write means the object is gone
// and ends the fade. Red, green and blue are written back as first read, so changes made to them
// during the fade are overwritten.
struct FadeOp {
  std::function<std::optional<engine::Color>()> read;
  std::function<bool(engine::Color)> write;
  float alpha;
  engine::Color start{};
  bool Begin() {
    std::optional<engine::Color> colour = read();
    if (!colour) return false;
    start = *colour;
    return true;
  }
  // From alpha 1 to 0, e = 0.25 writes 0.75.
  bool Write(float e) { return write({start.r, start.g, start.b, start.a + (alpha - start.a) * e}); }
  bool Finish() { return write({start.r, start.g, start.b, alpha}); }
};

template <class Op>
engine::Routine Timed(Op op, float duration, Easer ease) {
  // The start value is read when the body runs, not when the routine object is made.
  if (!op.Begin()) co_return;
  float elapsed = 0;
  while (elapsed < duration) {
    // Capped so that the last write has progress 1: at 0.9 of 1 s, a 0.2 s frame gives 1, not 1.1.
    // The loop is entered only with a duration above 0, so the division below never meets zero.
    elapsed = std::min(elapsed + engine::Time().DeltaTime(), duration);
    if (!op.Write(ease(elapsed / duration))) co_return;
    co_await engine::NextFrame();
  }
  // Needed because an easer may not end at 1 (ExpoOut ends near 0.999). A duration of zero or less
  // comes straight here.
  op.Finish();
}

// Elapsed time stepped like an angle in degrees towards duration.
float Repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }
// The short way round, above -180 and up to 180: from 350 to 10 is 20, from 10 to 350 is -20.
float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360);
  return delta > 180 ? delta - 360 : delta;
}
float MoveTowards(float current, float target, float maxDelta) {
  // Lands on the target instead of stepping past it.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // The target is unwrapped next to current, so the result can leave 0..360: from 350 towards 10
  // in steps of 15 gives 365, then 10.
  return MoveTowards(current, current + delta, maxDelta);
}

engine::Routine AngleTimed(PositionOp op, float duration, Easer ease) {
  if (!op.Begin()) co_return;
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed = MoveTowardsAngle(elapsed, duration, engine::Time().DeltaTime());
    if (!op.Write(ease(elapsed / duration))) co_return;
    co_await engine::NextFrame();
  }
  op.Finish();
}

engine::Routine ShakeRoutine(NodeHandle node, Vec3 amount, float duration) {
  Node* n = node.Get();
  if (!n) co_return;
  // Offsets are applied to this position, not to the last shaken one, so the node does not drift.
  Vec3 start = n->LocalPosition();
  float remaining = duration;
  // The shared generator: a shake advances the sequence that its other users draw from.
  engine::Random& random = engine::GlobalRandom();
  while (remaining > 0) {
    remaining -= engine::Time().DeltaTime();
    float x = random.Range(-amount.x, amount.x);
    float y = random.Range(-amount.y, amount.y);
    float z = random.Range(-amount.z, amount.z);
    // Looked up again, since the node may have gone during the wait.
    n = node.Get();
    if (!n) co_return;
    n->SetLocalPosition(start + Vec3{x, y, z});
    co_await engine::NextFrame();
  }
  // Puts the node back where it was before the shake.
  if ((n = node.Get())) n->SetLocalPosition(start);
}

float GameClock() { return static_cast<float>(engine::Time().Time()); }

}  // namespace

// [Moves]

engine::Routine GameTween::MoveTo(Node& node, Vec3 target, float duration, Easer ease) {
  return Timed(PositionOp{node.Handle(), target}, duration, OrLinear(ease));
}
engine::Routine GameTween::MoveTo(Node& node, Vec3 target, float duration, EaseType ease) {
  return MoveTo(node, target, duration, Ease::FromType(ease));
}

engine::Routine GameTween::MoveFrom(Node& node, Vec3 from, float duration, Easer ease) {
  // Read before the node is moved. This is no coroutine, so the node jumps to from during the
  // call, before the routine steps.
  Vec3 back = node.LocalPosition();
  node.SetLocalPosition(from);
  return MoveTo(node, back, duration, ease);
}
engine::Routine GameTween::MoveFrom(Node& node, Vec3 from, float duration, EaseType ease) {
  return MoveFrom(node, from, duration, Ease::FromType(ease));
}

engine::Routine GameTween::MoveAngleTo(Node& node, Vec3 target, float duration, Easer ease) {
  return AngleTimed(PositionOp{node.Handle(), target}, duration, OrLinear(ease));
}
engine::Routine GameTween::MoveAngleTo(Node& node, Vec3 target, float duration, EaseType ease) {
  return MoveAngleTo(node, target, duration, Ease::FromType(ease));
}

engine::Routine GameTween::CurveTo(Node& node, Vec3 control, Vec3 target, float duration, Easer ease) {
  return Timed(CurveOp{node.Handle(), control, target}, duration, OrLinear(ease));
}
engine::Routine GameTween::CurveTo(Node& node, Vec3 control, Vec3 target, float duration, EaseType ease) {
  return CurveTo(node, control, target, duration, Ease::FromType(ease));
}

engine::Routine GameTween::CurveFrom(Node& node, Vec3 control, Vec3 start, float duration, Easer ease) {
  // The current position becomes the end of the curve, so it must be read before the jump to
  // start.
  Vec3 back = node.LocalPosition();
  node.SetLocalPosition(start);
  return CurveTo(node, control, back, duration, ease);
}
engine::Routine GameTween::CurveFrom(Node& node, Vec3 control, Vec3 start, float duration, EaseType ease) {
  return CurveFrom(node, control, start, duration, Ease::FromType(ease));
}

// [Scales]

engine::Routine GameTween::ScaleTo(Node& node, Vec3 target, float duration, Easer ease) {
  return Timed(ScaleOp{node.Handle(), target}, duration, OrLinear(ease));
}
engine::Routine GameTween::ScaleTo(Node& node, Vec3 target, float duration, EaseType ease) {
  return ScaleTo(node, target, duration, Ease::FromType(ease));
}

engine::Routine GameTween::ScaleFrom(Node& node, Vec3 from, float duration, Easer ease) {
  // The same order as in MoveFrom: read the scale, then overwrite it.
  Vec3 back = node.LocalScale();
  node.SetLocalScale(from);
  return ScaleTo(node, back, duration, ease);
}
engine::Routine GameTween::ScaleFrom(Node& node, Vec3 from, float duration, EaseType ease) {
  return ScaleFrom(node, from, duration, Ease::FromType(ease));
}

// [Rotations]

engine::Routine GameTween::RotateTo(Node& node, Quaternion target, float duration, Easer ease) {
  // Normalized because blending the parts of quaternions of unequal length would favour the longer
  // one.
  return Timed(RotationOp{node.Handle(), target.Normalized()}, duration, OrLinear(ease));
}
engine::Routine GameTween::RotateTo(Node& node, Quaternion target, float duration, EaseType ease) {
  return RotateTo(node, target, duration, Ease::FromType(ease));
}

engine::Routine GameTween::RotateFrom(Node& node, Quaternion from, float duration, Easer ease) {
  // Rebuilt from the z angle, the one rotation the node is read for here.
  Quaternion back = Quaternion::FromZRotation(node.LocalRotation());
  node.SetLocalRotation(from.ZRotation());
  return RotateTo(node, back, duration, ease);
}
engine::Routine GameTween::RotateFrom(Node& node, Quaternion from, float duration, EaseType ease) {
  return RotateFrom(node, from, duration, Ease::FromType(ease));
}

// [Shakes]

engine::Routine GameTween::Shake(Node& node, Vec3 amount, float duration) {
  return ShakeRoutine(node.Handle(), amount, duration);
}
engine::Routine GameTween::Shake(Node& node, float amount, float duration) {
  // The same limit on all three axes, z included.
  return ShakeRoutine(node.Handle(), Vec3{amount, amount, amount}, duration);
}

// [Fades]

engine::Routine GameTween::FadeColour(std::function<std::optional<engine::Color>()> read,
                                      std::function<bool(engine::Color)> write, float alpha, float duration,
                                      Easer ease) {
  return Timed(FadeOp{std::move(read), std::move(write), alpha}, duration, OrLinear(ease));
}

// [Waits]

engine::Routine GameTween::Wait(float duration) {
  float remaining = duration;
  // Ends on the first frame that uses up the time: 0.05 s at 0.02 s a frame takes three frames. A
  // duration of zero or less waits for none.
  while (remaining > 0) {
    remaining -= engine::Time().DeltaTime();
    co_await engine::NextFrame();
  }
}

engine::Routine GameTween::WaitUntil(Predicate predicate) {
  // Checked up front, as the loop below calls the predicate before its first wait.
  if (!predicate) {
    engine::LogWarning("GameTween.WaitUntil without a predicate ends at once");
    co_return;
  }
  while (!predicate()) co_await engine::NextFrame();
}

// [Periodic values]

float GameTween::Loop(float duration, float from, float to, float offsetPercent) {
  if (duration == 0) return from;  // no period: no ramp
  // Periods passed, with the offset as a fraction of one. At clock 5, duration 2 and offset 0.25
  // this is 2.75; the fraction 0.75 between 10 and 20 gives 17.5. Subtracting the floor keeps the
  // fraction in range for negative offsets too.
  float p = (GameClock() + duration * offsetPercent) / duration;
  return from + (to - from) * (p - std::floor(p));
}

Vec3 GameTween::Loop(float duration, Vec3 from, Vec3 to, float offsetPercent) {
  // The float overload supplies the fraction; for a duration of 0 it is 0, which gives from.
  return Vec3::LerpUnclamped(from, to, Loop(duration, 0.0f, 1.0f, offsetPercent));
}

Quaternion GameTween::Loop(float duration, Quaternion from, Quaternion to, float offsetPercent) {
  return Quaternion::Nlerp(from, to, Loop(duration, 0.0f, 1.0f, offsetPercent));
}

float GameTween::Wave(float duration, float from, float to, float offsetPercent) {
  if (duration == 0) return from;
  constexpr float kTwoPi = 6.2831855f;
  float half = (to - from) * 0.5f;
  // Swings around the midpoint. From 0 to 10 with duration 4 and no offset: 5 at clock 0, 10 at
  // clock 1, 5 at clock 2 and 0 at clock 3.
  return from + half + half * std::sin(kTwoPi * (GameClock() + duration * offsetPercent) / duration);
}

Vec3 GameTween::Wave(float duration, Vec3 from, Vec3 to, float offsetPercent) {
  return Vec3::LerpUnclamped(from, to, Wave(duration, 0.0f, 1.0f, offsetPercent));
}

Quaternion GameTween::Wave(float duration, Quaternion from, Quaternion to, float offsetPercent) {
  // The wave runs over 0..1 and serves as the blend factor, so the rotation starts halfway at
  // clock 0.
  return Quaternion::Nlerp(from, to, Wave(duration, 0.0f, 1.0f, offsetPercent));
}

}  // namespace tessary
