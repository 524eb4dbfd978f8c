/*
 * Runs timed value changes as objects that stay alive until they end. Make stores the range and
 * starts the ticker at once, so options set on the returned tweener are in place for its first
 * Tick. A Tick uses up the delay and adds to _elapsed; Evaluate computes _value from that total,
 * Write puts it on the target, and the update callback follows. Finish ends the tweener after its
 * last play and Kill ends it early; an ended tweener does not become active again.
 */
#include "engine/gui/gtween.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/gui/gobject.h"
#include "engine/gui/gprogress_bar.h"

namespace engine {

std::shared_ptr<GTweener> GTweener::Make(Kind kind, int dims, GTweenValue start, GTweenValue end, float duration) {
  auto t = std::make_shared<GTweener>();
  t->_kind = kind;
  t->_dims = dims;
  t->_start = start;
  t->_end = end;
  t->_value = start;
  t->_duration = std::max(0.0f, duration);
  t->Begin();
  return t;
}

// shared_from_this needs an owning shared_ptr, so Make calls this after make_shared; the
// constructor could not.
void GTweener::Begin() {
  // The ticker's callback keeps the tweener alive until it ends.
  auto self = shared_from_this();
  _ticker.Start(this, _unscaled, [self](float dt) { self->Tick(dt); });
}

GTweener* GTweener::SetDelay(float seconds) {
  _delay = std::max(0.0f, seconds);
  return this;
}
GTweener* GTweener::SetDuration(float seconds) {
  _duration = std::max(0.0f, seconds);
  return this;
}
GTweener* GTweener::SetEase(Ease ease) {
  _ease = ease;
  return this;
}
GTweener* GTweener::SetRepeat(int repeat, bool yoyo) {
  _repeat = repeat;
  _yoyo = yoyo;
  return this;
}
// The scale applies to the delay too. At 0 the time stands still, yet a started tween still writes
// its value and calls OnUpdate on each Tick; SetPaused stops those as well.
GTweener* GTweener::SetTimeScale(float scale) {
  _timeScale = std::max(0.0f, scale);
  return this;
}
GTweener* GTweener::SetIgnoreEngineTimeScale(bool ignore) {
  if (ignore == _unscaled || !IsActive()) return this;
  _unscaled = ignore;
  Begin();  // restarts the ticker on the other clock; the tweener's own time stays
  return this;
}
GTweener* GTweener::SetSnapping(bool snapping) {
  _snapping = snapping;
  return this;
}
GTweener* GTweener::SetTarget(GObject* target, TweenPropType prop) {
  _target = target;
  _prop = prop;
  if (target) target->TrackTweener(shared_from_this());
  return this;
}
GTweener* GTweener::SetPaused(bool paused) {
  _paused = paused;
  return this;
}
GTweener* GTweener::OnStart(std::function<void()> callback) {
  _onStart = std::move(callback);
  return this;
}
GTweener* GTweener::OnUpdate(std::function<void(GTweener&)> callback) {
  _onUpdate = std::move(callback);
  return this;
}
GTweener* GTweener::OnComplete(std::function<void()> callback) {
  _onComplete = std::move(callback);
  return this;
}

void GTweener::Kill(bool complete) {
  if (!IsActive()) return;
  if (complete) {
    // Completing before the first active Tick still runs OnStart, so it comes ahead of OnComplete.
    // Any remaining delay is skipped, and OnUpdate is not called.
    if (!_started) {
      _started = true;
      if (_onStart) _onStart();
    }
    // The end of the last play (a yoyo with an odd number of repeats ends at the start).
    _elapsed = _repeat < 0 ? _duration : _duration * static_cast<float>(_repeat + 1);
    Evaluate();
    Write();
    Finish(true);
    return;
  }
  _killed = true;
  _ticker.Stop();
}

void GTweener::Tick(float dt) {
  if (!IsActive() || _paused) return;
  auto keep = shared_from_this();  // callbacks may drop the last outside reference
  dt *= _timeScale;
  if (_delay > 0) {
    _delay -= dt;
    if (_delay > 0) return;
    // Time left over from the delay counts towards the tween: a delay of 0.1 and a dt of 0.25
    // leave _delay at -0.15, so the first play begins with 0.15.
    dt = -_delay;
    _delay = 0;
  }
  if (!_started) {
    _started = true;
    if (_kind == Kind::Value || _kind == Kind::Shake) _value = _start;
    if (_onStart) _onStart();
    // The start callback may kill this tweener; without the check it would still write a value
    // afterwards.
    if (!IsActive()) return;
  }
  _elapsed += dt;
  // The total is _repeat + 1 plays: duration 0.5 with repeat 2 ends at 1.5. Pinning _elapsed there
  // keeps a long step from running into a play beyond the last.
  bool done = _repeat >= 0 && _elapsed >= _duration * static_cast<float>(_repeat + 1);
  if (done) _elapsed = _duration * static_cast<float>(_repeat + 1);
  Evaluate();
  Write();
  if (_onUpdate) _onUpdate(*this);
  if (done && IsActive()) Finish(true);
}

void GTweener::Evaluate() {
  if (_kind == Kind::Call) return;
  float t;
  if (_duration <= 0) {
    t = 1;
  } else {
    // _elapsed spans all plays, so floor gives the play's index: duration 1 at 1.25 is play 1 at
    // 0.25, which yoyo turns into 0.75.
    int play = static_cast<int>(std::floor(_elapsed / _duration));
    float local = _elapsed - static_cast<float>(play) * _duration;
    // At an exact end, floor points one play too far. Duration 0.5, repeat 1 and elapsed 1.0 give
    // play 2 at 0; this makes it play 1 at 0.5, so t is 1, or 0 with yoyo. Without it a plain
    // tween would finish on its start value.
    if (play > 0 && local <= 1e-6f && (_repeat < 0 || play > _repeat)) {  // the end of the last play
      --play;
      local = _duration;
    }
    t = local / _duration;
    if (_yoyo && play % 2 == 1) t = 1 - t;
  }
  GTweenValue old = _value;
  if (_kind == Kind::Shake) {
    // The strength fades over the whole _elapsed, not per play: amplitude 10 halfway through the
    // duration gives offsets up to 5 on each axis.
    float strength = _amplitude * (1 - Clamp01(_elapsed / std::max(_duration, 1e-6f)));
    bool end = _repeat >= 0 && _elapsed >= _duration;
    Vec2 offset = end ? Vec2{} : Vec2{GlobalRandom().Range(-1.0f, 1.0f), GlobalRandom().Range(-1.0f, 1.0f)} * strength;
    _value.x = _start.x + offset.x;
    _value.y = _start.y + offset.y;
    _normalized = t;
  } else {
    // The qualifier is needed because the member Evaluate hides the free function.
    float e = engine::Evaluate(_ease, Clamp01(t));
    _normalized = e;
    _value.x = _start.x + (_end.x - _start.x) * e;
    _value.y = _start.y + (_end.y - _start.y) * e;
    _value.z = _start.z + (_end.z - _start.z) * e;
    _value.w = _start.w + (_end.w - _start.w) * e;
    _value.d = _start.d + (_end.d - _start.d) * e;
    // Rounding comes before the delta is taken, so DeltaValue reports the step between written
    // values.
    if (_snapping) {
      _value.x = std::round(_value.x);
      _value.y = std::round(_value.y);
      _value.z = std::round(_value.z);
      _value.w = std::round(_value.w);
      _value.d = std::round(_value.d);
    }
  }
  _delta.x = _value.x - old.x;
  _delta.y = _value.y - old.y;
  _delta.z = _value.z - old.z;
  _delta.w = _value.w - old.w;
  _delta.d = _value.d - old.d;
}

void GTweener::Write() {
  if (!_target || _target->IsDisposed() || _prop == TweenPropType::None) return;
  GObject& o = *_target;
  switch (_prop) {
    case TweenPropType::X: o.SetX(_value.x); break;
    // One-number tweens hold their value in x, so the single-number properties read x, even Y and
    // Height.
    case TweenPropType::Y: o.SetY(_value.x); break;
    case TweenPropType::XY: o.SetXY(_value.AsVec2()); break;
    case TweenPropType::Width: o.SetWidth(_value.x); break;
    case TweenPropType::Height: o.SetHeight(_value.x); break;
    case TweenPropType::Size: o.SetSize(_value.AsVec2()); break;
    case TweenPropType::ScaleX: o.SetScaleX(_value.x); break;
    case TweenPropType::ScaleY: o.SetScaleY(_value.x); break;
    case TweenPropType::Scale: o.SetScale(_value.AsVec2()); break;
    case TweenPropType::Rotation: o.SetRotation(_value.x); break;
    case TweenPropType::Alpha: o.SetAlpha(_value.x); break;
    case TweenPropType::Progress:
      // A double tween passes d, which keeps digits the float x would lose. A target that is not a
      // progress bar is left alone.
      if (auto* bar = o.As<GProgressBar>()) bar->Update(_dims == 5 ? _value.d : _value.x);
      break;
    case TweenPropType::None: break;
  }
}

void GTweener::Finish(bool runCallback) {
  // Set before the callback runs, so a Kill from inside it returns at once.
  _completed = true;
  _ticker.Stop();
  if (runCallback && _onComplete) {
    auto callback = _onComplete;  // it may start a new tween or drop this one
    callback();
  }
}

// [GTween]

std::shared_ptr<GTweener> GTween::To(float start, float end, float duration) {
  return GTweener::Make(GTweener::Kind::Value, 1, GTweenValue(start), GTweenValue(end), duration);
}
std::shared_ptr<GTweener> GTween::To(Vec2 start, Vec2 end, float duration) {
  return GTweener::Make(GTweener::Kind::Value, 2, GTweenValue(start), GTweenValue(end), duration);
}
std::shared_ptr<GTweener> GTween::To(Vec3 start, Vec3 end, float duration) {
  return GTweener::Make(GTweener::Kind::Value, 3, GTweenValue(start), GTweenValue(end), duration);
}
std::shared_ptr<GTweener> GTween::To(Color start, Color end, float duration) {
  return GTweener::Make(GTweener::Kind::Value, 4, GTweenValue(start), GTweenValue(end), duration);
}
std::shared_ptr<GTweener> GTween::ToDouble(double start, double end, float duration) {
  GTweenValue s, e;
  // x is filled beside d, so a double tween can also drive the properties that Write feeds from x.
  s.d = start;
  s.x = static_cast<float>(start);
  e.d = end;
  e.x = static_cast<float>(end);
  return GTweener::Make(GTweener::Kind::Value, 5, s, e, duration);
}
std::shared_ptr<GTweener> GTween::DelayedCall(float delay) {
  // With duration 0 and no repeats it finishes on the Tick that uses up the delay: a delay of 2
  // with steps of 0.5 calls back on the fourth.
  auto t = GTweener::Make(GTweener::Kind::Call, 0, {}, {}, 0);
  t->SetDelay(delay);
  return t;
}
std::shared_ptr<GTweener> GTween::Shake(Vec2 start, float amplitude, float duration) {
  auto t = GTweener::Make(GTweener::Kind::Shake, 2, GTweenValue(start), GTweenValue(start), duration);
  t->_amplitude = amplitude;
  return t;
}

bool GTween::IsTweening(const GObject* target, TweenPropType prop) {
  if (!target) return false;
  for (auto& t : target->LiveTweeners())
    if (prop == TweenPropType::None || t->PropType() == prop) return true;
  return false;
}

void GTween::Kill(const GObject* target, bool complete, TweenPropType prop) {
  if (!target) return;
  for (auto& t : target->LiveTweeners())
    if (prop == TweenPropType::None || t->PropType() == prop) t->Kill(complete);
}

// With several matches the first in the target's list is returned; with none, null.
std::shared_ptr<GTweener> GTween::GetTween(const GObject* target, TweenPropType prop) {
  if (!target) return nullptr;
  for (auto& t : target->LiveTweeners())
    if (prop == TweenPropType::None || t->PropType() == prop) return t;
  return nullptr;
}

}  // namespace engine
