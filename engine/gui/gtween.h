#pragma once
// Toolkit tweens: values from a start to an end over a duration with an ease, delay,
// repeats (with yoyo), pause, update and completion callbacks. They run on the toolkit's
// tween manager (engine::UITweens().Step, apart from the scene's) and may target a UI object's property; a target
// object's tweens die with it (Dispose or destruction kills them without completing).
//
//   obj->TweenFade(0, 0.2f)->OnComplete([&] { ... });
//   GTween::To(0.0f, 1.0f, 0.5f)->SetEase(Ease::Linear)
//       ->OnUpdate([](GTweener& t) { bar->SetValue(t.Value().x); });
//   GTween::Kill(obj);  // every tween of the object, without completing
#include <functional>
#include <memory>

#include "engine/core/math.h"
#include "engine/gui/gui_ticker.h"
#include "engine/gui/gui_types.h"
#include "engine/tween/ease.h"

namespace engine {

class GObject;

// A tween's value: x, y, z, w for vectors and colours (r, g, b, a), d for doubles.
struct GTweenValue {
  float x = 0, y = 0, z = 0, w = 0;
  double d = 0;

  GTweenValue() = default;
  explicit GTweenValue(float v) : x(v), d(v) {}
  explicit GTweenValue(Vec2 v) : x(v.x), y(v.y) {}
  explicit GTweenValue(Vec3 v) : x(v.x), y(v.y), z(v.z) {}
  explicit GTweenValue(Color c) : x(c.r), y(c.g), z(c.b), w(c.a) {}
  Vec2 AsVec2() const { return {x, y}; }
  Vec3 AsVec3() const { return {x, y, z}; }
  Color AsColor() const { return {x, y, z, w}; }
};

class GTweener : public std::enable_shared_from_this<GTweener> {
 public:
  GTweener() = default;
  // Only the driver's callback holds the last reference, so the driver is gone already.
  ~GTweener() { _ticker.Forget(); }
  GTweener(const GTweener&) = delete;
  GTweener& operator=(const GTweener&) = delete;

  // Setters are for before the tween starts (the next tween step), except pause.
  GTweener* SetDelay(float seconds);
  GTweener* SetDuration(float seconds);
  GTweener* SetEase(Ease ease);
  // Extra plays after the first; -1 repeats without end. yoyo plays every other one back.
  GTweener* SetRepeat(int repeat, bool yoyo = false);
  GTweener* SetTimeScale(float scale);
  // Advance by unscaled time.
  GTweener* SetIgnoreEngineTimeScale(bool ignore);
  // Round written values to whole numbers.
  GTweener* SetSnapping(bool snapping);
  // The object (and property) the value is written to; the tween dies with the object.
  GTweener* SetTarget(GObject* target, TweenPropType prop = TweenPropType::None);
  GTweener* SetPaused(bool paused);
  GTweener* OnStart(std::function<void()> callback);
  GTweener* OnUpdate(std::function<void(GTweener&)> callback);
  GTweener* OnComplete(std::function<void()> callback);

  // Stops it; with complete, first writes the end value and runs the completion.
  void Kill(bool complete = false);

  const GTweenValue& StartValue() const { return _start; }
  const GTweenValue& EndValue() const { return _end; }
  const GTweenValue& Value() const { return _value; }
  // The change of the value in the last step.
  const GTweenValue& DeltaValue() const { return _delta; }
  // Eased progress 0..1 of the current play.
  float NormalizedTime() const { return _normalized; }
  float Delay() const { return _delay; }
  float Duration() const { return _duration; }
  int Repeat() const { return _repeat; }
  bool IsCompleted() const { return _completed; }
  bool IsKilled() const { return _killed; }
  bool IsPaused() const { return _paused; }
  // Neither completed nor killed.
  bool IsActive() const { return !_completed && !_killed; }
  GObject* Target() const { return _target; }
  TweenPropType PropType() const { return _prop; }

 private:
  friend class GTween;
  enum class Kind { Value, Shake, Call };
  static std::shared_ptr<GTweener> Make(Kind kind, int dims, GTweenValue start, GTweenValue end, float duration);
  void Begin();
  void Tick(float dt);
  void Evaluate();
  void Write();
  void Finish(bool runCallback);

  Kind _kind = Kind::Value;
  int _dims = 1;  // 1 float, 2 Vec2, 3 Vec3, 4 Color, 5 double
  GTweenValue _start, _end, _value, _delta;
  float _delay = 0, _duration = 0, _timeScale = 1, _elapsed = 0, _normalized = 0;
  float _amplitude = 0;  // shakes
  int _repeat = 0;
  bool _yoyo = false, _snapping = false, _unscaled = false;
  bool _started = false, _completed = false, _killed = false, _paused = false;
  Ease _ease = kDefaultEase;
  GObject* _target = nullptr;
  TweenPropType _prop = TweenPropType::None;
  std::function<void()> _onStart, _onComplete;
  std::function<void(GTweener&)> _onUpdate;
  detail::GuiTicker _ticker;
};

class GTween {
 public:
  static std::shared_ptr<GTweener> To(float start, float end, float duration);
  static std::shared_ptr<GTweener> To(Vec2 start, Vec2 end, float duration);
  static std::shared_ptr<GTweener> To(Vec3 start, Vec3 end, float duration);
  static std::shared_ptr<GTweener> To(Color start, Color end, float duration);
  static std::shared_ptr<GTweener> ToDouble(double start, double end, float duration);
  // Calls its completion after delay seconds.
  static std::shared_ptr<GTweener> DelayedCall(float delay);
  // Random offsets around start up to amplitude, shrinking, ending at start.
  static std::shared_ptr<GTweener> Shake(Vec2 start, float amplitude, float duration);

  // Whether a tween writes to the target (and property; None: any).
  static bool IsTweening(const GObject* target, TweenPropType prop = TweenPropType::None);
  // Kills the target's tweens (of the property; None: all).
  static void Kill(const GObject* target, bool complete = false, TweenPropType prop = TweenPropType::None);
  static std::shared_ptr<GTweener> GetTween(const GObject* target, TweenPropType prop = TweenPropType::None);
};

}  // namespace engine
