#include "app/game_scene.h"

#include "board/effect_components.h"
#include "engine/scene/scene_context.h"
#include "engine/scene/template_registry.h"

namespace tessary {

engine::SceneDefinition GameScene(GameSceneHooks hooks) {
  engine::SceneDefinition scene;
  scene.name = "Game";
  scene.createRoots = [createRoots = hooks.createRoots](engine::SceneContext& context) {
    CreateGameSceneRoots(context);
    if (createRoots) createRoots(context);
  };
  scene.install = [install = hooks.install](engine::SceneContext& context) {
    InstallGameScene(context);
    if (install) install(context);
  };
  return scene;
}

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  // The game's behaviour kinds (effects, flights, theme backgrounds) are registered here.
  RegisterEffectComponents(registry);
}

void CreateGameSceneRoots(engine::SceneContext& scene) {
  // The game installer's object; GameManager is added to it with the installer.
  scene.CreateRoot("Game");
}

void InstallGameScene(engine::SceneContext&) {
  // The game's installer goes here: scene.GetContainer().Install<GameInstaller>(...), which
  // binds signals, data, configuration, touch input, services, UI, tiles, flying letters,
  // effects, StageController and GameManager in that order.
}

}  // namespace tessary
