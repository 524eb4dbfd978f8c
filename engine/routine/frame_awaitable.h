#pragma once
// The base of everything a routine or a task can wait on. The waiting coroutine is parked
// in the scheduler and the awaitable is polled once per frame at its frame point; when
// IsReady answers true the coroutine is resumed, when IsCancelled answers true it is
// abandoned (a routine stops, a task ends as cancelled) and never resumed.
//
// Other modules add their own waits by deriving from it (a tween, a web request):
//   struct RequestWait : engine::FrameAwaitable {
//     bool IsReady() override { return request.IsDone(); }
//     Response await_resume() { return request.Take(); }
//   };
// The awaitable lives in the waiting coroutine's frame, so it stays valid while polled.
#include <coroutine>

namespace engine {

// The two points of the frame at which waits are checked.
enum class FramePoint {
  Update,      // RoutineScheduler::StepFrame, before tweens and behaviours
  EndOfFrame,  // RoutineScheduler::StepEndOfFrame, after drawing
};

class FrameAwaitable {
 public:
  // True once the wait is over. Polled at Point() while a coroutine waits on it.
  virtual bool IsReady() = 0;
  // True when the wait was cancelled.
  virtual bool IsCancelled() const { return false; }
  virtual FramePoint Point() const { return FramePoint::Update; }

  // Coroutine glue. A wait that is already over does not suspend at all; derived types
  // may hide await_ready (a wait that must always park) and await_resume (a result).
  bool await_ready() { return !IsCancelled() && IsReady(); }
  template <class Promise>
  bool await_suspend(std::coroutine_handle<Promise> handle) {
    return handle.promise().Suspend(*this);
  }
  void await_resume() const noexcept {}

 protected:
  FrameAwaitable() = default;
  FrameAwaitable(const FrameAwaitable&) = default;
  FrameAwaitable& operator=(const FrameAwaitable&) = default;
  ~FrameAwaitable() = default;  // never deleted through the base
};

}  // namespace engine
