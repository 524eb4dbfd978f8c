/*
 * Converts between world units and screen pixels for an orthographic camera. The viewport gives a
 * pixel rectangle, its height and orthographicSize give the scale, and WorldToScreen joins these
 * with the node's position and rotation. Point conversions in both directions go through that one
 * matrix, so they stay consistent.
 */
#include "engine/scene/camera.h"

#include <cmath>

#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace engine {

void Camera::SetCullingMask(const std::vector<std::string>& layerNames) {
  cullingMask = GetWorld().Layers().Mask(layerNames);
}

Rect Camera::PixelRect(Vec2Int screenSize) const {
  const float w = float(screenSize.x);
  const float h = float(screenSize.y);
  return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

float Camera::Aspect(Vec2Int screenSize) const {
  const Rect pixels = PixelRect(screenSize);
  // A viewport without height counts as square, which avoids dividing by zero.
  return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

Rect Camera::WorldRect(Vec2Int screenSize) const {
  const Vec3 centre = GetNode().Position();
  const float halfHeight = orthographicSize;
  // With size 5 on a full 1920x1080 screen the aspect is 1.78, so the view is about 17.8 by 10
  // units.
  const float halfWidth = orthographicSize * Aspect(screenSize);
  return {centre.x - halfWidth, centre.y - halfHeight, halfWidth * 2, halfHeight * 2};
}

Affine2D Camera::WorldToScreen(Vec2Int screenSize) const {
  const Rect pixels = PixelRect(screenSize);
  const Vec3 position = GetNode().Position();
  // The full view height is twice orthographicSize: 1080 pixels over 10 units give 108 pixels per
  // unit. A size of 0 or less gives scale 0, a matrix with no inverse.
  const float pixelsPerUnit = orthographicSize > 0 ? pixels.height / (2 * orthographicSize) : 0.0f;
  // Screen = translate(viewport centre) * scale(pixels per unit) * rotate(-camera) * translate(-camera).
  const Affine2D toCamera = Affine2D::Trs({}, -GetNode().Rotation(), Vec3::One()) *
                            Affine2D::Trs(-position, 0, Vec3::One());
  const Affine2D toScreen =
      Affine2D::Trs({pixels.x + pixels.width / 2, pixels.y + pixels.height / 2, 0}, 0, {pixelsPerUnit, pixelsPerUnit, 1});
  return toScreen * toCamera;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, Vec2Int screenSize) const { return WorldToScreen(screenSize).Apply(world); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen, Vec2Int screenSize) const {
  const Affine2D toScreen = WorldToScreen(screenSize);
  // With nothing visible, every world point lands on one pixel, so the camera's own position is
  // the answer.
  if (!toScreen.IsInvertible()) return GetNode().Position();
  return toScreen.Inverse().Apply(screen);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ScreenToWorldPoint(screen, GetWorld().ScreenSize()); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return WorldToScreenPoint(world, GetWorld().ScreenSize()); }

}  // namespace engine
