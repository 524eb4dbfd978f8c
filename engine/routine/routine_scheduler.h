#pragma once
// The scheduler of routines and task waits: one per process (Routines()), stepped by the
// app loop at two fixed points of the frame:
//   StepFrame()       after the containers' ticks, before tweens and behaviours
//   StepEndOfFrame()  after drawing
// Each step polls the waits parked for that point and resumes those that are over, in
// start order: a routine or task started earlier is resumed before one started later
// (a nested routine counts from when it was started). A wait parked during a step is
// first polled at the next step, so nothing is resumed twice in one step. When a nested
// routine ends, the routine waiting for it goes on at once, inside the same step.
// No real time is read: waits measure time through engine::Time() only.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/routine/frame_awaitable.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_handle.h"

namespace engine {

class RoutineHost;

namespace detail {
struct TaskPromiseBase;
}  // namespace detail

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  // Stops every routine and cancels every task wait.
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Resumes routines and tasks whose wait at FramePoint::Update is over.
  void StepFrame();
  // Resumes routines and tasks waiting for the end of the frame.
  void StepEndOfFrame();
  // Stops every routine and cancels every task wait (shutdown, tests). Not from a step.
  void Clear();

  bool IsRunning(RoutineHandle handle) const;
  // Routines alive (started and not yet ended or stopped).
  size_t RoutineCount() const;
  // Waits parked at either point, stale ones included until the next step drops them.
  size_t WaitCount() const { return _frameWaits.size() + _endWaits.size(); }

 private:
  friend class RoutineHost;
  friend struct detail::RoutinePromise;
  friend struct detail::TaskPromiseBase;
  friend bool detail::StartNested(detail::RoutinePromise&, Routine, FrameAwaitable&);

  struct Fiber {
    Routine::Handle handle;  // null when the slot is free
    RoutineHost* host = nullptr;
    uint64_t seq = 0;
    uint32_t generation = 1;
    int32_t parent = -1;                  // the routine waiting for this one
    int32_t child = -1;                   // the nested routine this one waits for
    FrameAwaitable* childWait = nullptr;  // this one's wait on `child`
    bool running = false;
    bool stopRequested = false;
  };

  struct Wait {
    uint64_t seq = 0;
    FrameAwaitable* awaitable = nullptr;
    std::coroutine_handle<> task;  // the task to resume; null for a routine
    detail::TaskPromiseBase* taskPromise = nullptr;
    uint32_t slot = 0;  // the routine (routines only)
    uint32_t generation = 0;
  };

  RoutineHandle Start(RoutineHost* host, Routine routine);
  void Stop(RoutineHandle handle);
  void StopHost(const RoutineHost* host);
  size_t CountHost(const RoutineHost* host) const;
  bool IsHostedBy(RoutineHandle handle, const RoutineHost* host) const;

  uint64_t NextSeq() { return _nextSeq++; }
  void ParkRoutine(uint32_t slot, FrameAwaitable& awaitable);
  void ParkTask(detail::TaskPromiseBase& promise, std::coroutine_handle<> task, FrameAwaitable& awaitable);
  void Step(FramePoint point);
  bool IsLive(const Wait& wait) const;
  void ResumeFiber(uint32_t slot);
  void StopSlot(uint32_t slot);
  void Finish(uint32_t slot, bool completed);
  void AbandonTask(detail::TaskPromiseBase* promise, std::coroutine_handle<> task);

  std::vector<Fiber> _fibers;
  std::vector<uint32_t> _freeSlots;
  std::vector<Wait> _frameWaits;
  std::vector<Wait> _endWaits;
  std::vector<Wait> _due;  // step buffers, kept to avoid allocating every frame
  std::vector<Wait> _kept;
  std::vector<Wait> _merged;
  uint64_t _nextSeq = 1;
  size_t _liveCount = 0;
  bool _stepping = false;
};

// The process's scheduler, stepped by the app loop. Never destroyed, so hosts and tasks
// that outlive main() stay safe.
RoutineScheduler& Routines();

}  // namespace engine
