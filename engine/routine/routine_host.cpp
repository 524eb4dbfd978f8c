/*
 * Ties routines to their host by passing itself to the scheduler, which keeps all the bookkeeping.
 */
#include "engine/routine/routine_host.h"

namespace engine {

RoutineHost::~RoutineHost() { _scheduler.StopHost(this); }

RoutineHandle RoutineHost::StartRoutine(Routine routine) {
  return _scheduler.Start(this, std::move(routine));
}

void RoutineHost::StopRoutine(RoutineHandle handle) {
  // The scheduler's Stop takes just a handle, so ownership is checked here first.
  if (_scheduler.IsHostedBy(handle, this)) _scheduler.Stop(handle);
}

void RoutineHost::StopAllRoutines() { _scheduler.StopHost(this); }

bool RoutineHost::IsRunning(RoutineHandle handle) const { return _scheduler.IsHostedBy(handle, this); }

size_t RoutineHost::RoutineCount() const { return _scheduler.CountHost(this); }

}  // namespace engine
