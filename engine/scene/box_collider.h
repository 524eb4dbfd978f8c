#pragma once
// An axis-aligned box in the node's local space (size and offset in local units), for
// hit tests against world points.
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class BoxCollider : public Component {
 public:
  Vec2 size{1, 1};
  Vec2 offset;

  // True when enabled, active, and the world point falls inside the box (through the
  // node's inverse world transform, so rotation and scale count).
  bool OverlapPoint(Vec2 worldPoint) const;
};

}  // namespace engine
