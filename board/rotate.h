#pragma once
// A spinning object: it turns about the vertical (y) axis at 100 degrees a second. Templates
// carry it as {"kind": "Rotate"}; no code creates it.
//
// `angle` holds the three Euler angles in degrees. When the object wakes they are taken from
// the object (the scene's nodes turn only about z, so x and y start at 0); each frame y grows
// by 100 x the frame time and all three are applied. The scene is drawn flat, seen along z,
// so a turn about y shows as the x scale times cos(y) and a turn about x as the y scale times
// cos(x) (a coin spinning edge-on and back, mirrored half the time); z is the node's rotation.
#include "engine/core/math.h"
#include "engine/scene/behaviour.h"

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace tessary {

class Rotate : public engine::Behaviour {
 public:
  static constexpr float kDegreesPerSecond = 100.0f;

  engine::Vec3 angle;

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Vec3 _scale{1, 1, 1};  // the node's own scale at waking
};

}  // namespace tessary
