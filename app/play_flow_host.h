#pragma once
// The services' IPlayFlowHost answered by the board's GameManager (its routine host), so
// their waits stop with the play flow's routines. Without a GameManager the adapter hosts
// them itself.
#include "engine/routine/routine_host.h"
#include "services/service_ports.h"

namespace engine {
class Container;
}  // namespace engine

namespace tessary {

class GameManager;

class PlayFlowHostAdapter final : public IPlayFlowHost {
 public:
  void Inject(engine::Container& container);
  engine::RoutineHost& PlayFlowRoutines() override;

 private:
  GameManager* _manager = nullptr;
  engine::RoutineHost _ownHost;
};

}  // namespace tessary
