#pragma once
// The game scene (build index 1), loaded additively behind the launch logo once both
// databases are open; its container is a child of the start-up context's, so everything
// bound there (PersistSystem, AssetBundleSystem, UISystem, LanSystem, ProjectManager, the
// scene loader) resolves from it.
//
// The game plugs in here (game_scene.cpp):
//   RegisterGameComponents  behaviour kinds the game's templates name
//   CreateGameSceneRoots    the scene's objects; "Game" is the installer's object (GameManager)
//   InstallGameScene        the game's installer into scene.GetContainer(), in binding order
#include <functional>

#include "engine/scene/scene_definition.h"

namespace engine {
class ComponentRegistry;
class SceneContext;
}  // namespace engine

namespace tessary {

inline constexpr int kGameSceneIndex = 1;

// Roots and bindings added after the game's own (tests watch the load with these).
struct GameSceneHooks {
  std::function<void(engine::SceneContext&)> createRoots;
  std::function<void(engine::SceneContext&)> install;
};

engine::SceneDefinition GameScene(GameSceneHooks hooks = {});

void RegisterGameComponents(engine::ComponentRegistry& registry);
void CreateGameSceneRoots(engine::SceneContext& scene);
void InstallGameScene(engine::SceneContext& scene);

}  // namespace tessary
