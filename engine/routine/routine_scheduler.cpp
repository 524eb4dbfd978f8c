#include "engine/routine/routine_scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/routine/routine_host.h"
#include "engine/routine/task.h"

namespace engine {

// [SECTION] Promises

void detail::RoutinePromise::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    LogError(std::string("Routine ended by an exception: ") + e.what());
  } catch (...) {
    LogError("Routine ended by an unknown exception");
  }
}

bool detail::RoutinePromise::Suspend(FrameAwaitable& awaitable) {
  scheduler->ParkRoutine(slot, awaitable);
  return true;
}

bool detail::StartNested(RoutinePromise& parent, Routine child, FrameAwaitable& parentWait) {
  RoutineScheduler& s = *parent.scheduler;
  uint32_t parentSlot = parent.slot;
  // A routine already told to stop starts nothing more; it ends at this wait.
  if (s._fibers[parentSlot].stopRequested) return true;
  RoutineHandle childHandle = s.Start(s._fibers[parentSlot].host, std::move(child));
  if (!s.IsRunning(childHandle)) return false;
  RoutineScheduler::Fiber& p = s._fibers[parentSlot];
  p.child = static_cast<int32_t>(childHandle.index);
  p.childWait = &parentWait;
  s._fibers[childHandle.index].parent = static_cast<int32_t>(parentSlot);
  return true;
}

detail::TaskPromiseBase::TaskPromiseBase() : seq(Routines().NextSeq()), scheduler(&Routines()) {}

void detail::TaskPromiseBase::unhandled_exception() noexcept {
  state = TaskState::Failed;
  try {
    throw;
  } catch (const std::exception& e) {
    LogError(std::string("Task failed with an exception: ") + e.what());
  } catch (...) {
    LogError("Task failed with an unknown exception");
  }
}

std::coroutine_handle<> detail::TaskPromiseBase::OnFinalSuspend(std::coroutine_handle<> self) noexcept {
  std::coroutine_handle<> next = continuation;
  TaskPromiseBase* nextPromise = continuationPromise;
  FrameAwaitable* nextWait = continuationWait;
  RoutineScheduler* s = scheduler;
  bool completed = state == TaskState::Completed;
  continuation = {};
  continuationPromise = nullptr;
  continuationWait = nullptr;
  if (detached) self.destroy();  // nothing refers to it; a detached task has no continuation
  if (!next) return std::noop_coroutine();
  if (completed) return next;
  // Failed: the awaiting task is abandoned at the next frame point, never resumed here.
  s->ParkTask(*nextPromise, next, *nextWait);
  return std::noop_coroutine();
}

void detail::TaskPromiseBase::ParkOn(std::coroutine_handle<> self, FrameAwaitable& awaitable) {
  scheduler->ParkTask(*this, self, awaitable);
}

// [SECTION] Starting and stopping routines

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineScheduler& Routines() {
  static RoutineScheduler* scheduler = new RoutineScheduler();  // never destroyed, see header
  return *scheduler;
}

RoutineHandle RoutineScheduler::Start(RoutineHost* host, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  uint32_t slot;
  if (!_freeSlots.empty()) {
    slot = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    slot = static_cast<uint32_t>(_fibers.size());
    _fibers.emplace_back();
  }
  Fiber& f = _fibers[slot];
  f.handle = handle;
  f.host = host;
  f.seq = NextSeq();
  handle.promise().scheduler = this;
  handle.promise().slot = slot;
  ++_liveCount;
  RoutineHandle result{slot, f.generation};
  ResumeFiber(slot);
  return result;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (!handle || handle.index >= _fibers.size()) return false;
  const Fiber& f = _fibers[handle.index];
  return f.generation == handle.generation && f.handle && !f.stopRequested;
}

size_t RoutineScheduler::RoutineCount() const { return _liveCount; }

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  StopSlot(handle.index);
}

void RoutineScheduler::StopHost(const RoutineHost* host) {
  for (uint32_t i = 0; i < _fibers.size(); ++i) {
    if (!_fibers[i].handle || _fibers[i].host != host) continue;
    _fibers[i].host = nullptr;  // the host may be going away; a running routine ends at its next wait
    StopSlot(i);
  }
}

size_t RoutineScheduler::CountHost(const RoutineHost* host) const {
  size_t n = 0;
  for (const Fiber& f : _fibers) n += (f.handle && !f.stopRequested && f.host == host) ? 1 : 0;
  return n;
}

bool RoutineScheduler::IsHostedBy(RoutineHandle handle, const RoutineHost* host) const {
  return IsRunning(handle) && _fibers[handle.index].host == host;
}

void RoutineScheduler::ResumeFiber(uint32_t slot) {
  Routine::Handle handle = _fibers[slot].handle;
  _fibers[slot].running = true;
  handle.resume();
  // The vector may have grown during the step: look the fiber up again.
  Fiber& f = _fibers[slot];
  f.running = false;
  if (handle.done()) {
    Finish(slot, !f.stopRequested);
  } else if (f.stopRequested) {
    Finish(slot, false);
  }
}

void RoutineScheduler::StopSlot(uint32_t slot) {
  Fiber& f = _fibers[slot];
  if (!f.handle) return;
  f.stopRequested = true;
  if (f.running) return;  // ends when its step returns
  Finish(slot, false);
}

