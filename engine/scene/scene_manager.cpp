#include "engine/scene/scene_manager.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_context.h"
#include "engine/scene/world.h"

namespace engine {

SceneManager::SceneManager(World& world, const ComponentRegistry& registry) : _world(world), _registry(registry) {}

SceneManager::~SceneManager() {
  while (!_loaded.empty()) Unload(*_loaded.back());
  _world.FlushDestroys();
  while (!_retired.empty()) _retired.pop_back();  // children (newer) before parents
}

void SceneManager::Register(int buildIndex, SceneDefinition definition) {
  if (_definitions.count(buildIndex)) LogWarning("scene " + std::to_string(buildIndex) + " registered again");
  _definitions[buildIndex] = std::move(definition);
}

SceneContext* SceneManager::Find(SceneId scene) const {
  for (const auto& context : _loaded)
    if (context->Id() == scene) return context.get();
  return nullptr;
}

SceneContext* SceneManager::FindByBuildIndex(int buildIndex) const {
  for (const auto& context : _loaded)
    if (context->BuildIndex() == buildIndex) return context.get();
  return nullptr;
}

SceneContext* SceneManager::LoadScene(int buildIndex) {
  if (!IsRegistered(buildIndex)) {
    LogError("no scene with build index " + std::to_string(buildIndex));
    return nullptr;
  }
  while (!_loaded.empty()) Unload(*_loaded.back());
  return Load(buildIndex, nullptr);
}

SceneContext* SceneManager::LoadSceneAdditive(int buildIndex) {
  if (!IsRegistered(buildIndex)) {
    LogError("no scene with build index " + std::to_string(buildIndex));
    return nullptr;
  }
  return Load(buildIndex, StartupContext());
}

std::shared_ptr<const SceneOperation> SceneManager::LoadSceneAdditiveAsync(int buildIndex) {
  auto operation = std::make_shared<SceneOperation>();
  _pending.push_back({true, buildIndex, kNoScene, operation});
  return operation;
}

bool SceneManager::UnloadScene(SceneId scene) {
  SceneContext* context = Find(scene);
  if (!context) {
    LogWarning("scene " + std::to_string(scene) + " is not loaded; nothing unloaded");
    return false;
  }
  Unload(*context);
  return true;
}

std::shared_ptr<const SceneOperation> SceneManager::UnloadSceneAsync(SceneId scene) {
  auto operation = std::make_shared<SceneOperation>();
  _pending.push_back({false, 0, scene, operation});
  return operation;
}

void SceneManager::ProcessPending() {
  _retired.clear();
  // Loads asked for while these run (by an installer or Initialize) wait for the next call.
  std::vector<Pending> pending = std::move(_pending);
  _pending.clear();
  for (Pending& p : pending) {
    if (p.load) {
      p.operation->context = LoadSceneAdditive(p.buildIndex);
      p.operation->failed = p.operation->context == nullptr;
    } else {
      p.operation->failed = !UnloadScene(p.scene);
    }
    p.operation->isDone = true;
  }
}

void SceneManager::Tick() {
  if (SceneContext* startup = StartupContext()) startup->GetContainer().Tick();
}

SceneContext* SceneManager::Load(int buildIndex, SceneContext* parent) {
  const SceneDefinition& definition = _definitions.at(buildIndex);
  const SceneId id = _nextId++;
  _loaded.push_back(std::make_unique<SceneContext>(*this, id, buildIndex, definition.name, parent));
  SceneContext& context = *_loaded.back();
  // The newest scene is the active one: roots its services make later belong to it.
  _world.SetActiveScene(id);
  {
    World::AwakeBatch batch(_world);
    std::unordered_set<NodeId> before;
    for (Node* root : _world.Roots()) before.insert(root->Id());
    if (definition.createRoots) definition.createRoots(context);
    if (definition.install) definition.install(context);
    // Every root the scene made, also those it marked to survive loads.
    const std::vector<Node*> roots = _world.Roots();
    for (Node* root : roots)
      if (!before.count(root->Id())) context.InjectTree(*root);
  }
  context.GetContainer().Start();
  return &context;
}

void SceneManager::Unload(SceneContext& context) {
  // Scenes whose containers are children of this one go first, newest first.
  for (auto it = _loaded.rbegin(); it != _loaded.rend();) {
    SceneContext* other = it->get();
    if (other != &context && other->Parent() == &context) {
      Unload(*other);
      it = _loaded.rbegin();
      continue;
    }
    ++it;
  }
  context.GetContainer().Dispose();
  _world.DestroyScene(context.Id());
  _world.FlushDestroys();
  auto it = std::find_if(_loaded.begin(), _loaded.end(), [&](const auto& c) { return c.get() == &context; });
  const SceneId id = context.Id();
  // Inside an update pass the roots go at the frame's end: their OnDestroy may still use
  // the scene's services, so the context (and its container) waits for that too.
  if (!_world.RootsOf(id).empty()) _retired.push_back(std::move(*it));
  _loaded.erase(it);
  if (_world.ActiveScene() == id) _world.SetActiveScene(_loaded.empty() ? kNoScene : _loaded.back()->Id());
}

}  // namespace engine
