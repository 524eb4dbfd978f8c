#pragma once
// The engine's game object: a named node in a tree, with an active flag, a layer, a 2D
// transform (position with z for depth sorting, rotation about z in degrees, scale) and
// components. Nodes are made and owned by a World (World::CreateNode, template
// instances) and live until destroyed; hold a NodeHandle, not a pointer, across frames.
//
// Index:
//   [SECTION] identity and activity
//   [SECTION] hierarchy
//   [SECTION] transform
//   [SECTION] components
//   [SECTION] destruction
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/affine2d.h"
#include "engine/scene/component.h"
#include "engine/scene/node_handle.h"
#include "engine/scene/scene_id.h"

namespace engine {

class World;

class Node {
 public:
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // [SECTION] identity and activity
  World& GetWorld() const { return *_world; }
  NodeId Id() const { return _id; }
  NodeHandle Handle() const { return NodeHandle(_world, _id); }
  // Order of creation in the world, never reused.
  uint64_t Serial() const { return _serial; }
  // The loaded scene the node belongs to (its root's scene).
  SceneId Scene() const;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  bool ActiveSelf() const { return _activeSelf; }
  // Active itself and every ancestor active.
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  // Enables or disables the node's components (OnEnable/OnDisable) when that changes the
  // activity in the hierarchy of it and its children.
  void SetActive(bool active);

  int Layer() const { return _layer; }
  void SetLayer(int layer);
  // False (logged) when the layer name is unknown; the layer is then unchanged.
  bool SetLayer(std::string_view layerName);
  std::string_view LayerName() const;

  // [SECTION] hierarchy
  Node* Parent() const { return _parent; }
  // Moves the node under parent (null: a root of its scene), as the last child. With
  // worldPositionStays the world position, rotation and scale are kept; otherwise the local
  // ones. Refused (logged) when parent is the node itself or one of its descendants.
  void SetParent(Node* parent, bool worldPositionStays = true);
  const std::vector<Node*>& Children() const { return _children; }
  size_t ChildCount() const { return _children.size(); }
  Node* Child(size_t index) const { return index < _children.size() ? _children[index] : nullptr; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // A descendant by a path of child names ("press", "Content/Slider/Title"): the first
  // child with each name in turn; null when any step is missing. Inactive nodes count.
  Node* Find(std::string_view path) const;
  // The first node of that name among all descendants, depth first.
  Node* FindInDescendants(std::string_view name) const;
  bool IsChildOf(const Node& ancestor) const;
  Node& Root();

  // [SECTION] transform
  Vec3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(Vec3 position) { _localPosition = position; }
  float LocalRotation() const { return _localRotation; }  // degrees about z
  void SetLocalRotation(float degrees) { _localRotation = degrees; }
  Vec3 LocalScale() const { return _localScale; }
  void SetLocalScale(Vec3 scale) { _localScale = scale; }

  Vec3 Position() const;  // world
  void SetPosition(Vec3 worldPosition);
  float Rotation() const;  // world, degrees
  void SetRotation(float worldDegrees);
  // World scale, the product of the local scales up the tree (exact without rotated
  // non-uniform parents).
  Vec3 LossyScale() const;

  Affine2D LocalMatrix() const { return Affine2D::Trs(_localPosition, _localRotation, _localScale); }
  Affine2D LocalToWorld() const;
  Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().Apply(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().Apply(world); }

  // [SECTION] components
  // Adds a new T (constructed from args) and returns it; the node owns it.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  // The first component that is a T (or derives from it), or null.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // The first T on this node or below it, depth first; inactive nodes only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Node* child : _children)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // The first T on this node or an ancestor.
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->_parent)
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  // [SECTION] destruction
  // Destroys the node and everything below it at the end of the frame's update (the
  // world's FlushDestroys); until then it stays in place but gets no more updates.
  // Tweens and routines bound to these nodes end with them.
  void Destroy();
  bool IsDestroyPending() const { return _destroyPending; }

 private:
  friend class World;
  Node(World& world, NodeId id, uint64_t serial, std::string name);

  void Attach(std::unique_ptr<Component> component);
  void RefreshActiveInHierarchy();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Node* child : _children) child->CollectInChildren<T>(out, includeInactive);
  }

  World* _world;
  NodeId _id;
  uint64_t _serial;
  std::string _name;
  SceneId _scene = kNoScene;  // meaningful on roots; children follow their root
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _destroyPending = false;
  int _layer = 0;
  Node* _parent = nullptr;
  std::vector<Node*> _children;
  Vec3 _localPosition;
  float _localRotation = 0;
  Vec3 _localScale = Vec3::One();
  std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine
