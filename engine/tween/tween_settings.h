#pragma once
// Settings of a tween or sequence, as a struct with defaults; the same things can be set
// one by one on the handle (tween.SetEase(...).SetLoops(...)).
#include <functional>

#include "engine/tween/ease.h"
#include "engine/tween/tween_id.h"

namespace engine {

enum class LoopType {
  Restart,      // every loop starts again from the start value
  Yoyo,         // every other loop plays backwards
  Incremental,  // every loop starts where the last ended (value tweens; others restart)
};

struct TweenSettings {
  float delay = 0;  // seconds before the tween starts (and reads its start value)
  Ease ease = kDefaultEase;
  EaseFunction customEase{};  // when set, used instead of ease
  int loops = 1;              // how many times to play; -1 without end
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;  // advance by unscaled time (ignores the time scale)
  bool relative = false;  // the end value is an offset from the start value
  TweenId id{};
  const void* owner = nullptr;         // KillOwner(owner) ends it, see TweenOwner
  std::function<void()> onStart{};     // once, when the delay is over
  std::function<void()> onUpdate{};    // every step it advances, after the value is written
  std::function<void()> onComplete{};  // when the last loop ends, or when completed early
  std::function<void()> onKill{};      // when it is removed, for whatever reason, last of all
};

// How punches vibrate.
struct PunchSettings {
  int vibrato = 10;      // half-swings per second
  float elasticity = 1;  // 0..1: how far the back-swings go past the start
};

// How shakes vibrate. Offsets come from engine::GlobalRandom() when the shake is made.
struct ShakeSettings {
  int vibrato = 10;     // offsets per second
  bool fadeOut = true;  // offsets shrink towards the end
};

enum class PathType {
  Linear,      // straight segments between the points
  CatmullRom,  // a smooth curve through every point
};

}  // namespace engine
