#pragma once
// The base of everything that sits on a node. A component is created by
// Node::AddComponent, owned by its node and destroyed with it; it never changes node.
//
// Life cycle hooks, all called by the world on the main thread:
//   Awake      once, when the node is first active in the hierarchy (at once for a node
//              that is active when the component is added; after the whole tree is built
//              for template instances)
//   OnEnable   after Awake and whenever the component becomes enabled and active
//   OnDisable  whenever it stops being enabled and active (also before destruction)
//   OnDestroy  once, when the node is destroyed (only for components that were awoken)
// Components that advance with the frame (particles, animations, physics, audio) set
// `SetStepped(true)` in their constructor and get Step once per frame after the
// behaviours' updates.
#include <cstdint>

#include "engine/scene/node_handle.h"

namespace engine {

class Node;
class World;

// One frame's time, seconds.
struct FrameStep {
  float deltaTime = 0;          // scaled by the clock's time scale
  float unscaledDeltaTime = 0;  // real frame time
};

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Node& GetNode() const { return *_node; }
  World& GetWorld() const;
  NodeHandle GetNodeHandle() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled and the node active in the hierarchy.
  bool IsActiveAndEnabled() const;
  bool IsAwake() const { return _awake; }

  // Order of creation in the world: ties in draw order and update order follow it.
  uint64_t Serial() const { return _serial; }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void Step(const FrameStep&) {}
  void SetStepped(bool stepped) { _stepped = stepped; }

 private:
  friend class Node;
  friend class World;

  Node* _node = nullptr;
  uint64_t _serial = 0;
  bool _enabled = true;
  bool _awake = false;
  bool _live = false;  // OnEnable was the last of OnEnable/OnDisable delivered
  bool _stepped = false;
  bool _destroyed = false;
};

}  // namespace engine
