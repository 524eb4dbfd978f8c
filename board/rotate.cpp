/*
 * Fakes a turn in depth by rescaling the node each frame from the scale captured at waking, so a
 * scale set elsewhere is overwritten at the next Update.
 */
#include "board/rotate.h"

#include <cmath>

#include "engine/core/frame_clock.h"
#include "engine/scene/node.h"

namespace tessary {

namespace {
constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
}  // namespace

void Rotate::Awake() {
  angle = {0, 0, GetNode().LocalRotation()};
  _scale = GetNode().LocalScale();
}

void Rotate::Update() {
  angle.y += kDegreesPerSecond * engine::Time().DeltaTime();
  engine::Node& node = GetNode();
  node.SetLocalRotation(angle.z);
  // With _scale.x = 2, y = 60 gives a width of 1 and y = 180 gives -2.
  node.SetLocalScale({_scale.x * std::cos(angle.y * kRadiansPerDegree),
                      _scale.y * std::cos(angle.x * kRadiansPerDegree), _scale.z});
}

}  // namespace tessary
