/*
 * Measures the screen, sizes and places the game camera around the current grid, and converts
 * points by way of screen pixels. Inject must run before Initialize, which fixes the aspect and
 * scales that later calls divide by. SetTopPos and SetBottomPos only store the band's two edges,
 * so FocusStage has to run after them, and again after a grid change, to move the camera.
 */
#include "board/camera_controller.h"

#include <algorithm>

#include "data/global_const.h"
#include "data/level_data_controller.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace tessary {

namespace {
constexpr const char* kUser = "CameraController";
constexpr float kNode = GlobalConst::NodeWidth;
}  // namespace

void CameraController::Inject(engine::Container& container) {
  _levelDataController = container.TryResolve<LevelDataController>();
  _camera = container.TryResolve<engine::Camera>(kGameCameraId);
  _stageCamera = container.TryResolve<engine::Camera>(kUICameraId);
  _bgCamera = container.TryResolve<engine::Camera>(kBgCameraId);
  if (!_camera) engine::LogError("no game camera is bound: points pass unconverted", kUser);
}

void CameraController::Initialize() {
  if (_camera) {
    const engine::Vec2Int size = _camera->GetNode().GetWorld().ScreenSize();
    _screenWidth = float(size.x);
    _screenHeight = float(size.y);
  }
  _aspect = _screenWidth / _screenHeight;
  _scaleBgX = _screenWidth / 1080.0f;
  _scaleBgY = _screenHeight / 1920.0f;
  _scaleAspect = kStandardAspect / _aspect;
  GetBGFactor();
}

void CameraController::GetBGFactor() {
  // Takes the larger of the two ratios to a 720 by 1280 design, so the background covers the
  // screen: 1080 by 2400 gives 1.5 across and 1.875 up, and 1.875 is used.
  _bgScaleFactor = _aspect >= kStandardAspect ? _screenWidth / 720.0f : _screenHeight / 1280.0f;
  if (_bgCamera) _bgCamera->orthographicSize = _screenHeight / 200.0f;
}

void CameraController::SetBottomPos(float bottomHeight) {
  if (_scaleAspect != 1 && _bgCamera) bottomHeight *= _screenHeight / (_bgCamera->orthographicSize * 100 * 2);
  // Works out to the design height times screen width / 1080, because the aspect cancels the
  // screen height: 350 on a 540 by 960 screen becomes 175 pixels.
  _bottomHeight = bottomHeight * _screenHeight / (1080.0f / _aspect);
}

void CameraController::FocusStage() {
  if (!_camera) return;
  engine::Node& node = _camera->GetNode();
  // Back to the origin first, because the ScreenToWorldPoint call below depends on where the
  // camera stands.
  node.SetPosition({0, 0, -10});
  int32_t rows = 0;
  int32_t columns = 0;
  if (_levelDataController) {
    const auto& actual = _levelDataController->ActualRows();
    if (!actual.empty()) rows = *std::max_element(actual.begin(), actual.end());
    columns = _levelDataController->Column();
  }
  const float gridHeight = float(rows) * kNode + kNode * 0.5f;
  const float gridWidth = float(std::max(columns, 5)) * kNode + kNode * 0.5f;
  float top = _topHeight;
  if (top - _bottomHeight <= 0) {
    top = _screenHeight * kDefaultTopShare;
    if (_topHeight != 0) engine::Log("the answer list ends below the bottom strip: framed under the default top", kUser);
  }
  const float band = (top - _bottomHeight) / _screenWidth;
  // Whichever side is tighter decides. In tiles, 5 columns by 7 rows measure 5.5 by 7.5 with the
  // margin; a band of 660 / 1080 = 0.611 is flatter than 7.5 / 5.5, so 7.5 / 0.611 = 12.3 tiles
  // are shown across.
  const float visibleWidth = band >= gridHeight / gridWidth ? gridWidth : gridHeight / band;
  _camera->orthographicSize = visibleWidth / _aspect * 0.5f;
  // Seen from the origin, the point mirrored about the screen's middle gives the camera height
  // that puts world y 0 on the strip's upper edge.
  const float y = _camera->ScreenToWorldPoint({0, _screenHeight - _bottomHeight, 10}).y;
  node.SetPosition({float(columns) * kNode * 0.5f - kNode * 0.5f, y, -10});
}

engine::Vec2 CameraController::GetTop() const {
  const engine::Vec3 p = ScreenToGamePoint(engine::Vec3{0, _screenHeight + 150, 0});
  return {0, p.y};
}

engine::Vec3 CameraController::Convert(const engine::Camera* from, const engine::Camera* to, engine::Vec3 p) {
  if (from) p = from->WorldToScreenPoint(p);
  if (to) p = to->ScreenToWorldPoint(p);
  return p;
}

engine::Vec2 CameraController::ScreenToGamePoint(engine::Vec2 p) const {
  const engine::Vec3 w = ScreenToGamePoint(engine::Vec3{p.x, p.y, 0});
  return {w.x, w.y};
}
engine::Vec3 CameraController::ScreenToGamePoint(engine::Vec3 p) const { return Convert(nullptr, _camera, p); }
engine::Vec3 CameraController::GameToScreenPoint(engine::Vec3 p) const { return Convert(_camera, nullptr, p); }
engine::Vec3 CameraController::ScreenToBGPoint(engine::Vec3 p) const { return Convert(nullptr, _bgCamera, p); }
engine::Vec3 CameraController::BGToScreenPoint(engine::Vec3 p) const { return Convert(_bgCamera, nullptr, p); }
engine::Vec3 CameraController::ScreenToUIPoint(engine::Vec3 p) const { return Convert(nullptr, _stageCamera, p); }
engine::Vec3 CameraController::UIToScreenPoint(engine::Vec3 p) const { return Convert(_stageCamera, nullptr, p); }

engine::Vec3 CameraController::GameToBGPoint(engine::Vec3 p) const {
  const engine::Vec3 screen = GameToScreenPoint(p);
  engine::Log("----> screenPoint:" + std::to_string(screen.x) + "," + std::to_string(screen.y), kUser);
  return ScreenToBGPoint(screen);
}

engine::Vec3 CameraController::WorldToUIPoint(engine::Vec3 p) const { return ScreenToUIPoint(GameToScreenPoint(p)); }

engine::Vec3 CameraController::WorldToUIPoint(engine::Vec2Int cell) const {
  return WorldToUIPoint(engine::Vec3{float(cell.x) * kNode, float(cell.y) * kNode, 0});
}

}  // namespace tessary
