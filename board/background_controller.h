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

#include <string>

namespace engine {
class Container;
class Node;
class SpriteRenderer;
class TweenManager;
}  // namespace engine

namespace tessary {

class AssetBundleSystem;
class BaseBg;
class CameraController;
class ConfigController;
class GlobalDataController;
class IGameRunState;
class IScreenState;
struct UIPanelSwitchWindowSignal;
struct UIThemeSignal;

class BackgroundController : public engine::IInitializable, public engine::IDisposable {
 public:
  static constexpr const char* kBottomAId = "BottomA";
  static constexpr const char* kBottomBId = "BottomB";
  static constexpr const char* kBottomAPath = "Assets/AssetBundle/Texture/BottomA.png";
  static constexpr const char* kBottomBPath = "Assets/AssetBundle/Texture/BottomB.png";
  static constexpr const char* kParentId = "BackGroundParent";
  static constexpr const char* kBackgroundFolder = "Assets/AssetBundle/Prefab/Background/";
  static constexpr const char* kSharedTemplate = "Assets/AssetBundle/Prefab/Background/BackGround.prefab";
  static std::string GetBackGroundPath(int32_t id);
  static std::string GetThemeTemplatePath(int32_t bgid);

  void Inject(engine::Container& container);
  void Initialize() override;
  void Dispose() override;

  // The theme's own template, or the shared one with the theme's picture, under the parent.
  void LoadBgGm(int32_t bgid);
  // Cross-fades to the new theme's background; a theme id without a row keeps the current one.
  void OnGameThemeHandler(UIThemeSignal& s);
  BaseBg* CurrentBackground() const { return _curBg; }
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
  ConfigController* _configController = nullptr;
  engine::Node* _backGroundParent = nullptr;
  BaseBg* _curBg = nullptr;
  bool _showBottom = false;
  engine::SignalToken _panelToken;
  engine::SignalToken _themeToken;
};

}  // namespace tessary
