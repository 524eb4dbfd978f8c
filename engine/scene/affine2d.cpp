/*
 * Builds, combines, inverts and takes apart 2D transforms whose z is scaled and shifted apart from
 * x and y. The inverse and the invertibility test share one determinant threshold, so a caller
 * that checks first never gets the identity fallback.
 */
#include "engine/scene/affine2d.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {

Affine2D Affine2D::Trs(Vec3 position, float rotationDegrees, Vec3 scale) {
  const float radians = rotationDegrees * kDeg2Rad;
  const float cs = std::cos(radians);
  const float sn = std::sin(radians);
  Affine2D m;
  // (a, b) is where the x axis lands and (c, d) where the y axis does: 90 degrees with scale (2,
  // 3) gives about (0, 2) and (-3, 0).
  m.a = cs * scale.x;
  m.b = sn * scale.x;
  m.c = -sn * scale.y;
  m.d = cs * scale.y;
  m.tx = position.x;
  m.ty = position.y;
  m.zScale = scale.z;
  m.tz = position.z;
  return m;
}

Affine2D Affine2D::operator*(const Affine2D& o) const {
  Affine2D m;
  m.a = a * o.a + c * o.b;
  m.b = b * o.a + d * o.b;
  m.c = a * o.c + c * o.d;
  m.d = b * o.c + d * o.d;
  m.tx = a * o.tx + c * o.ty + tx;
  m.ty = b * o.tx + d * o.ty + ty;
  m.zScale = zScale * o.zScale;
  m.tz = zScale * o.tz + tz;
  return m;
}

bool Affine2D::IsInvertible() const { return std::fabs(a * d - b * c) > 1e-12f; }

Affine2D Affine2D::Inverse() const {
  const float det = a * d - b * c;
  if (std::fabs(det) <= 1e-12f) {
    LogWarning("a transform with a zero scale has no inverse; using the identity");
    return Identity();
  }
  Affine2D m;
  m.a = d / det;
  m.b = -b / det;
  m.c = -c / det;
  m.d = a / det;
  // Uses the inverted linear part already in m, since undoing L p + t gives inverse(L) p -
  // inverse(L) t.
  m.tx = -(m.a * tx + m.c * ty);
  m.ty = -(m.b * tx + m.d * ty);
  // A flat z (scale 0) maps every local z to one world z: going back, any z will do.
  m.zScale = zScale != 0 ? 1.0f / zScale : 0.0f;
  m.tz = zScale != 0 ? -tz / zScale : 0.0f;
  return m;
}

float Affine2D::RotationDegrees() const { return std::atan2(b, a) * kRad2Deg; }

Vec3 Affine2D::LossyScale() const {
  float sx = std::sqrt(a * a + b * b);
  const float sy = std::sqrt(c * c + d * d);
  // A negative determinant shows a mirror but not which axis caused it, so x takes the sign: scale
  // (2, -3) reads back as (-2, 3).
  if (a * d - b * c < 0) sx = -sx;
  return {sx, sy, zScale};
}

}  // namespace engine
