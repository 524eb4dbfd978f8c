#pragma once
// Handles to nodes that outlive a frame. A handle carries the slot index and the
// generation of the node it was taken from; once that node is destroyed the slot's
// generation moves on, so a stale handle resolves to nothing instead of to a reused slot.
#include <cstdint>
#include <functional>

namespace engine {

class Node;
class World;

struct NodeId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never used by a live node
  constexpr bool operator==(const NodeId&) const = default;
  constexpr explicit operator bool() const { return generation != 0; }
};

class NodeHandle {
 public:
  NodeHandle() = default;
  NodeHandle(World* world, NodeId id) : _world(world), _id(id) {}
  // The node, or null when it was destroyed (or the handle is empty). The world must
  // outlive its handles.
  Node* Get() const;
  bool IsAlive() const { return Get() != nullptr; }
  explicit operator bool() const { return IsAlive(); }
  NodeId Id() const { return _id; }
  bool operator==(const NodeHandle& o) const { return _world == o._world && _id == o._id; }

 private:
  World* _world = nullptr;
  NodeId _id;
};

// A component reached through its node's handle: null once the node is destroyed.
template <class T>
class ComponentHandle {
 public:
  ComponentHandle() = default;
  ComponentHandle(NodeHandle node, T* component) : _node(node), _component(component) {}
  T* Get() const { return _node.IsAlive() ? _component : nullptr; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  NodeHandle Node() const { return _node; }

 private:
  NodeHandle _node;
  T* _component = nullptr;
};

}  // namespace engine

template <>
struct std::hash<engine::NodeId> {
  size_t operator()(const engine::NodeId& id) const noexcept {
    return std::hash<uint64_t>{}((uint64_t(id.index) << 32) | id.generation);
  }
};
