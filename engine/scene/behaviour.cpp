/*
 * Forwards routine calls to a host that is made by the first StartRoutine; until then stopping
 * does nothing and no routine counts as running.
 */
#include "engine/scene/behaviour.h"

#include "engine/routine/routine_host.h"

namespace engine {

Behaviour::Behaviour() = default;

// Defined here because destroying the unique_ptr needs the complete RoutineHost, which the header
// only declares.
Behaviour::~Behaviour() = default;

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!_routines) _routines = std::make_unique<RoutineHost>();
  return _routines->StartRoutine(std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  if (_routines) _routines->StopRoutine(handle);
}

void Behaviour::StopAllRoutines() {
  if (_routines) _routines->StopAllRoutines();
}

bool Behaviour::IsRoutineRunning(RoutineHandle handle) const { return _routines && _routines->IsRunning(handle); }

}  // namespace engine
