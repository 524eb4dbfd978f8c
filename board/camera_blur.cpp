/*
 * Feeds three shared blur values to the camera on the same node. Start publishes this instance's
 * values and finds the camera, Update copies the shared values back, and Apply writes them out.
 */
#include "board/camera_blur.h"

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"

namespace tessary {

float CameraBlur::ChangeRadius = 150;
float CameraBlur::ChangeFactor = 200;
int32_t CameraBlur::ChangeFastFilter = 2;

void CameraBlur::Start() {
  OnValidate();
  _camera = GetNode().GetComponent<engine::Camera>();
  if (!_camera) {
    engine::LogWarning("no camera on \"" + GetNode().Name() + "\": nothing is blurred", "CameraBlur");
    SetEnabled(false);
    return;
  }
  // Before this point OnEnable leaves the camera alone, since the values are not yet published.
  _started = true;
  Apply();
}

void CameraBlur::Update() {
  Radius = ChangeRadius;
  Factor = ChangeFactor;
  FastFilter = ChangeFastFilter;
  TimeX += engine::Time().DeltaTime();
  if (TimeX > kTimeWrap) TimeX = 0;
  Apply();
}

void CameraBlur::OnEnable() {
  if (_started) Apply();
}

void CameraBlur::OnDisable() {
  if (_camera) _camera->blur = false;
}

void CameraBlur::OnValidate() {
  ChangeRadius = Radius;
  ChangeFactor = Factor;
  ChangeFastFilter = FastFilter;
}

void CameraBlur::Apply() {
  if (!_camera) return;
  _camera->blur = true;
  _camera->blurSettings.radius = Radius;
  _camera->blurSettings.factor = Factor;
  // A filter of 0 or less is written as 1.
  _camera->blurSettings.fastFilter = FastFilter > 0 ? FastFilter : 1;
}

}  // namespace tessary
