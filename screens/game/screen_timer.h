#pragma once
// A timed routine of a screen on the toolkit's clock: a first step at start, then one step
// each period until stopped. Starting it again restarts it, so one instance runs at most;
// a step may stop or restart its own timer.
#include <functional>
#include <memory>

namespace engine {
class GTweener;
}  // namespace engine

namespace tessary {

class ScreenTimer {
 public:
  ScreenTimer() = default;
  ~ScreenTimer() { Stop(); }
  ScreenTimer(const ScreenTimer&) = delete;
  ScreenTimer& operator=(const ScreenTimer&) = delete;

  // first runs at once; step after each period (a step returning false ends the timer).
  void Start(float period, std::function<void()> first, std::function<bool()> step);
  void Stop();
  bool Running() const { return static_cast<bool>(_tween); }

 private:
  void Next();

  float _period = 1;
  std::function<bool()> _step;
  std::shared_ptr<engine::GTweener> _tween;
  std::shared_ptr<int> _run;  // a new one at each start; steps of an old run do nothing
};

}  // namespace tessary
