#pragma once
// A frame-stepped routine: a coroutine returning Routine, started on a RoutineHost. The
// body does not run until it is started; StartRoutine runs its first step at once, inside
// the call, and every later step is resumed by the scheduler at a frame point.
//
//   engine::Routine Blink(Sprite* sprite) {
//     for (int i = 0; i < 3; ++i) {
//       sprite->visible = !sprite->visible;
//       co_await engine::WaitSeconds(0.2f);
//     }
//     co_await FadeOut(sprite);            // a nested routine: runs to its end first
//     co_await engine::Tweens().To(...);   // a tween: until it completes or is killed
//   }
//   RoutineHandle h = host.StartRoutine(Blink(&sprite));
//
// Arguments are captured when the routine is created: pass them by value, and make sure
// anything passed by pointer or reference outlives the routine (or stop the routine
// first). A lambda with captures must not be the coroutine itself, since the lambda
// object dies before the body runs. An exception escaping the body is logged and ends
// the routine.
//
// Name an awaitable before awaiting it when it owns anything (a lambda capturing a
// shared_ptr, settings passed by value): GCC 12 can destroy temporaries made inside a
// co_await expression twice. `auto wait = WaitUntil(pred); co_await wait;` is safe.
#include <coroutine>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/routine/frame_awaitable.h"

namespace engine {

class Routine;
class RoutineScheduler;

namespace detail {

struct RoutinePromise {
  RoutineScheduler* scheduler = nullptr;
  uint32_t slot = 0;

  Routine get_return_object() noexcept;
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept;
  // Parks the routine on a wait; called by FrameAwaitable::await_suspend.
  bool Suspend(FrameAwaitable& awaitable);
};

}  // namespace detail

class [[nodiscard]] Routine {
 public:
  using promise_type = detail::RoutinePromise;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  // A routine that was never started is destroyed without running.
  ~Routine() { Reset(); }

  explicit operator bool() const { return static_cast<bool>(_handle); }

  // Inside a routine: starts this one nested on the same host and waits for it to end.
  auto operator co_await() && noexcept;

  // Takes the coroutine out (the scheduler owns it once started).
  Handle Release() noexcept { return std::exchange(_handle, {}); }

 private:
  friend struct detail::RoutinePromise;
  explicit Routine(Handle handle) : _handle(handle) {}
  void Reset() noexcept {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  Handle _handle;
};

inline Routine detail::RoutinePromise::get_return_object() noexcept {
  return Routine(Routine::Handle::from_promise(*this));
}

namespace detail {

// Starts `child` on the host of the routine owning `parent` and links the two; false when
// the child ended within its first step (the parent then goes on at once).
bool StartNested(RoutinePromise& parent, Routine child, FrameAwaitable& parentWait);

class NestedRoutineWait final : public FrameAwaitable {
 public:
  explicit NestedRoutineWait(Routine routine) : _routine(std::move(routine)) {}
  // Polled only when the nested routine was stopped from outside: the parent goes on.
  bool IsReady() override { return true; }
  bool await_ready() const noexcept { return !_routine; }
  template <class Promise>
  bool await_suspend(std::coroutine_handle<Promise> handle) {
    static_assert(std::is_same_v<Promise, RoutinePromise>, "only a routine can wait for a nested routine");
    return StartNested(handle.promise(), std::move(_routine), *this);
  }

 private:
  Routine _routine;
};

}  // namespace detail

inline auto Routine::operator co_await() && noexcept { return detail::NestedRoutineWait(std::move(*this)); }

}  // namespace engine
