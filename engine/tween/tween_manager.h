#pragma once
// The tween manager: owns every tween and sequence and plays them. The app loop steps the
// process's manager once per frame, after the routines:
//   engine::Tweens().Step(Time().DeltaTime(), Time().UnscaledDeltaTime());
// Tweens advance only in Step, in creation order, so runs with the same steps repeat
// exactly. Tweens made during a step first advance at the next step; kills during a
// step take effect at once (a killed tween is skipped) and slots are reused only after
// the step, so callbacks may create and kill freely.
//
// Values: float, Vec2, Vec3 and Color, through a setter and either a getter (the start
// value is read when the tween starts, after its delay) or a given start value.
// Index:
//   [Making tweens]   To, FromTo, Punch, Shake, Path, DelayedCall, NewSequence
//   [Stepping]        Step
//   [Killing]         Kill, KillAll, KillAllExcept, KillOwner, Complete
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_id.h"
#include "engine/tween/tween_settings.h"

namespace engine {

template <class T>
concept TweenValue = std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
    std::is_same_v<T, Color>;
template <class T>
concept ShakeValue = std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3>;

template <class T>
using Getter = std::type_identity_t<std::function<T()>>;
template <class T>
using Setter = std::type_identity_t<std::function<void(T)>>;

namespace detail {
class TweenTarget;
}

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // [Making tweens]

  // From the getter's value (read at the start) to end over duration seconds.
  template <TweenValue T>
  Tween To(Getter<T> getter, Setter<T> setter, T end, float duration, const TweenSettings& settings = {});
  // From start to end over duration seconds.
  template <TweenValue T>
  Tween FromTo(T start, T end, float duration, Setter<T> setter, const TweenSettings& settings = {});
  // Swings away from the start value by punch and back, ending where it started.
  template <ShakeValue T>
  Tween Punch(Getter<T> getter, Setter<T> setter, T punch, float duration, PunchSettings punchSettings = {},
              const TweenSettings& settings = {});
  // Random offsets around the start value up to strength (per axis), ending where it started.
  template <ShakeValue T>
  Tween Shake(Getter<T> getter, Setter<T> setter, T strength, float duration,
              ShakeSettings shakeSettings = {}, const TweenSettings& settings = {});
  // Along the way points from the start value (read at the start) at an even speed;
  // resolution is the number of samples per segment used to measure curves.
  Tween Path(Getter<Vec3> getter, Setter<Vec3> setter, std::vector<Vec3> wayPoints, float duration,
             PathType type = PathType::Linear, int resolution = 10, const TweenSettings& settings = {});
  // Calls back after delay seconds (a tween of nothing).
  Tween DelayedCall(float delay, std::function<void()> callback, const TweenSettings& settings = {});
  // An empty sequence; it starts at the next step, so fill it first.
  Sequence NewSequence(const TweenSettings& settings = {});

  // [Stepping]
  void Step(float deltaTime, float unscaledDeltaTime);

  // [Killing] Each returns how many tweens or sequences it removed.
  int Kill(const TweenId& id, bool complete = false);
  int KillAll(bool complete = false);
  int KillAllExcept(std::initializer_list<TweenId> keep, bool complete = false);
  int KillOwner(const void* owner, bool complete = false);
  // Completes (and removes) every tween with the id.
  int Complete(const TweenId& id);

  bool IsTweening(const TweenId& id) const;
  bool IsOwnerTweening(const void* owner) const;
  // Tweens and sequences alive and not inside a sequence.
  size_t ActiveCount() const;
  // Room for this many tweens and sequences without growing during play.
  void SetCapacity(size_t tweens, size_t sequences);

 private:
  template <class Self>
  friend class TweenControls;
  friend class Tween;
  friend class Sequence;
  friend bool detail::IsTweenActive(const TweenManager*, uint32_t, uint32_t);
  struct Entry;
  struct Child;
  class Busy;

  Tween MakeTween(std::unique_ptr<detail::TweenTarget> target, float duration, const TweenSettings& settings);
  Entry* Find(uint32_t index, uint32_t generation);
  const Entry* Find(uint32_t index, uint32_t generation) const;
  uint32_t Allocate();
  void Apply(Entry& e, const TweenSettings& settings);
  void Advance(uint32_t index, float dt);
  bool GotoTween(uint32_t index, double time, bool callbacks, bool toLoopEnd = false);
  bool StepSequence(uint32_t index, float dt, bool toEnd);
  void PlayPass(uint32_t sequence, double from, double to, bool forward, bool callbacks);
  void Rewind(uint32_t sequence);
  void CompleteEntry(uint32_t index);
  void KillEntry(uint32_t index, bool complete);
  void Release(uint32_t index);
  bool Invoke(uint32_t index, uint32_t generation, const std::function<void()>& callback);
  void Flush();
  void AddChild(uint32_t sequence, uint32_t sequenceGeneration, const Tween& tween, float time, bool prepend);
  template <class Pred>
  int KillWhere(Pred pred, bool complete);

  std::vector<std::unique_ptr<Entry>> _entries;  // stable: callbacks may add entries while one is in use
  std::vector<uint32_t> _active;                 // top-level entries in creation order
  std::vector<uint32_t> _freeSlots;
  std::vector<uint32_t> _released;  // freed once no step or callback is running
  int _busy = 0;
  bool _flushing = false;
};

// The process's tween manager for the scene (behaviours, effects, flights), stepped by the
// app loop.
TweenManager& Tweens();
// The UI toolkit's own tween manager: its tweens, transitions and their driver run here,
// stepped by the app loop right after Tweens(). The two are apart, so a kill-all of the
// scene's tweens never ends a screen's transition, nor the other way round.
TweenManager& UITweens();

}  // namespace engine

#include "engine/tween/tween_manager_impl.h"
