/*
 * Chooses the host on each call: the GameManager if Inject resolved one, otherwise the adapter's
 * own member.
 */
#include "app/play_flow_host.h"

#include "board/game_manager.h"
#include "engine/di/container.h"

namespace tessary {

void PlayFlowHostAdapter::Inject(engine::Container& container) { _manager = container.TryResolve<GameManager>(); }

engine::RoutineHost& PlayFlowHostAdapter::PlayFlowRoutines() {
  if (_manager) return *_manager;
  return _ownHost;
}

}  // namespace tessary
