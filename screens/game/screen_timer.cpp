/*
 * Chains one delayed call per step, each arming the next. A start makes a new run token that the
 * callbacks hold weakly, so a call left from a stopped or restarted run finds it expired and does
 * nothing.
 */
#include "screens/game/screen_timer.h"

#include "engine/gui/gtween.h"

namespace tessary {

void ScreenTimer::Start(float period, std::function<void()> first, std::function<bool()> step) {
  Stop();
  _period = period;
  _step = std::move(step);
  _run = std::make_shared<int>(0);
  std::weak_ptr<int> run = _run;
  if (first) first();
  if (run.expired()) return;  // the first step stopped or restarted it
  Next();
}

void ScreenTimer::Next() {
  std::weak_ptr<int> run = _run;
  _tween = engine::GTween::DelayedCall(_period);
  _tween->OnComplete([this, run] {
    if (run.expired()) return;
    _tween.reset();
    auto step = _step;  // the step may restart the timer
    if (step && !step()) {
      if (!run.expired()) Stop();
      return;
    }
    if (!run.expired() && !_tween) Next();
  });
}

void ScreenTimer::Stop() {
  _run.reset();
  if (_tween) {
    // Emptied before the kill, so Running() is already false by then.
    auto tween = std::move(_tween);
    tween->Kill(false);
  }
  _step = nullptr;
}

}  // namespace tessary
