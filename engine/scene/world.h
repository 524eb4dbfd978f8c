#pragma once
// The world holds every node of every loaded scene and runs them frame by frame.
//
// Each frame the app loop calls, after ticking containers, resuming routines and stepping
// tweens:
//   world.Update();   // 1. Start, then Update, of every enabled behaviour on an active node,
//                     //    in creation order (behaviours added meanwhile wait a frame)
//                     // 2. Step of particles, animations, physics bodies and audio sources
//                     // 3. FlushDestroys: nodes destroyed during the frame go now
// and then draws (draw_list.h). Only the main thread touches the world.
//
// Index:
//   [SECTION] nodes
//   [SECTION] scenes membership
//   [SECTION] frame
//   [SECTION] settings and services
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/audio_backend.h"
#include "engine/scene/component.h"
#include "engine/scene/layer_table.h"
#include "engine/scene/node.h"
#include "engine/scene/node_handle.h"
#include "engine/scene/scene_id.h"

namespace engine {

class Behaviour;
class Camera;
class SilentAudioBackend;
class TweenManager;

class World {
 public:
  World();
  // Destroys every node at once (OnDestroy included).
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // [SECTION] nodes
  // A new active node under parent, or a root of the active scene when parent is null.
  Node* CreateNode(std::string name, Node* parent = nullptr);
  // The live node of an id, or null.
  Node* Resolve(NodeId id) const;
  // Every root node, in the order they became roots.
  const std::vector<Node*>& Roots() const { return _roots; }
  std::vector<Node*> RootsOf(SceneId scene) const;
  // The first root (of any scene) with that name; then Node::Find for a path below it.
  Node* FindRoot(std::string_view name) const;
  size_t NodeCount() const { return _liveNodes; }

  // [SECTION] scenes membership
  // Roots created without a parent go into the active scene.
  SceneId ActiveScene() const { return _activeScene; }
  void SetActiveScene(SceneId scene) { _activeScene = scene; }
  // Moves a node's root (and so the node) into a scene.
  void MoveToScene(Node& node, SceneId scene);
  // The node's root survives scene unloads from now on.
  void DontDestroyOnLoad(Node& node) { MoveToScene(node, kDontDestroyOnLoadScene); }

  // [SECTION] frame
  // The whole frame step with the frame clock's times.
  void Update();
  void Update(const FrameStep& step);
  void UpdateBehaviours();
  void StepComponents(const FrameStep& step);
  // Destroys the nodes whose destruction was asked for (and what their OnDestroy asks for).
  // Does nothing inside an update or step pass (the pass's end flushes). Not from a
  // routine hosted by a behaviour it may destroy.
  void FlushDestroys();
  // Asks for the destruction of every root of a scene (flushed with the next FlushDestroys).
  void DestroyScene(SceneId scene);

  // While one of these is alive, components added to nodes are awoken only when the
  // outermost batch ends, so a whole tree (a template instance, a scene) is built before
  // any of its Awake calls runs.
  class AwakeBatch {
   public:
    explicit AwakeBatch(World& world);
    ~AwakeBatch();
    AwakeBatch(const AwakeBatch&) = delete;
    AwakeBatch& operator=(const AwakeBatch&) = delete;

   private:
    World& _world;
  };

  // Called for every node as it is destroyed, after every OnDestroy of its subtree and
  // before any of its memory goes, so other owners of node-bound work (pools, caches) can
  // let go. Returns a token for RemoveDestroyListener.
  int AddDestroyListener(std::function<void(Node&)> listener);
  void RemoveDestroyListener(int token);

  // [SECTION] settings and services
  LayerTable& Layers() { return _layers; }
  const LayerTable& Layers() const { return _layers; }
  SortingLayerTable& SortingLayers() { return _sortingLayers; }
  const SortingLayerTable& SortingLayers() const { return _sortingLayers; }

  // Acceleration of physics bodies and particles (gravityModifier 1), units/s².
  Vec2 Gravity() const { return _gravity; }
  void SetGravity(Vec2 gravity) { _gravity = gravity; }

  // The screen size in pixels that cameras convert with (1080 x 1920 until set).
  Vec2Int ScreenSize() const { return _screenSize; }
  void SetScreenSize(Vec2Int size) { _screenSize = size; }

  // The backend audio sources play through; not owned. Null restores the silent one.
  IAudioBackend& Audio() const { return *_audio; }
  void SetAudioBackend(IAudioBackend* backend);

  // Pixel size of a texture by asset path, for sprites without a rect (the render side
  // installs one over its texture cache); nothing when unknown.
  using TextureSizeResolver = std::function<std::optional<Vec2Int>(const std::string& texture)>;
  void SetTextureSizeResolver(TextureSizeResolver resolver) { _textureSize = std::move(resolver); }
  std::optional<Vec2Int> TextureSize(const std::string& texture) const;

  // The tween manager whose tweens owned by dying nodes (or their components) are killed;
  // the process's Tweens() unless replaced (tests).
  TweenManager& TweenSystem() const { return *_tweens; }
  void SetTweenSystem(TweenManager& tweens) { _tweens = &tweens; }

  // Every camera component on a live node, in creation order.
  std::vector<Camera*> Cameras() const;

 private:
  friend class Node;
  friend class Component;
  friend class NodeHandle;

  struct Slot {
    std::unique_ptr<Node> node;
    uint32_t generation = 1;
  };

  void Register(Component& component);
  void Unregister(Component& component);
  void AwakeAndEnable(Component& component);
  void RefreshLive(Component& component);
  void OnActivityChanged(Node& node);
  void RequestDestroy(Node& node);
  void DestroyNow(Node& node);
  void ReleaseNode(Node& node);
  void AddRoot(Node& node);
  void RemoveRoot(Node& node);
  void FinishAwakeBatch();

  std::vector<Slot> _slots;
  std::vector<uint32_t> _freeSlots;
  size_t _liveNodes = 0;
  uint64_t _nextSerial = 1;
  std::vector<Node*> _roots;
  SceneId _activeScene = kNoScene;

  std::vector<Behaviour*> _behaviours;  // creation order; null where one was destroyed
  std::vector<Component*> _stepped;     // creation order; null where one was destroyed
  bool _compactPending = false;
  int _awakeBatchDepth = 0;
  std::vector<Component*> _pendingAwake;
  std::vector<NodeHandle> _destroyQueue;
  bool _flushing = false;
  bool _iterating = false;  // inside an update or step pass
  std::vector<std::pair<int, std::function<void(Node&)>>> _destroyListeners;
  int _nextListenerToken = 1;

  LayerTable _layers;
  SortingLayerTable _sortingLayers;
  Vec2 _gravity{0, -9.81f};
  Vec2Int _screenSize{1080, 1920};
  std::unique_ptr<SilentAudioBackend> _silentAudio;
  IAudioBackend* _audio = nullptr;
  TextureSizeResolver _textureSize;
  TweenManager* _tweens;
};

}  // namespace engine
