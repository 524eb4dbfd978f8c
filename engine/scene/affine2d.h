#pragma once
// A 2D affine transform (rotation, scale and translation in the xy plane) with a separate
// z offset and z scale, enough for a 2D scene whose z only sorts.
//   x' = a x + c y + tx
//   y' = b x + d y + ty
//   z' = zScale z + tz
#include "engine/core/math.h"

namespace engine {

struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  float zScale = 1, tz = 0;

  static Affine2D Identity() { return {}; }
  // Scale, then rotate about z (degrees, counter-clockwise), then translate.
  static Affine2D Trs(Vec3 position, float rotationDegrees, Vec3 scale);

  // this after o: (this * o).Apply(p) == this->Apply(o.Apply(p)).
  Affine2D operator*(const Affine2D& o) const;
  Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, zScale * p.z + tz}; }
  // Applies the linear part only (directions, sizes).
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // The inverse; the identity (logged) when the transform is singular (a zero scale).
  Affine2D Inverse() const;
  bool IsInvertible() const;

  Vec3 Translation() const { return {tx, ty, tz}; }
  // Rotation of the x axis, degrees.
  float RotationDegrees() const;
  // Lengths of the transformed axes; x negative when the transform mirrors.
  Vec3 LossyScale() const;
};

}  // namespace engine
