#pragma once
// A game script on a node: the base of every behaviour class of the game.
// Start runs once before the first Update that finds the behaviour enabled and active;
// Update runs once per frame, for every enabled behaviour on an active node, in the order
// the behaviours were created. Behaviours added during an update pass start on the next
// frame. Destroying nodes during Update is safe: destruction waits for the frame's end.
#include "engine/scene/component.h"

namespace engine {

class Container;

class Behaviour : public Component {
 public:
  // Takes what the behaviour needs from a container, before Awake: called for every
  // behaviour of a scene's nodes when the scene loads and of a template instance made
  // through SceneContext::Instantiate.
  virtual void Inject(Container&) {}

  bool HasStarted() const { return _started; }

 protected:
  virtual void Start() {}
  virtual void Update() {}

 private:
  friend class World;
  bool _started = false;
};

}  // namespace engine
