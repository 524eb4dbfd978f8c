#pragma once
// Awaitable tasks with results: a coroutine returning Task<T> starts at once and runs
// until its first wait; the frame loop (Routines()) resumes it from then on.
//
//   engine::Task<int> CountDown(engine::CancellationToken token) {
//     co_await engine::Delay(1000, token);  // ends here quietly if token is cancelled
//     co_return 3;
//   }
//   engine::Task<> Run(engine::CancellationToken token) {
//     int n = co_await CountDown(token);    // a cancelled inner task cancels this one too
//     ...
//   }
//   Run(source.Token()).Forget();           // runs on alone and frees itself
//
// Endings: completed (ran to its end, result set), cancelled (a wait it was parked on was
// cancelled: the body runs no further, locals are destroyed when the frame goes) or
// failed (an exception escaped the body; it is logged, never rethrown, and the task
// counts as cancelled for whoever awaits it). A task is awaited at most once.
// Destroying a Task object that has not finished detaches it like Forget(): nothing else
// may refer to it then. Routines can co_await a task too (polled once per frame).
#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/routine/frame_awaitable.h"
#include "engine/routine/routine_scheduler.h"

namespace engine {

template <class T = void>
class Task;

namespace detail {

enum class TaskState { Running, Completed, Cancelled, Failed };

struct TaskPromiseBase {
  TaskState state = TaskState::Running;
  bool detached = false;  // no Task object refers to the frame any more
  uint64_t seq = 0;
  RoutineScheduler* scheduler = nullptr;
  // The task awaiting this one, resumed when this one completes.
  std::coroutine_handle<> continuation;
  TaskPromiseBase* continuationPromise = nullptr;
  FrameAwaitable* continuationWait = nullptr;

  TaskPromiseBase();
  std::suspend_never initial_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept;
  // Ends the frame: hands over to the continuation, or frees a detached frame.
  std::coroutine_handle<> OnFinalSuspend(std::coroutine_handle<> self) noexcept;
  void ParkOn(std::coroutine_handle<> self, FrameAwaitable& awaitable);
};

template <class Promise>
struct TaskFinalAwaiter {
  bool await_ready() const noexcept { return false; }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> self) noexcept {
    return self.promise().OnFinalSuspend(self);
  }
  void await_resume() const noexcept {}
};

template <class T>
struct TaskPromise : TaskPromiseBase {
  std::optional<T> value;
  Task<T> get_return_object() noexcept;
  TaskFinalAwaiter<TaskPromise> final_suspend() noexcept { return {}; }
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
    state = TaskState::Completed;
  }
  bool Suspend(FrameAwaitable& awaitable) {
    ParkOn(std::coroutine_handle<TaskPromise>::from_promise(*this), awaitable);
    return true;
  }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
  Task<void> get_return_object() noexcept;
  TaskFinalAwaiter<TaskPromise> final_suspend() noexcept { return {}; }
  void return_void() noexcept { state = TaskState::Completed; }
  bool Suspend(FrameAwaitable& awaitable) {
    ParkOn(std::coroutine_handle<TaskPromise>::from_promise(*this), awaitable);
    return true;
  }
};

// Waits for a task: a task waiting for a task is resumed directly when it completes; a
// routine polls once per frame.
template <class T>
class TaskWait final : public FrameAwaitable {
 public:
  using Handle = std::coroutine_handle<TaskPromise<T>>;
  explicit TaskWait(Handle task) : _task(task) {}
  bool IsReady() override { return !_task || _task.promise().state == TaskState::Completed; }
  bool IsCancelled() const override {
    if (!_task) return false;
    TaskState s = _task.promise().state;
    return s == TaskState::Cancelled || s == TaskState::Failed;
  }
  template <class Promise>
  bool await_suspend(std::coroutine_handle<Promise> waiting) {
    if constexpr (std::is_base_of_v<TaskPromiseBase, Promise>) {
      if (_task && _task.promise().state == TaskState::Running) {
        TaskPromiseBase& inner = _task.promise();
        inner.continuation = waiting;
        inner.continuationPromise = &waiting.promise();
        inner.continuationWait = this;
        return true;
      }
    }
    return waiting.promise().Suspend(*this);
  }
  T await_resume() {
    if constexpr (!std::is_void_v<T>) {
      return std::move(*_task.promise().value);
    }
  }

 private:
  Handle _task;
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::TaskPromise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Release();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Release(); }

  // Finished: completed, cancelled or failed. An empty Task counts as finished.
  bool IsDone() const { return !_handle || State() != detail::TaskState::Running; }
  bool IsCompleted() const { return _handle && State() == detail::TaskState::Completed; }
  // Cancelled, or failed with an exception.
  bool IsCancelled() const {
    return _handle && (State() == detail::TaskState::Cancelled || State() == detail::TaskState::Failed);
  }
  bool IsFailed() const { return _handle && State() == detail::TaskState::Failed; }

  // The result; only once IsCompleted().
  template <class U = T>
  requires(!std::is_void_v<U>) const U& Result() const { return *_handle.promise().value; }

  // Lets the task run on alone: its frame is freed when it ends.
  void Forget() {
    if (!_handle) return;
    if (IsDone()) {
      _handle.destroy();
    } else {
      Detach();
    }
    _handle = {};
  }

  detail::TaskWait<T> operator co_await() const noexcept { return detail::TaskWait<T>(_handle); }

 private:
  friend struct detail::TaskPromise<T>;
  explicit Task(Handle handle) : _handle(handle) {}
  detail::TaskState State() const { return _handle.promise().state; }
  void Detach() {
    detail::TaskPromiseBase& p = _handle.promise();
    p.detached = true;
    p.continuation = {};
    p.continuationPromise = nullptr;
    p.continuationWait = nullptr;
  }
  void Release() {
    if (!_handle) return;
    if (IsDone()) {
      _handle.destroy();
    } else {
      Detach();
    }
    _handle = {};
  }
  Handle _handle;
};

template <class T>
Task<T> detail::TaskPromise<T>::get_return_object() noexcept {
  return Task<T>(Task<T>::Handle::from_promise(*this));
}

inline Task<void> detail::TaskPromise<void>::get_return_object() noexcept {
  return Task<void>(Task<void>::Handle::from_promise(*this));
}

}  // namespace engine
