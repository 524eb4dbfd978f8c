/*
 * Implements a tree of nodes joined by raw parent and child pointers, where the world keeps the
 * list of the roots. World position, rotation and scale are worked out on each query by walking up
 * the parent links, so a local setter has nothing to invalidate. Activity is stored instead: the
 * combined flag has to be refreshed from the top down when a node's own flag or its parent
 * changes. SetParent joins both schemes, since it reads the world pose through the old parent,
 * relinks, writes the pose back through the new one and refreshes activity last. Registration and
 * destruction of components and nodes are passed on to the world.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {

Node::Node(World& world, NodeId id, uint64_t serial, std::string name)
    : _world(&world), _id(id), _serial(serial), _name(std::move(name)) {}

Node::~Node() = default;

SceneId Node::Scene() const {
  // Only the topmost node's _scene is read, because SetParent writes the field just when a node
  // becomes a root and a child may hold an old value.
  const Node* n = this;
  while (n->_parent) n = n->_parent;
  return n->_scene;
}

void Node::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  RefreshActiveInHierarchy();
}

void Node::RefreshActiveInHierarchy() {
  const bool now = _activeSelf && (!_parent || _parent->_activeInHierarchy);
  // An unchanged result ends the walk here, as the children depend on this node only through this
  // flag.
  if (now == _activeInHierarchy) return;
  // Stored before the world is told, so that callbacks and the children's own refresh read the new
  // value.
  _activeInHierarchy = now;
  _world->OnActivityChanged(*this);
  // Callbacks may move children; only those still below this node follow it.
  const std::vector<Node*> children = _children;
  for (Node* child : children)
    if (child->_parent == this) child->RefreshActiveInHierarchy();
}

void Node::SetLayer(int layer) {
  if (layer < 0 || layer >= LayerTable::kLayerCount) {
    LogError("layer " + std::to_string(layer) + " is out of range", _name);
    return;
  }
  _layer = layer;
}

bool Node::SetLayer(std::string_view layerName) {
  const int layer = _world->Layers().NameToLayer(layerName);
  if (layer < 0) {
    LogWarning("unknown layer \"" + std::string(layerName) + "\"", _name);
    return false;
  }
  _layer = layer;
  return true;
}

std::string_view Node::LayerName() const { return _world->Layers().LayerToName(_layer); }

// [SECTION] hierarchy

void Node::SetParent(Node* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  // A cycle would make every walk up the parent links endless, so the check comes before anything
  // is unlinked.
  if (parent == this || (parent && parent->IsChildOf(*this))) {
    LogError("a node cannot be moved below itself or its own descendant", _name);
    return;
  }
  if (parent && parent->_world != _world) {
    LogError("a node cannot be moved below a node of another world", _name);
    return;
  }
  // The pose and the scene are read while the old parent is still linked; after the relinking the
  // same calls would answer for the new place.
  const Vec3 worldPosition = Position();
  const float worldRotation = Rotation();
  const Vec3 worldScale = LossyScale();
  const SceneId scene = Scene();

  if (_parent) {
    auto& siblings = _parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  } else {
    _world->RemoveRoot(*this);
  }
  _parent = parent;
  if (parent) {
    parent->_children.push_back(this);
  } else {
    _scene = scene;
    _world->AddRoot(*this);
  }

  if (worldPositionStays) {
    const Vec3 parentScale = parent ? parent->LossyScale() : Vec3::One();
    // World scale 6 below a parent scale of 2 gives local 3; a parent scale of 0 can give no
    // answer, so that axis keeps its old local value.
    auto divide = [](float value, float by, float keep) { return by != 0 ? value / by : keep; };
    _localScale = {divide(worldScale.x, parentScale.x, _localScale.x), divide(worldScale.y, parentScale.y, _localScale.y),
                   divide(worldScale.z, parentScale.z, _localScale.z)};
    _localRotation = parent ? worldRotation - parent->Rotation() : worldRotation;
    SetPosition(worldPosition);
  }
  // Comes last so that activity callbacks find the node already in its new place with its final
  // transform.
  RefreshActiveInHierarchy();
}

int Node::SiblingIndex() const {
  const auto& siblings = _parent ? _parent->_children : _world->Roots();
  auto it = std::find(siblings.begin(), siblings.end(), this);
  return it == siblings.end() ? 0 : int(it - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
  if (!_parent) return;  // roots keep the order they became roots in
  auto& siblings = _parent->_children;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  // The index counts positions after the removal: moving a to 2 in [a, b, c] gives [b, c, a]. The
  // clamp also lets SetAsLastSibling pass the full count, 3, and land at 2.
  index = std::clamp(index, 0, int(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Node::SetAsLastSibling() {
  if (_parent) SetSiblingIndex(int(_parent->_children.size()));
}

Node* Node::Find(std::string_view path) const {
  const Node* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty steps are skipped, so "a//b" and "/a/b" find the same node as "a/b", and an empty path
    // gives this node.
    if (step.empty()) continue;
    const Node* next = nullptr;
    for (const Node* child : current->_children) {
      if (child->_name == step) {
        next = child;
        // The first match is final: if its subtree lacks the next step, a later sibling of the
        // same name is not tried.
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<Node*>(current);
}

Node* Node::FindInDescendants(std::string_view name) const {
  for (Node* child : _children) {
    if (child->_name == name) return child;
    if (Node* found = child->FindInDescendants(name)) return found;
  }
  return nullptr;
}

bool Node::IsChildOf(const Node& ancestor) const {
  for (const Node* n = _parent; n; n = n->_parent)
    if (n == &ancestor) return true;
  return false;
}

Node& Node::Root() {
  Node* n = this;
  while (n->_parent) n = n->_parent;
  return *n;
}

// [SECTION] transform

Affine2D Node::LocalToWorld() const {
  Affine2D m = LocalMatrix();
  // Each ancestor is multiplied on the left, so a point passes through the node's own matrix first
  // and the root's last.
  for (const Node* n = _parent; n; n = n->_parent) m = n->LocalMatrix() * m;
  return m;
}

// The node's own rotation and scale do not shift its origin, so only the parent's matrix is
// applied.
Vec3 Node::Position() const { return _parent ? _parent->LocalToWorld().Apply(_localPosition) : _localPosition; }

void Node::SetPosition(Vec3 worldPosition) {
  _localPosition = _parent ? _parent->WorldToLocal().Apply(worldPosition) : worldPosition;
}

float Node::Rotation() const {
  float rotation = _localRotation;
  // The sum is not wrapped: 350 below 20 reads as 370.
  for (const Node* n = _parent; n; n = n->_parent) rotation += n->_localRotation;
  return rotation;
}

void Node::SetRotation(float worldDegrees) {
  _localRotation = _parent ? worldDegrees - _parent->Rotation() : worldDegrees;
}

Vec3 Node::LossyScale() const {
  Vec3 scale = _localScale;
  for (const Node* n = _parent; n; n = n->_parent)
    scale = {scale.x * n->_localScale.x, scale.y * n->_localScale.y, scale.z * n->_localScale.z};
  return scale;
}

// [SECTION] components and destruction

void Node::Attach(std::unique_ptr<Component> component) {
  // The reference stays good after the move, which transfers ownership but leaves the component
  // where it is; the back link is set before the world sees it.
  Component& c = *component;
  c._node = this;
  _components.push_back(std::move(component));
  _world->Register(c);
}

void Node::Destroy() { _world->RequestDestroy(*this); }

}  // namespace engine
