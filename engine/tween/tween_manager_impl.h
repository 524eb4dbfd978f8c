/*
 * Supplies the value writers that turn eased progress into setter calls, and the templates that
 * build them. Each factory rejects empty callables, wraps the rest in a writer and passes
 * ownership to MakeTween. Writers that read a start value do so in Capture, which therefore has to
 * run before Apply; Apply then computes each value from that start rather than from the last
 * written one, so progress may jump or run backwards.
 */
#pragma once
// Inline part of tween_manager.h: the value writers behind each kind of tween.
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/tween_path.h"

namespace engine {
namespace detail {

// Writes a tween's value. Capture runs when the tween first starts.
class TweenTarget {
 public:
  // Virtual because writers are owned and destroyed through a pointer to this base.
  virtual ~TweenTarget() = default;
  virtual void Capture() {}
  // Writes the value at eased progress e of loop `loop` (counted only by incremental loops).
  virtual void Apply(float e, int loop) = 0;
  virtual void SetRelative(bool) {}
  // Returns whether start and end were swapped; false means nothing was changed.
  virtual bool MakeFrom(bool) { return false; }
  virtual bool Incremental() const { return false; }
};

class NoTarget final : public TweenTarget {
 public:
  void Apply(float, int) override {}
};

template <class T>
class ValueTarget final : public TweenTarget {
 public:
  ValueTarget(std::function<T()> getter, std::function<void(T)> setter, T end)
      : _getter(std::move(getter)), _setter(std::move(setter)), _endArg(end) {}
  // Leaves the getter empty, so Capture must skip it and MakeFrom refuses.
  ValueTarget(T start, T end, std::function<void(T)> setter)
      : _setter(std::move(setter)), _endArg(end), _start(start), _fixedStart(true) {}

  // With start 3 and end argument 5, an absolute tween changes by 2 and a relative one by 5.
  void Capture() override {
    if (!_fixedStart) _start = _getter();
    T end = _relative ? _start + _endArg : _endArg;
    _change = end - _start;
  }
  // The change is added once per finished loop: from 2 to 5, loop 2 at progress 0.5 writes 2 + 3 *
  // 2.5 = 9.5. Progress isn't clamped, so an ease that overshoots goes past the end value.
  void Apply(float e, int loop) override { _setter(_start + _change * (static_cast<float>(loop) + e)); }
  void SetRelative(bool relative) override { _relative = relative; }
  // Turns the end argument into the start and the current value into the end. With a current value
  // of 10 and an argument of 4, it runs from 4 to 10, or from 14 to 10 when relative.
  bool MakeFrom(bool relative) override {
    if (!_getter) return false;
    T current = _getter();
    _start = relative ? current + _endArg : _endArg;
    _endArg = current;
    // The end is now an absolute value, so Capture must not add the start to it.
    _relative = false;
    // Keeps Capture from calling the getter, which could return the start written just below
    // instead of the intended one.
    _fixedStart = true;
    _setter(_start);
    return true;
  }
  // The other writers ignore the loop number in Apply.
  bool Incremental() const override { return true; }

 private:
  std::function<T()> _getter;
  std::function<void(T)> _setter;
  T _endArg;
  T _start{};
  T _change{};
  bool _fixedStart = false;
  bool _relative = false;
};

template <class T>
class PunchTarget final : public TweenTarget {
 public:
  PunchTarget(std::function<T()> getter, std::function<void(T)> setter, T punch, float duration,
              PunchSettings s)
      : _getter(std::move(getter)), _setter(std::move(setter)), _punch(punch), _elasticity(s.elasticity) {
    // A whole number of half swings brings the sine back to zero at progress 1. Vibrato 10 over
    // 0.5 seconds gives 5; very short punches still get one.
    _halfSwings = std::max(1, static_cast<int>(std::lround(static_cast<float>(s.vibrato) * duration)));
  }
  void Capture() override { _start = _getter(); }
  void Apply(float e, int) override {
    float swing = std::sin(e * static_cast<float>(_halfSwings) * kPi);
    // Scales only the swings opposite to the punch. With 2 half swings and elasticity 0.5,
    // progress 0.75 gives sine -1, scaled to -0.5, then faded by 0.25 to -0.125 of the punch.
    if (swing < 0) swing *= _elasticity;
    _setter(_start + _punch * (swing * (1 - e)));
  }

