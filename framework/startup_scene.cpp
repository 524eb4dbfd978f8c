/*
 * Describes the start-up scene as two callbacks: createRoots builds the objects and fills the
 * installer's fields, and install binds services and runs that installer. The installer is found
 * again by the name of its object, so the roots must exist before install runs.
 */
#include "framework/startup_scene.h"

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_context.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/screen_image.h"
#include "engine/scene/world.h"
#include "framework/project_installer.h"
#include "framework/project_manager.h"

namespace tessary {

namespace {
// Used both to create the object and to look it up; the two must agree.
constexpr std::string_view kProjectObject = "Project";
}  // namespace

engine::SceneDefinition StartupScene(StartupSceneSettings settings) {
  engine::SceneDefinition scene;
  scene.name = "Startup";
  // Settings are captured by value because the callback outlives this function's parameter.
  scene.createRoots = [settings](engine::SceneContext& context) {
    engine::Node* project = context.CreateRoot(std::string(kProjectObject));
    auto* installer = project->AddComponent<ProjectInstaller>();
    project->AddComponent<ProjectManager>();

    engine::Node* canvas = context.CreateRoot("LogoCanvas");
    canvas->SetLayer("UI");
    engine::Node* logo =
        engine::CreateFullScreenImage(context.GetWorld(), "LogoBackGround", settings.logoSprite,
                                      settings.logoColor, settings.logoSortingOrder);
    logo->SetParent(canvas, false);

    installer->LogoCanvas = canvas;
    installer->LogoBackGround = logo->GetComponent<engine::ScreenImage>();
    installer->Level = settings.level;
  };
  scene.install = [bindRunServices = settings.bindRunServices](engine::SceneContext& context) {
    // The context's own bindings, ahead of the installer's: the scene loader and the app's services.
    context.GetContainer().BindInstance(context.Manager());
    // The callback is optional, and calling an empty std::function would throw.
    if (bindRunServices) bindRunServices(context.GetContainer());
    engine::Node* project = context.FindRoot(kProjectObject);
    auto* installer = project ? project->GetComponent<ProjectInstaller>() : nullptr;
    // Without the installer the scene logs an error and keeps only the bindings made above.
    if (!installer) {
      engine::LogError("the start-up scene has no ProjectInstaller");
      return;
    }
    context.GetContainer().Install(*installer);
  };
  return scene;
}

}  // namespace tessary
