/*
 * Carries the game from the start-up scene into the game scene. Inject fetches the services,
 * Initialize starts the LoadScene coroutine, and the coroutine suspends on the databases, the
 * scene load and the logo fade in turn. Inject has to run before Initialize, because the coroutine
 * reads the pointers it stores.
 */
#include "framework/project_manager.h"

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/routine/frame_waits.h"
#include "engine/scene/canvas_group.h"
#include "engine/scene/node.h"
#include "engine/scene/node_tweens.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/screen_image.h"
#include "engine/scene/world.h"
#include "framework/persist_system.h"

namespace tessary {

namespace {
constexpr std::string_view kContext = "ProjectManager";
}  // namespace

void ProjectManager::Inject(engine::Container& container) {
  _sceneLoader = container.Resolve<engine::SceneManager>();
  _persistSystem = container.Resolve<PersistSystem>();
  _appLangh = container.Resolve<engine::ScreenImage>();
}

void ProjectManager::Initialize() {
  GetWorld().DontDestroyOnLoad(GetNode());
  StartRoutine(LoadScene(kGameScene));
}

engine::Routine ProjectManager::LoadScene(int sceneId) {
  if (!_sceneLoader || !_persistSystem) {
    engine::LogError(
        "no scene loader or persistence service; scene " + std::to_string(sceneId) + " is not loaded",
        kContext);
    co_return;
  }
  // Awaited objects are named: GCC 12 mishandles temporaries made inside a co_await expression.
  PersistSystem* persist = _persistSystem;
  engine::WaitUntil databasesOpen([persist] { return persist->IsLoadComplete(); });
  co_await databasesOpen;

  std::shared_ptr<const engine::SceneOperation> operation = _sceneLoader->LoadSceneAdditiveAsync(sceneId);
  // The lambda holds its own share of the operation, so the state it polls lives as long as the
  // wait does.
  engine::WaitUntil sceneLoaded([operation] { return operation->isDone; });
  co_await sceneLoaded;
  // A failed load is logged and nothing more; the fade below still runs.
  if (operation->failed)
    engine::LogError("scene " + std::to_string(sceneId) + " could not be loaded", kContext);

  // A null logo image and an image without a CanvasGroup both end up as a null group, which skips
  // the fade.
  auto* group = _appLangh ? _appLangh->GetNode().GetComponent<engine::CanvasGroup>() : nullptr;
  if (!group) {
    engine::LogWarning("the launch logo has no opacity group; nothing to fade", kContext);
    co_return;
  }
  engine::Tween fade = engine::TweenFade(*group, 0, kLogoFadeSeconds);
  co_await fade;
}

}  // namespace tessary
