#pragma once
// Scene definitions by build index, the loaded scenes and their contexts.
//
// The app loads the start-up scene at once (LoadScene(0)); the start-up code asks for the
// game scene additively (LoadSceneAdditiveAsync(1)) and waits for the operation. Asked-for
// loads and unloads are carried out by ProcessPending, which the app loop calls once per
// frame after world.Update(), so no scene appears or vanishes in the middle of a frame.
//
// The newest loaded scene is the world's active scene: root nodes made without a scene
// (by its services, at run time) belong to it and go when it is unloaded.
//
// Each frame: sceneManager.Tick() (the start-up container ticks, then its children) before
// routines, tweens and world.Update().
#include <map>
#include <memory>
#include <vector>

#include "engine/scene/scene_definition.h"
#include "engine/scene/scene_id.h"

namespace engine {

class ComponentRegistry;
class SceneContext;
class World;

// The state of an asked-for load or unload.
struct SceneOperation {
  bool isDone = false;
  bool failed = false;             // the build index is not registered, or the scene is not loaded
  SceneContext* context = nullptr;  // the loaded scene, once done (null for unloads)
};

class SceneManager {
 public:
  // The world and the registry must outlive the manager.
  SceneManager(World& world, const ComponentRegistry& registry);
  // Unloads every scene, newest first.
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  void Register(int buildIndex, SceneDefinition definition);
  bool IsRegistered(int buildIndex) const { return _definitions.count(buildIndex) != 0; }

  // Unloads every loaded scene (roots marked DontDestroyOnLoad stay) and loads the scene
  // at once as the new start-up scene. Null (logged) for an unregistered index.
  SceneContext* LoadScene(int buildIndex);
  // Loads a scene at once next to the loaded ones, its container a child of the start-up
  // scene's. Null (logged) for an unregistered index.
  SceneContext* LoadSceneAdditive(int buildIndex);
  // The same, carried out by the next ProcessPending.
  std::shared_ptr<const SceneOperation> LoadSceneAdditiveAsync(int buildIndex);
  // Unloads a scene (and the scenes whose contexts are its children) at once: disposes
  // its container, then destroys its roots. Called inside an update pass, the roots (and
  // the container's objects) go at the frame's end instead. Not from a routine hosted by
  // one of the scene's own behaviours: use UnloadSceneAsync there.
  bool UnloadScene(SceneId scene);
  std::shared_ptr<const SceneOperation> UnloadSceneAsync(SceneId scene);
  // Carries out the asked-for loads and unloads, in the order asked.
  void ProcessPending();

  // Ticks the start-up context's container (which ticks its children).
  void Tick();

  // Loaded scenes in load order.
  const std::vector<std::unique_ptr<SceneContext>>& Loaded() const { return _loaded; }
  SceneContext* Find(SceneId scene) const;
  // The first loaded scene of a build index.
  SceneContext* FindByBuildIndex(int buildIndex) const;
  // The first loaded scene, parent of the additive ones; null when none is loaded.
  SceneContext* StartupContext() const { return _loaded.empty() ? nullptr : _loaded.front().get(); }

  World& GetWorld() const { return _world; }
  const ComponentRegistry& Registry() const { return _registry; }

 private:
  struct Pending {
    bool load = true;
    int buildIndex = 0;
    SceneId scene = kNoScene;
    std::shared_ptr<SceneOperation> operation;
  };

  SceneContext* Load(int buildIndex, SceneContext* parent);
  void Unload(SceneContext& context);

  World& _world;
  const ComponentRegistry& _registry;
  std::map<int, SceneDefinition> _definitions;
  std::vector<std::unique_ptr<SceneContext>> _loaded;
  std::vector<Pending> _pending;
  std::vector<std::unique_ptr<SceneContext>> _retired;  // unloaded, roots not yet destroyed
  SceneId _nextId = 1;
};

}  // namespace engine
