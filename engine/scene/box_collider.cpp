/*
 * Tests a world point against a box by moving the point into the node's local space.
 */
#include "engine/scene/box_collider.h"

#include <cmath>

#include "engine/scene/node.h"

namespace engine {

bool BoxCollider::OverlapPoint(Vec2 worldPoint) const {
  if (!IsActiveAndEnabled()) return false;
  const Affine2D toWorld = GetNode().LocalToWorld();
  // Without this, Inverse would return the identity and world coordinates would be compared as
  // local ones.
  if (!toWorld.IsInvertible()) return false;
  const Vec3 local = toWorld.Inverse().Apply(Vec3(worldPoint.x, worldPoint.y, 0));
  return std::fabs(local.x - offset.x) <= size.x * 0.5f && std::fabs(local.y - offset.y) <= size.y * 0.5f;
}

}  // namespace engine
