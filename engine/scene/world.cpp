/*
 * Owns all nodes in generation-checked slots and drives their components through waking, frame
 * passes and destruction. Registered components go into creation-ordered lists, which the passes
 * walk by index; an entry that dies is set to null and compacted later, so indices hold while
 * callbacks run. Destruction has two stages: a request marks a subtree and queues its top node,
 * and a flush runs the callbacks, ends bound work and frees the memory. The flush refuses to run
 * while a pass or another flush is under way, so requests made by callbacks wait in the queue.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/camera.h"
#include "engine/scene/silent_audio_backend.h"
#include "engine/tween/tween_manager.h"

namespace engine {

Node* NodeHandle::Get() const { return _world ? _world->Resolve(_id) : nullptr; }

// _audio is initialised from _silentAudio, so the header must keep _silentAudio declared before
// it.
World::World()
    : _silentAudio(std::make_unique<SilentAudioBackend>()), _audio(_silentAudio.get()), _tweens(&Tweens()) {}

World::~World() {
  // OnDestroy may make nodes; a few rounds end it, and a runaway one is cut off.
  for (int round = 0; round < 8 && !_roots.empty(); ++round) {
    const std::vector<Node*> roots = _roots;
    for (Node* root : roots) RequestDestroy(*root);
    // FlushDestroys returns at once while this flag is set, and the rounds here depend on it doing
    // its work.
    _iterating = false;
    FlushDestroys();
  }
  // Frees what the rounds left over. Doing it in the body lets node destructors run while the
  // lists declared after _slots still exist.
  for (Slot& slot : _slots) slot.node.reset();
}

// [SECTION] nodes

Node* World::CreateNode(std::string name, Node* parent) {
  // Parent links are plain pointers within one world, so a foreign parent is dropped and creation
  // still succeeds.
  if (parent && &parent->GetWorld() != this) {
    LogError("a parent of another world was given; the node is made a root", name);
    parent = nullptr;
  }
  uint32_t index;
  // The slot freed last is reused first. Its generation was already raised on release, so the new
  // id differs from the old one.
  if (!_freeSlots.empty()) {
    index = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    index = uint32_t(_slots.size());
    _slots.emplace_back();
  }
  Slot& slot = _slots[index];
  slot.node.reset(new Node(*this, NodeId{index, slot.generation}, _nextSerial++, std::move(name)));
  Node* node = slot.node.get();
  ++_liveNodes;
  if (parent) {
    node->_parent = parent;
    parent->_children.push_back(node);
    node->_activeInHierarchy = parent->_activeInHierarchy;
    // Made below a dying node (in an OnDestroy): it goes with it.
    if (parent->_destroyPending) RequestDestroy(*node);
  } else {
    // Only roots get a scene here; RootsOf and MoveToScene work on the root's field alone.
    node->_scene = _activeScene;
    AddRoot(*node);
  }
  return node;
}

Node* World::Resolve(NodeId id) const {
  if (!id || id.index >= _slots.size()) return nullptr;
  const Slot& slot = _slots[id.index];
  // Example: slot 3 is released at generation 1 and moves to 2, so the id {3, 1} gives null even
  // after another node occupies the slot.
  return slot.generation == id.generation ? slot.node.get() : nullptr;
}

std::vector<Node*> World::RootsOf(SceneId scene) const {
  std::vector<Node*> out;
  for (Node* root : _roots)
    if (root->_scene == scene) out.push_back(root);
  return out;
}

Node* World::FindRoot(std::string_view name) const {
  for (Node* root : _roots)
    if (root->Name() == name) return root;
  return nullptr;
}

void World::AddRoot(Node& node) { _roots.push_back(&node); }

void World::RemoveRoot(Node& node) {
  auto it = std::find(_roots.begin(), _roots.end(), &node);
  // A miss is normal: a child whose parent was released first has no parent and was never listed
  // as a root.
  if (it != _roots.end()) _roots.erase(it);
}

void World::MoveToScene(Node& node, SceneId scene) { node.Root()._scene = scene; }

// [SECTION] components

void World::Register(Component& component) {
  // Nodes and components draw from the same counter, so serials order them by creation across both
  // kinds.
  component._serial = _nextSerial++;
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) _behaviours.push_back(behaviour);
  if (component._stepped) _stepped.push_back(&component);
  if (_awakeBatchDepth > 0) {
    _pendingAwake.push_back(&component);
  } else {
    // Outside a batch, Awake and OnEnable can run before Register returns.
    RefreshLive(component);
  }
}

void World::Unregister(Component& component) {
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
    auto it = std::find(_behaviours.begin(), _behaviours.end(), behaviour);
    // Nulled instead of erased, because a pass may be walking this list by index.
    if (it != _behaviours.end()) *it = nullptr;
  }
  if (component._stepped) {
    auto it = std::find(_stepped.begin(), _stepped.end(), &component);
    if (it != _stepped.end()) *it = nullptr;
  }
  std::replace(_pendingAwake.begin(), _pendingAwake.end(), &component, static_cast<Component*>(nullptr));
  _compactPending = true;
}

// Brings the live flag in line with the enabled and active state, calling Awake once on first
// activation. Each flag is set before its callback, so a nested call does not repeat that
// callback. A component on an inactive node stays unawakened.
void World::RefreshLive(Component& c) {
  if (c._destroyed || !c._node) return;
  if (!c._awake && _awakeBatchDepth > 0) return;  // the batch's end awakes it
  if (!c._node->_activeInHierarchy) {
    if (c._live) {
      c._live = false;
      c.OnDisable();
    }
    return;
  }
  if (!c._awake) {
    c._awake = true;
    c.Awake();
  }
  // Worked out only after Awake, which may have disabled or destroyed the component or deactivated
  // its node.
  const bool shouldLive = !c._destroyed && c._enabled && c._node->_activeInHierarchy;
  if (shouldLive && !c._live) {
    c._live = true;
    c.OnEnable();
  } else if (!shouldLive && c._live) {
    c._live = false;
    c.OnDisable();
  }
}

// Reads the node's activity, so that must be updated before this call. Children are not visited.
void World::OnActivityChanged(Node& node) {
  // By index: a callback may add components to the node.
  for (size_t i = 0; i < node._components.size(); ++i) RefreshLive(*node._components[i]);
}

World::AwakeBatch::AwakeBatch(World& world) : _world(world) { ++_world._awakeBatchDepth; }

World::AwakeBatch::~AwakeBatch() {
  // The depth reaches zero before the pending list is processed; otherwise RefreshLive would turn
  // each component away.
  if (--_world._awakeBatchDepth == 0) _world.FinishAwakeBatch();
}

void World::FinishAwakeBatch() {
  std::vector<Component*> pending = std::move(_pendingAwake);
  _pendingAwake.clear();
  for (Component* component : pending)
    if (component) RefreshLive(*component);
}

// [SECTION] frame

void World::Update() {
  FrameStep step;
  step.deltaTime = Time().DeltaTime();
  step.unscaledDeltaTime = Time().UnscaledDeltaTime();
  Update(step);
}

void World::Update(const FrameStep& step) {
  UpdateBehaviours();
  StepComponents(step);
  // Both passes have ended, so the flush may proceed. When Update is called from within a running
  // pass, it does nothing and the outer frame flushes.
  FlushDestroys();
}

namespace {
// Checking the pending mark stops a doomed node's callbacks at once, though its memory stays until
// the flush.
bool Runs(const Component& c, const Node& node) { return c.IsActiveAndEnabled() && !node.IsDestroyPending(); }
}  // namespace

void World::UpdateBehaviours() {
  // A nested pass must not clear the flag, or a flush could free the behaviour still running in
  // the outer one.
  const bool outer = !_iterating;
  _iterating = true;
  // Behaviours made during this pass join next frame; destroyed ones are nulled, not removed.
  const size_t count = _behaviours.size();
  // Every due Start runs before the first Update. A behaviour enabled after its index has passed
  // here is still unstarted, so the second loop skips it until the next pass.
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = _behaviours[i];
    if (!b || b->_started || !b->_live || !Runs(*b, *b->_node)) continue;
    b->_started = true;
    b->Start();
  }
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = _behaviours[i];
    if (!b || !b->_started || !b->_live || !Runs(*b, *b->_node)) continue;
    b->Update();
  }
  if (outer) _iterating = false;
}

void World::StepComponents(const FrameStep& step) {
  const bool outer = !_iterating;
  _iterating = true;
  const size_t count = _stepped.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = _stepped[i];
    if (!c || !c->_live || !Runs(*c, *c->_node)) continue;
    c->Step(step);
  }
  if (outer) _iterating = false;
}

// [SECTION] destruction

void World::RequestDestroy(Node& node) {
  // Keeps a node from being queued twice by repeated requests.
  if (node._destroyPending) return;
  std::vector<Node*> stack{&node};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    n->_destroyPending = true;
    for (Node* child : n->_children) stack.push_back(child);
  }
  // Only the top is queued, by handle: if an ancestor takes it down first, the handle resolves to
  // null and is skipped.
  _destroyQueue.push_back(node.Handle());
}

void World::DestroyScene(SceneId scene) {
  for (Node* root : RootsOf(scene)) RequestDestroy(*root);
}

void World::FlushDestroys() {
  // Inside an update pass the running behaviour may be among the victims: wait for its end.
  if (_flushing || _iterating) return;
  // A flush called from OnDestroy returns immediately; its requests land in the emptied queue and
  // are taken by the next round.
  _flushing = true;
  for (int round = 0; round < 64 && !_destroyQueue.empty(); ++round) {
    std::vector<NodeHandle> queue = std::move(_destroyQueue);
    _destroyQueue.clear();
    for (const NodeHandle& handle : queue)
      if (Node* node = Resolve(handle.Id())) DestroyNow(*node);
  }
  if (!_destroyQueue.empty()) {
    LogError("nodes keep destroying nodes in OnDestroy; the rest waits for the next frame");
  }
  _flushing = false;
  // No index walk is active here, so entries may shift.
  if (_compactPending) {
    std::erase(_behaviours, nullptr);
    std::erase(_stepped, nullptr);
    _compactPending = false;
  }
}

void World::DestroyNow(Node& node) {
  // Parents before children, as they were when the destruction began.
  std::vector<NodeHandle> order;
  std::vector<Node*> stack{&node};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    n->_destroyPending = true;
    order.push_back(n->Handle());
    // Pushed in reverse so the first child is popped first: children A and B give the order
    // parent, A, A's subtree, B.
    for (auto it = n->_children.rbegin(); it != n->_children.rend(); ++it) stack.push_back(*it);
  }
  for (const NodeHandle& handle : order) {
    Node* n = Resolve(handle.Id());
    if (!n) continue;
    // All of a node's components are disabled before the first of them gets OnDestroy.
    for (size_t i = 0; i < n->_components.size(); ++i) {
      Component& c = *n->_components[i];
      if (c._live) {
        c._live = false;
        c.OnDisable();
      }
    }
    for (size_t i = 0; i < n->_components.size(); ++i) {
      Component& c = *n->_components[i];
      if (c._destroyed) continue;
      c._destroyed = true;
      // A component that never awoke gets no OnDestroy, but is still unregistered.
      if (c._awake) c.OnDestroy();
      Unregister(c);
    }
  }
  // Work bound to the dying nodes ends before any of them goes: routines of their
  // behaviours, tweens owned by a node or one of its components.
  for (const NodeHandle& handle : order) {
    Node* n = Resolve(handle.Id());
    if (!n) continue;
    for (size_t i = 0; i < n->_components.size(); ++i) {
      Component* c = n->_components[i].get();
      if (auto* behaviour = dynamic_cast<Behaviour*>(c)) behaviour->StopAllRoutines();
      _tweens->KillOwner(c);
    }
    _tweens->KillOwner(n);
  }
  for (const NodeHandle& handle : order) {
    if (Node* n = Resolve(handle.Id())) {
      // Copied for each node, so a listener may remove itself; the removal counts from the next
      // node on.
      const std::vector<std::pair<int, std::function<void(Node&)>>> listeners = _destroyListeners;
      for (const auto& [token, listener] : listeners) listener(*n);
    }
  }
  // Parents first: each frees its children's link to it before they go.
  for (const NodeHandle& handle : order)
    if (Node* n = Resolve(handle.Id())) ReleaseNode(*n);
}

void World::ReleaseNode(Node& node) {
  if (node._parent) {
    auto& siblings = node._parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), &node));
    node._parent = nullptr;
  } else {
    RemoveRoot(node);
  }
  // Includes nodes made below this one during OnDestroy; they stay reachable through their queued
  // handles.
  for (Node* child : node._children) child->_parent = nullptr;
  node._children.clear();
  for (auto& c : node._components) {
    // Catches components added after their node's OnDestroy loop had finished; they get no
    // OnDestroy.
    if (!c->_destroyed) {
      c->_destroyed = true;
      Unregister(*c);
    }
  }
  const NodeId id = node._id;
  Slot& slot = _slots[id.index];
  std::unique_ptr<Node> owned = std::move(slot.node);
  // Wraps from the largest value to 1, skipping 0, as generations start at 1.
  slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
  _freeSlots.push_back(id.index);
  --_liveNodes;
  // The destructor runs last, when the id no longer resolves and the bookkeeping is complete.
  owned.reset();
}

int World::AddDestroyListener(std::function<void(Node&)> listener) {
  const int token = _nextListenerToken++;
  _destroyListeners.emplace_back(token, std::move(listener));
  return token;
}

void World::RemoveDestroyListener(int token) {
  // An unknown token removes nothing.
  std::erase_if(_destroyListeners, [token](const auto& entry) { return entry.first == token; });
}

// [SECTION] settings and services

void World::SetAudioBackend(IAudioBackend* backend) { _audio = backend ? backend : _silentAudio.get(); }

std::optional<Vec2Int> World::TextureSize(const std::string& texture) const {
  if (!_textureSize) return std::nullopt;
  return _textureSize(texture);
}

std::vector<Camera*> World::Cameras() const {
  std::vector<std::pair<uint64_t, Camera*>> found;
  for (const Slot& slot : _slots) {
    if (!slot.node) continue;
    for (auto& c : slot.node->_components)
      if (auto* camera = dynamic_cast<Camera*>(c.get())) found.emplace_back(camera->Serial(), camera);
  }
  // Slot order is not creation order once slots are reused: a camera with serial 90 in slot 0 must
  // follow serial 12 in slot 5. Disabled cameras are included.
  std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<Camera*> out;
  for (auto& [serial, camera] : found) out.push_back(camera);
  return out;
}

}  // namespace engine
