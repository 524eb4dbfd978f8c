#pragma once
// The bottom bar under the grid (two sprites that fade with the play) and the scene
// background's parent.
//
// It reads from the container (Inject): the sprite renderers bound by id "BottomA" and
// "BottomB", the signal bus, AssetBundleSystem, CameraController, GlobalDataController,
// IGameRunState and the screen port (HasUI "Game").
#include "engine/core/math.h"
#include "engine/di/lifecycle.h"
#include "engine/di/signal_bus.h"
#include "engine/routine/routine.h"

namespace engine {
class Container;
class SpriteRenderer;
class TweenManager;
}  // namespace engine

namespace tessary {

class AssetBundleSystem;
class CameraController;
class GlobalDataController;
class IGameRunState;
class IScreenState;
struct UIPanelSwitchWindowSignal;

class BackgroundController : public engine::IInitializable, public engine::IDisposable {
 public:
  static constexpr const char* kBottomAId = "BottomA";
  static constexpr const char* kBottomBId = "BottomB";
  static constexpr const char* kBottomAPath = "Assets/AssetBundle/Texture/BottomA.png";
  static constexpr const char* kBottomBPath = "Assets/AssetBundle/Texture/BottomB.png";

  void Inject(engine::Container& container);
  void Initialize() override;
  void Dispose() override;

  void LoadBottom(int32_t id);
  void ResizeBottom();
  void ShowBottom();
  void HideBottom(bool force);
  // The level-start fade-in; lasts 1 s in any case.
  engine::Routine BottomFade();
  engine::Vec3 GetUICustomTextWorldPos() const;
  void OnPanelSwitchWindowHandler(UIPanelSwitchWindowSignal& s);
  bool IsBottomShown() const { return _showBottom; }

 private:
  engine::TweenManager& SceneTweens() const;
  void Fade(const char* id, float alpha, float duration);

  engine::SpriteRenderer* _bottomA = nullptr;
  engine::SpriteRenderer* _bottomB = nullptr;
  engine::SignalBus* _signalBus = nullptr;
  AssetBundleSystem* _assetBundleSystem = nullptr;
  CameraController* _cameraController = nullptr;
  GlobalDataController* _globalDataController = nullptr;
  IGameRunState* _gameManager = nullptr;
  IScreenState* _uiController = nullptr;
  engine::Container* _container = nullptr;
  bool _showBottom = false;
  engine::SignalToken _panelToken;
};

}  // namespace tessary
