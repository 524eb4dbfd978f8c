#pragma once
// An object that runs routines: the routines it starts belong to it, so it can stop one
// (by handle) or all of them, and destroying the host stops them. A stopped routine's
// frame is destroyed (its locals' destructors run) and it is never resumed; a routine
// stopped from inside its own step runs on to its next wait and ends there.
// Not copyable or movable: its routines refer to it.
#include <cstddef>

#include "engine/routine/routine.h"
#include "engine/routine/routine_handle.h"
#include "engine/routine/routine_scheduler.h"

namespace engine {

class RoutineHost {
 public:
  explicit RoutineHost(RoutineScheduler& scheduler = Routines()) : _scheduler(scheduler) {}
  ~RoutineHost();
  RoutineHost(const RoutineHost&) = delete;
  RoutineHost& operator=(const RoutineHost&) = delete;

  // Starts the routine and runs its first step at once, inside this call. The handle is
  // already stale when the routine ended within that step.
  RoutineHandle StartRoutine(Routine routine);
  // Stops one routine of this host (and the nested routine it waits for); a stale handle
  // or one of another host does nothing.
  void StopRoutine(RoutineHandle handle);
  // Stops every routine of this host.
  void StopAllRoutines();

  bool IsRunning(RoutineHandle handle) const;
  size_t RoutineCount() const;
  RoutineScheduler& Scheduler() const { return _scheduler; }

 private:
  RoutineScheduler& _scheduler;
};

}  // namespace engine
