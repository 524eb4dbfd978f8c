#pragma once
// The start-up scene's script: once both databases are open it loads the game scene
// additively (its context a child of the start-up context), then fades the launch logo out.
// It is also the routine host of the start-up services (the database load), and its object
// survives scene loads.
#include "engine/di/lifecycle.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"

namespace engine {
class Container;
class SceneManager;
class ScreenImage;
}  // namespace engine

namespace tessary {

class PersistSystem;

class ProjectManager : public engine::Behaviour, public engine::IInitializable, public engine::IDisposable {
 public:
  // The game scene's build index.
  static constexpr int kGameScene = 1;
  // Seconds the launch logo takes to fade out.
  static constexpr float kLogoFadeSeconds = 0.3f;

  void Inject(engine::Container& container) override;
  // Marks the object to survive scene loads and starts LoadScene(kGameScene).
  void Initialize() override;
  void Dispose() override {}

  // Waits for IsLoadComplete, loads the scene additively, waits for the load, fades the logo
  // from opacity 1 to 0.
  engine::Routine LoadScene(int sceneId);

 private:
  engine::SceneManager* _sceneLoader = nullptr;
  PersistSystem* _persistSystem = nullptr;
  engine::ScreenImage* _appLangh = nullptr;  // the launch logo's image
};

}  // namespace tessary
