#pragma once
// The three cameras of the game scene: it measures the screen once, frames the grid between
// the answer list at the top and the reserved strip at the bottom, and converts points
// between screen pixels (origin bottom-left, y up) and the game, UI and background cameras.
//
// It reads from the container (Inject): LevelDataController and the cameras bound by id
// ("GameCamera", "UICamera", "BgCamera"). A missing camera is logged once; its conversions
// then pass points through unchanged.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/di/lifecycle.h"

namespace engine {
class Camera;
class Container;
}  // namespace engine

namespace tessary {

class LevelDataController;

class CameraController : public engine::IInitializable, public engine::IDisposable {
 public:
  static constexpr const char* kGameCameraId = "GameCamera";
  static constexpr const char* kUICameraId = "UICamera";
  static constexpr const char* kBgCameraId = "BgCamera";
  static constexpr float kStandardAspect = 0.5625f;
  // Where the answer list ends while it has not told (screen heights from the bottom).
  static constexpr float kDefaultTopShare = 0.72f;

  void Inject(engine::Container& container);
  void Initialize() override;
  void Dispose() override {}

  void GetBGFactor();
  void SetTopPos(float topHeight) { _topHeight = topHeight; }
  void SetBottomPos(float bottomHeight);
  // Sizes and places the game camera for the current grid. A band between the answer list and
  // the bottom strip that is empty or negative (the list has not told yet) frames under the
  // default top.
  void FocusStage();
  engine::Vec2 GetTop() const;

  engine::Vec2 ScreenToGamePoint(engine::Vec2 p) const;
  engine::Vec3 ScreenToGamePoint(engine::Vec3 p) const;
  engine::Vec3 GameToScreenPoint(engine::Vec3 p) const;
  engine::Vec3 ScreenToBGPoint(engine::Vec3 p) const;
  engine::Vec3 BGToScreenPoint(engine::Vec3 p) const;
  engine::Vec3 ScreenToUIPoint(engine::Vec3 p) const;
  engine::Vec3 UIToScreenPoint(engine::Vec3 p) const;
  engine::Vec3 GameToBGPoint(engine::Vec3 p) const;
  engine::Vec3 WorldToUIPoint(engine::Vec3 p) const;
  engine::Vec3 WorldToUIPoint(engine::Vec2Int cell) const;

  float Aspect() const { return _aspect; }
  float BgScaleFactor() const { return _bgScaleFactor; }
  float ScaleBgX() const { return _scaleBgX; }
  float ScaleBgY() const { return _scaleBgY; }
  float ScaleAspect() const { return _scaleAspect; }
  float UiScaleFactor() const { return _uiScaleFactor; }
  float StandardAspect() const { return kStandardAspect; }
  float TopHeight() const { return _topHeight; }
  float BottomHeight() const { return _bottomHeight; }
  engine::Camera* GameCamera() const { return _camera; }

 private:
  static engine::Vec3 Convert(const engine::Camera* from, const engine::Camera* to, engine::Vec3 p);

  LevelDataController* _levelDataController = nullptr;
  engine::Camera* _camera = nullptr;
  engine::Camera* _stageCamera = nullptr;
  engine::Camera* _bgCamera = nullptr;
  float _aspect = kStandardAspect;
  float _uiScaleFactor = 1;
  float _bgScaleFactor = 1;
  float _scaleBgX = 1;
  float _scaleBgY = 1;
  float _scaleAspect = 1;
  float _topHeight = 0;
  float _bottomHeight = 0;
  float _screenHeight = 1920;
  float _screenWidth = 1080;
};

}  // namespace tessary
