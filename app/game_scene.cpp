/*
 * Defines the game scene in two steps: one creates its root nodes, the other binds them and
 * installs the services. The steps are linked only by names, since a root's name is also the id
 * its camera, sprite or node is bound under. Roots therefore have to exist before the install step
 * looks for them. A hook from GameSceneHooks runs after the scene's own work in each step.
 */
#include "app/game_scene.h"

#include "app/game_installer.h"
#include "board/background_controller.h"
#include "board/board_components.h"
#include "board/camera_controller.h"
#include "board/effect_components.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_context.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/template_registry.h"

namespace tessary {

namespace {

// The cameras share one position and differ only in depth, layers and clearing.
engine::Camera* AddCamera(engine::SceneContext& scene, const char* name, float depth,
                          const std::vector<std::string>& layers, engine::CameraClear clear) {
  engine::Node* node = scene.CreateRoot(name);
  node->SetPosition({0, 0, -10});
  auto* camera = node->AddComponent<engine::Camera>();
  camera->depth = depth;
  camera->clear = clear;
  camera->SetCullingMask(layers);
  return camera;
}

// Gives null both when the root is missing and when it lacks the component, so callers need a
// single check.
template <class T>
T* Find(engine::SceneContext& scene, const char* root) {
  engine::Node* node = scene.FindRoot(root);
  return node ? node->GetComponent<T>() : nullptr;
}

}  // namespace

engine::SceneDefinition GameScene(GameSceneHooks hooks) {
  engine::SceneDefinition scene;
  scene.name = "Game";
  // The lambda holds its own copy of the hook, so the scene can be loaded after the caller's hooks
  // are gone.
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
  RegisterBoardComponents(registry);
}

void CreateGameSceneRoots(engine::SceneContext& scene) {
  // The game installer's object; GameManager is added to it with the installer.
  scene.CreateRoot("Game");
  // Only this camera clears. The other two use CameraClear::Nothing and keep what has been drawn
  // before them.
  AddCamera(scene, CameraController::kBgCameraId, -1, {"Background"}, engine::CameraClear::SolidColor);
  AddCamera(scene, CameraController::kGameCameraId, 0, {"Default", "Game"}, engine::CameraClear::Nothing);
  // The flying letters and coins show over the screens.
  AddCamera(scene, CameraController::kUICameraId, 1, {"UI", "Flutter"}, engine::CameraClear::Nothing)->drawOverUi =
      true;
  for (const char* name : {BackgroundController::kBottomAId, BackgroundController::kBottomBId}) {
    engine::Node* node = scene.CreateRoot(name);
    auto* sprite = node->AddComponent<engine::SpriteRenderer>();
    // Alpha 0 makes both sprites invisible until other code sets their colour.
    sprite->color = {1, 1, 1, 0};
    sprite->sortingOrder = -100;
  }
  // Only this node is put on the Background layer here; the two sprites above keep the layer a new
  // root gets.
  scene.CreateRoot(BackgroundController::kParentId)->SetLayer(std::string_view("Background"));
}

void InstallGameScene(engine::SceneContext& scene) {
  engine::Container& c = scene.GetContainer();
  // Three bindings share the type engine::Camera, so the id tells them apart. A camera that is not
  // found is left unbound without a message.
  for (const char* id : {CameraController::kBgCameraId, CameraController::kGameCameraId, CameraController::kUICameraId})
    if (auto* camera = Find<engine::Camera>(scene, id)) c.Bind<engine::Camera>().FromInstance(*camera).WithId(id);
  for (const char* id : {BackgroundController::kBottomAId, BackgroundController::kBottomBId})
    if (auto* sprite = Find<engine::SpriteRenderer>(scene, id))
      c.Bind<engine::SpriteRenderer>().FromInstance(*sprite).WithId(id);
  if (engine::Node* parent = scene.FindRoot(BackgroundController::kParentId))
    c.Bind<engine::Node>().FromInstance(*parent).WithId(BackgroundController::kParentId);
  engine::Node* game = scene.FindRoot("Game");
  // Without this node GameManager has nowhere to live, so the services are left out. The install
  // hook still runs after this return.
  if (!game) {
    engine::LogError("the game scene has no \"Game\" object: nothing is installed", "GameScene");
    return;
  }
  // The play flow opens the loading screen once every installer is in; it gives way to home.
  GameInstaller installer(*game);
  // The installer is local to this function, so no binding may keep a reference to it.
  c.Install(installer);
}

}  // namespace tessary
