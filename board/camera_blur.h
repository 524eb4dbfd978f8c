#pragma once
// The blur a scene may put on a camera: it turns on the camera's built-in blur and keeps its
// settings. The radius, factor and fast filter are shared by every CameraBlur: the instance
// started last sets them, and each instance takes them over every frame, so one change
// reaches every blurred camera. Disabled, the camera draws sharp again.
#include <cstdint>

#include "engine/scene/behaviour.h"

namespace engine {
class Camera;
}

namespace tessary {

class CameraBlur : public engine::Behaviour {
 public:
  static constexpr const char* _shaderName = "Custom/CameraBlur";
  static constexpr float kTimeWrap = 100;

  float TimeX = 1;
  float Radius = 150;
  float Factor = 200;
  int32_t FastFilter = 2;

  static float ChangeRadius;
  static float ChangeFactor;
  static int32_t ChangeFastFilter;

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  // The editor's change of this instance's values: they become the shared ones.
  void OnValidate();

 private:
  void Apply();

  engine::Camera* _camera = nullptr;
  bool _started = false;
};

}  // namespace tessary
