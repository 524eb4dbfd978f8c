#pragma once
// A game script on a node: the base of every behaviour class of the game.
// Start runs once before the first Update that finds the behaviour enabled and active;
// Update runs once per frame, for every enabled behaviour on an active node, in the order
// the behaviours were created. Behaviours added during an update pass start on the next
// frame. Destroying nodes during Update is safe: destruction waits for the frame's end.
//
// A behaviour hosts routines (StartRoutine); they stop when its node is destroyed, after
// its OnDestroy. Tweens made with the node or the behaviour as owner (node_tweens.h does
// so) are killed, without completing, at the same point.
#include <memory>

#include "engine/routine/routine.h"
#include "engine/routine/routine_handle.h"
#include "engine/scene/component.h"

namespace engine {

class Container;
class RoutineHost;

class Behaviour : public Component {
 public:
  Behaviour();
  ~Behaviour() override;

  // Takes what the behaviour needs from a container, before Awake: called for every
  // behaviour of a scene's nodes when the scene loads and of a template instance made
  // through SceneContext::Instantiate.
  virtual void Inject(Container&) {}

  bool HasStarted() const { return _started; }

  // Starts a routine hosted by this behaviour; its first step runs inside the call.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineHandle handle) const;

 protected:
  virtual void Start() {}
  virtual void Update() {}

 private:
  friend class World;
  bool _started = false;
  std::unique_ptr<RoutineHost> _routines;  // made on first use
};

}  // namespace engine