 private:
  std::function<T()> _getter;
  std::function<void(T)> _setter;
  T _punch;
  float _elasticity;
  int _halfSwings = 1;
  T _start{};
};

template <class T>
T RandomOffset(T strength) {
  // Draws come from the shared generator, one per axis in x, y, z order, so every shake made
  // shifts the numbers later users get.
  Random& r = GlobalRandom();
  if constexpr (std::is_same_v<T, float>) {
    return strength * r.Range(-1.0f, 1.0f);
  } else if constexpr (std::is_same_v<T, Vec2>) {
    float x = r.Range(-1.0f, 1.0f);
    float y = r.Range(-1.0f, 1.0f);
    return {strength.x * x, strength.y * y};
  } else {
    float x = r.Range(-1.0f, 1.0f);
    float y = r.Range(-1.0f, 1.0f);
    float z = r.Range(-1.0f, 1.0f);
    return {strength.x * x, strength.y * y, strength.z * z};
  }
}

template <class T>
class ShakeTarget final : public TweenTarget {
 public:
  ShakeTarget(std::function<T()> getter, std::function<void(T)> setter, T strength, float duration,
              ShakeSettings s)
      : _getter(std::move(getter)), _setter(std::move(setter)) {
    // Offsets are drawn once here, so replaying the tween repeats the same shake. With fading and
    // a count of 4, they are scaled by 1, 0.75, 0.5 and 0.25.
    int count = std::max(2, static_cast<int>(std::lround(static_cast<float>(s.vibrato) * duration)));
    _offsets.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      float fade = s.fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(count) : 1;
      _offsets.push_back(RandomOffset(strength) * fade);
    }
  }
  void Capture() override { _start = _getter(); }
  // Straight moves from the start through every offset and back to the start.
  void Apply(float e, int) override {
    int n = static_cast<int>(_offsets.size());
    // n offsets make n + 1 moves. With 4 offsets, progress 0.5 gives position 2.5: segment 2,
    // halfway between the second and third offsets.
    float pos = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(n + 1);
    // At progress 1 the position equals n + 1; capping the segment at n keeps the index in range
    // and leaves u at 1, which lands on the start.
    int seg = std::min(static_cast<int>(pos), n);
    float u = pos - static_cast<float>(seg);
    T a = seg == 0 ? T{} : _offsets[static_cast<size_t>(seg - 1)];
    T b = seg == n ? T{} : _offsets[static_cast<size_t>(seg)];
    _setter(_start + a + (b - a) * u);
  }

 private:
  std::function<T()> _getter;
  std::function<void(T)> _setter;
  std::vector<T> _offsets;
  T _start{};
};

class PathTarget final : public TweenTarget {
 public:
  PathTarget(std::function<Vec3()> getter, std::function<void(Vec3)> setter, std::vector<Vec3> wayPoints,
             PathType type, int resolution)
      : _getter(std::move(getter)),
        _setter(std::move(setter)),
        _wayPoints(std::move(wayPoints)),
        _type(type),
        _resolution(resolution) {}
  void Capture() override {
    Vec3 start = _getter();
    std::vector<Vec3> points;
    points.reserve(_wayPoints.size() + 1);
    points.push_back(start);
    for (const Vec3& p : _wayPoints) {
      // Drops a point that coincides with the last one kept, the start included. If all are
      // dropped, the path is a single point and Evaluate returns it.
      if (!(Vec3::Distance(p, points.back()) <= 1e-6f)) points.push_back(p);
    }
    _path = TweenPath(std::move(points), _type, _resolution);
  }
  // Evaluate clamps progress, so an overshooting ease stops at the ends of the path.
  void Apply(float e, int) override { _setter(_path.Evaluate(e)); }

 private:
  std::function<Vec3()> _getter;
  std::function<void(Vec3)> _setter;
  std::vector<Vec3> _wayPoints;
  PathType _type;
  int _resolution;
  TweenPath _path;
};

}  // namespace detail

// T is deduced from end alone, so lambdas can be passed directly, but an int literal as end fails
// the constraint.
template <TweenValue T>
Tween TweenManager::To(Getter<T> getter, Setter<T> setter, T end, float duration,
                       const TweenSettings& settings) {
  if (!getter || !setter) {
    LogError("Tween made without a getter or a setter; skipped");
    return {};
  }
  return MakeTween(std::make_unique<detail::ValueTarget<T>>(std::move(getter), std::move(setter), end),
                   duration, settings);
}

template <TweenValue T>
Tween TweenManager::FromTo(T start, T end, float duration, Setter<T> setter, const TweenSettings& settings) {
  if (!setter) {
    LogError("Tween made without a setter; skipped");
    return {};
  }
  return MakeTween(std::make_unique<detail::ValueTarget<T>>(start, end, std::move(setter)), duration,
                   settings);
}

// The duration goes to the writer too, which fixes the number of swings at creation.
template <ShakeValue T>
Tween TweenManager::Punch(Getter<T> getter, Setter<T> setter, T punch, float duration,
                          PunchSettings punchSettings, const TweenSettings& settings) {
  if (!getter || !setter) {
    LogError("Punch made without a getter or a setter; skipped");
    return {};
  }
  return MakeTween(std::make_unique<detail::PunchTarget<T>>(std::move(getter), std::move(setter), punch,
                                                            duration, punchSettings),
                   duration, settings);
}

template <ShakeValue T>
Tween TweenManager::Shake(Getter<T> getter, Setter<T> setter, T strength, float duration,
                          ShakeSettings shakeSettings, const TweenSettings& settings) {
  if (!getter || !setter) {
    LogError("Shake made without a getter or a setter; skipped");
    return {};
  }
  return MakeTween(std::make_unique<detail::ShakeTarget<T>>(std::move(getter), std::move(setter), strength,
                                                            duration, shakeSettings),
                   duration, settings);
}

}  // namespace engine
