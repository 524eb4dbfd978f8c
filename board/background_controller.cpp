/*
 * Keeps one theme background in the scene and fades the bottom bar in and out. Inject has to run
 * before Initialize, which subscribes to the theme and panel signals and loads the current theme.
 * A theme signal sends the old background out while its successor is built and faded in; a panel
 * signal shows or hides the bar. The current background and the shown flag carry the state between
 * these calls.
 */
#include "board/background_controller.h"

#include "board/base_bg.h"
#include "board/board_services.h"
#include "board/camera_controller.h"
#include "board/scene_assets.h"
#include "data/config_controller.h"
#include "data/global_data_controller.h"
#include "data/theme_config.h"
#include "data/profile_services.h"
#include "data/signals.h"
#include "engine/di/container.h"
#include "engine/routine/frame_waits.h"
#include "engine/scene/node.h"
#include "engine/scene/node_tweens.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "framework/asset_bundle_system.h"

namespace tessary {

namespace {
constexpr const char* kUser = "BackgroundController";
// The two ids let a fade in one direction kill a running fade in the other by name.
constexpr const char* kShowId = "bottomShow";
constexpr const char* kHideId = "bottomHide";
}  // namespace

// Whatever comes from TryResolve may be null and is checked where it is used. The screen port is
// taken as a reference, so ShowBottom calls it without a check.
void BackgroundController::Inject(engine::Container& container) {
  _container = &container;
  _bottomA = container.TryResolve<engine::SpriteRenderer>(kBottomAId);
  _bottomB = container.TryResolve<engine::SpriteRenderer>(kBottomBId);
  _signalBus = container.TryResolve<engine::SignalBus>();
  _assetBundleSystem = container.TryResolve<AssetBundleSystem>();
  _cameraController = container.TryResolve<CameraController>();
  _globalDataController = container.TryResolve<GlobalDataController>();
  _gameManager = container.TryResolve<IGameRunState>();
  _uiController = &ResolvePort<IScreenState>(container, kUser);
  _configController = container.TryResolve<ConfigController>();
  _backGroundParent = container.TryResolve<engine::Node>(kParentId);
}

std::string BackgroundController::GetBackGroundPath(int32_t id) {
  return "Assets/AssetBundle/Texture/bg/t" + std::to_string(id) + ".png";
}

std::string BackgroundController::GetThemeTemplatePath(int32_t bgid) {
  // A theme may ship its own template; the shared one stands in when it does not.
  return std::string(kBackgroundFolder) + "BackGround" + std::to_string(bgid) + ".prefab";
}

namespace {

// Gives the node and all its descendants the same layer, going down through the children.
void SetLayerTree(engine::Node& node, int layer) {
  node.SetLayer(layer);
  for (engine::Node* child : node.Children()) SetLayerTree(*child, layer);
}

}  // namespace

// For bgid 3 this tries BackGround3.prefab, then falls back to BackGround.prefab with the picture
// t3.png. It does not remove the previous background: a caller that replaces one has to send it
// out first, because _curBg is overwritten here.
void BackgroundController::LoadBgGm(int32_t bgid) {
  if (!_container || !_assetBundleSystem) return;
  engine::Node* node = nullptr;
  const std::string own = GetThemeTemplatePath(bgid);
  if (!_assetBundleSystem->GetBundleName(own).empty()) {
    if (auto tmpl = LoadSceneTemplate(*_container, own, kUser)) node = InstantiateTemplate(*_container, *tmpl);
  }
  if (!node) {
    auto tmpl = LoadSceneTemplate(*_container, kSharedTemplate, kUser);
    if (!tmpl) return;
    node = InstantiateTemplate(*_container, *tmpl);
    if (!node) return;
    // Only the shared template gets its picture from code; a theme's own template keeps the one it
    // was built with.
    if (BaseBg* bg = node->GetComponent<BaseBg>()) bg->SetBackGround(LoadSprite(*_assetBundleSystem, GetBackGroundPath(bgid)));
  }
  _curBg = node->GetComponent<BaseBg>();
  if (!_curBg) {
    engine::LogError("the background of theme background " + std::to_string(bgid) + " has no BaseBg", kUser);
    // Adding the component keeps _curBg usable, so the enter and exit fades also work for a
    // template that lacks it.
    _curBg = node->AddComponent<BaseBg>();
  }
  node->SetName("BackGround" + std::to_string(bgid));
  if (_backGroundParent) {
    node->SetParent(_backGroundParent, false);
    SetLayerTree(*node, _backGroundParent->Layer());
  }
  const float scale = _cameraController ? _cameraController->BgScaleFactor() : 1.0f;
  node->SetLocalScale({scale, scale, scale});
  _curBg->SetParticalesScale({scale, scale, scale});
}

// The row is looked up before anything is touched, so an unknown theme id leaves the scene as it
// is.
void BackgroundController::OnGameThemeHandler(UIThemeSignal& s) {
  const ThemeConfigData* row = _configController ? _configController->GetThemeConfigDataById(s.CurThemeId) : nullptr;
  if (!row) {
    engine::LogError("theme " + std::to_string(s.CurThemeId) + " has no row: the background stays", kUser);
    return;
  }
  if (_curBg) {
    // The fade ends later, when the node may already be gone. The callback therefore holds a
    // handle, which gives null then, and not a pointer. This must come before LoadBgGm, which
    // replaces _curBg.
    engine::NodeHandle old = _curBg->GetNode().Handle();
    _curBg->ExitTheme([old] {
      if (engine::Node* n = old.Get()) n->Destroy();
    });
  }
  LoadBgGm(row->Bgid());
  LoadBottom(row->Platformcolor());
  if (_curBg) _curBg->EnterTheme(nullptr);
}

void BackgroundController::Initialize() {
  if (_signalBus)
    _panelToken = _signalBus->Subscribe<UIPanelSwitchWindowSignal>(
        [this](UIPanelSwitchWindowSignal& s) { OnPanelSwitchWindowHandler(s); });
  if (_signalBus) _themeToken = _signalBus->Subscribe<UIThemeSignal>([this](UIThemeSignal& s) { OnGameThemeHandler(s); });
  // The theme signal reports changes only, so the theme already in force is loaded here directly.
  const ThemeConfigData* row = _configController ? _configController->GetCurThemeConfigData() : nullptr;
  if (row) {
    LoadBgGm(row->Bgid());
    LoadBottom(row->Platformcolor());
  } else {
    LoadBottom(0);
  }
}

// Both handlers capture this, so they must be off the bus before the controller goes away.
void BackgroundController::Dispose() {
  if (_signalBus) {
    _signalBus->TryUnsubscribe(_panelToken);
    _signalBus->TryUnsubscribe(_themeToken);
  }
}

// Falls back to the program's tween manager when no scene manager is found. Fades are started and
// killed through this one method, so a kill searches the manager that holds the fade.
engine::TweenManager& BackgroundController::SceneTweens() const {
  engine::SceneManager* scenes = _container ? FindSceneManager(*_container) : nullptr;
  return scenes ? scenes->GetWorld().TweenSystem() : engine::Tweens();
}

void BackgroundController::LoadBottom(int32_t) {
  if (!_assetBundleSystem) return;
  if (_bottomA) _bottomA->sprite = LoadSprite(*_assetBundleSystem, kBottomAPath);
  if (_bottomB) _bottomB->sprite = LoadSprite(*_assetBundleSystem, kBottomBPath);
}

void BackgroundController::ResizeBottom() {
  // A is placed first because B's position below is worked out from A's.
  if (_bottomA) _bottomA->GetNode().SetPosition({0, 0, 0});
  if (_bottomB && _cameraController) {
    _bottomB->GetNode().SetLocalScale({100, _cameraController->ScaleBgY() * 350.0f / 262.0f * 2, 0});
    const float aY = _bottomA ? _bottomA->GetNode().Position().y : 0;
    const float aHeight = _bottomA ? _bottomA->DrawnSize().y * _bottomA->GetNode().LocalScale().y : 0;
    // Puts B's centre on A's lower edge: with A at y 0, drawn 2.4 high at scale 1, B goes to 0 -
    // 2.4 * 0.5 = -1.2.
    _bottomB->GetNode().SetPosition({0, aY - aHeight * 0.5f, 0});
  }
  // The camera gets 350 with a banner, and 240 without one or when there is no global data.
  if (_cameraController)
    _cameraController->SetBottomPos(_globalDataController && _globalDataController->ShowBanner() ? 350.0f : 240.0f);
}

void BackgroundController::Fade(const char* id, float alpha, float duration) {
  engine::TweenSettings settings;
  settings.id = id;
  engine::Sequence seq = SceneTweens().NewSequence(settings);
  // Both fades are inserted at time 0, so the two sprites change together.
  if (_bottomA) seq.Insert(0, engine::TweenFade(*_bottomA, alpha, duration));
  if (_bottomB) seq.Insert(0, engine::TweenFade(*_bottomB, alpha, duration));
}

void BackgroundController::ShowBottom() {
  const bool running = _gameManager && _gameManager->IsGameStart();
  if (_showBottom || (!running && !_uiController->HasUI("Game"))) return;
  // The flag changes when the fade starts, not when it ends, so a second call during the 0.15 s
  // starts nothing. The hide fade is killed first, or both would drive the same alpha.
  _showBottom = true;
  SceneTweens().Kill(kHideId);
  Fade(kShowId, 1, 0.15f);
}

// Outside a running level only a forced call hides the bar; an already hidden bar is left alone
// even then.
void BackgroundController::HideBottom(bool force) {
  const bool running = _gameManager && _gameManager->IsGameStart();
  if (!_showBottom || (!running && !force)) return;
  _showBottom = false;
  SceneTweens().Kill(kShowId);
  Fade(kHideId, 0, 0.15f);
}

// Unlike ShowBottom, it does not ask whether a level runs or the Game screen is open. Setting the
// flag also keeps ShowBottom from starting its short fade over this one.
engine::Routine BackgroundController::BottomFade() {
  if (!_showBottom) {
    _showBottom = true;
    SceneTweens().Kill(kHideId);
    Fade(kShowId, 1, 1);
  }
  co_await engine::WaitSeconds(1);
}

engine::Vec3 BackgroundController::GetUICustomTextWorldPos() const {
  return _bottomA ? _bottomA->GetNode().Position() : engine::Vec3{};
}

void BackgroundController::OnPanelSwitchWindowHandler(UIPanelSwitchWindowSignal& s) {
  // Forced, since the switch to a window can come when no level is running.
  if (s.IsMainToWindow) {
    HideBottom(true);
  } else {
    ShowBottom();
  }
}

}  // namespace tessary