void RoutineScheduler::Finish(uint32_t slot, bool completed) {
  Fiber& f = _fibers[slot];
  Routine::Handle handle = f.handle;
  int32_t parent = f.parent;
  int32_t child = f.child;
  uint32_t parentGeneration = parent >= 0 ? _fibers[parent].generation : 0;
  // Release the slot first: code run by the frame's destructors sees it as ended.
  f.handle = {};
  f.host = nullptr;
  f.parent = -1;
  f.child = -1;
  f.childWait = nullptr;
  f.running = false;
  f.stopRequested = false;
  if (++f.generation == 0) f.generation = 1;
  --_liveCount;
  if (child >= 0) {
    _fibers[child].parent = -1;
    StopSlot(static_cast<uint32_t>(child));
  }
  handle.destroy();
  _freeSlots.push_back(slot);
  if (parent < 0) return;
  Fiber& p = _fibers[parent];
  if (!p.handle || p.generation != parentGeneration || p.child != static_cast<int32_t>(slot)) return;
  p.child = -1;
  FrameAwaitable* wait = std::exchange(p.childWait, nullptr);
  if (p.stopRequested) return;
  if (completed) {
    ResumeFiber(static_cast<uint32_t>(parent));
  } else {
    ParkRoutine(static_cast<uint32_t>(parent), *wait);  // stopped child: the parent goes on next step
  }
}

// [SECTION] Waits

void RoutineScheduler::ParkRoutine(uint32_t slot, FrameAwaitable& awaitable) {
  const Fiber& f = _fibers[slot];
  Wait w;
  w.seq = f.seq;
  w.awaitable = &awaitable;
  w.slot = slot;
  w.generation = f.generation;
  (awaitable.Point() == FramePoint::EndOfFrame ? _endWaits : _frameWaits).push_back(w);
}

void RoutineScheduler::ParkTask(detail::TaskPromiseBase& promise, std::coroutine_handle<> task,
                                FrameAwaitable& awaitable) {
  Wait w;
  w.seq = promise.seq;
  w.awaitable = &awaitable;
  w.task = task;
  w.taskPromise = &promise;
  (awaitable.Point() == FramePoint::EndOfFrame ? _endWaits : _frameWaits).push_back(w);
}

bool RoutineScheduler::IsLive(const Wait& w) const {
  if (w.task) return true;  // a parked task frame is only ever ended by this scheduler
  const Fiber& f = _fibers[w.slot];
  return f.handle && f.generation == w.generation && !f.stopRequested;
}

void RoutineScheduler::StepFrame() { Step(FramePoint::Update); }
void RoutineScheduler::StepEndOfFrame() { Step(FramePoint::EndOfFrame); }

void RoutineScheduler::Step(FramePoint point) {
  ENGINE_FAIL_COND_MSG(_stepping, "Routine step called from inside a step");
  _stepping = true;
  std::vector<Wait>& waits = point == FramePoint::Update ? _frameWaits : _endWaits;
  _due.clear();
  _due.swap(waits);  // waits parked from here on go to `waits` and wait for the next step
  _kept.clear();
  for (const Wait& w : _due) {
    if (!IsLive(w)) continue;
    if (w.awaitable->IsCancelled()) {
      if (w.task) {
        AbandonTask(w.taskPromise, w.task);
      } else {
        StopSlot(w.slot);
      }
      continue;
    }
    if (!w.awaitable->IsReady()) {
      _kept.push_back(w);
      continue;
    }
    if (w.task) {
      w.task.resume();
    } else {
      ResumeFiber(w.slot);
    }
  }
  // Keep start order: the waits kept are in order; those parked during the step nearly so.
  auto bySeq = [](const Wait& a, const Wait& b) { return a.seq < b.seq; };
  if (!std::is_sorted(waits.begin(), waits.end(), bySeq)) std::sort(waits.begin(), waits.end(), bySeq);
  if (waits.empty()) {
    waits.swap(_kept);
  } else if (!_kept.empty()) {
    _merged.clear();
    _merged.reserve(_kept.size() + waits.size());
    std::merge(_kept.begin(), _kept.end(), waits.begin(), waits.end(), std::back_inserter(_merged), bySeq);
    waits.swap(_merged);
  }
  _due.clear();
  _stepping = false;
}

void RoutineScheduler::AbandonTask(detail::TaskPromiseBase* promise, std::coroutine_handle<> task) {
  // Up the chain of awaiting tasks: each ends as cancelled and is never resumed. Read the
  // links before freeing a frame, since an awaiting frame owns the Task of the one below.
  while (promise) {
    if (promise->state == detail::TaskState::Running) promise->state = detail::TaskState::Cancelled;
    std::coroutine_handle<> next = std::exchange(promise->continuation, {});
    detail::TaskPromiseBase* nextPromise = std::exchange(promise->continuationPromise, nullptr);
    promise->continuationWait = nullptr;
    if (promise->detached) task.destroy();
    promise = nextPromise;
    task = next;
  }
}

void RoutineScheduler::Clear() {
  ENGINE_FAIL_COND_MSG(_stepping, "Routine scheduler cleared from inside a step");
  for (uint32_t i = 0; i < _fibers.size(); ++i) {
    if (_fibers[i].handle) StopSlot(i);
  }
  // Abandoning a task can park nothing new, but stopping routines may have; loop until quiet.
  while (!_frameWaits.empty() || !_endWaits.empty()) {
    std::vector<Wait> waits;
    waits.swap(_frameWaits);
    waits.insert(waits.end(), _endWaits.begin(), _endWaits.end());
    _endWaits.clear();
    for (const Wait& w : waits) {
      if (w.task) AbandonTask(w.taskPromise, w.task);
    }
    for (uint32_t i = 0; i < _fibers.size(); ++i) {
      if (_fibers[i].handle) StopSlot(i);
    }
  }
}

}  // namespace engine
