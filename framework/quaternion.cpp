/*
 * Converts between z turns in degrees and quaternions, and blends two rotations for tweens; Nlerp
 * relies on Normalized to bring its blend back to unit length.
 */
#include "framework/quaternion.h"

#include <cmath>

#include "engine/core/math.h"

namespace tessary {

Quaternion Quaternion::FromZRotation(float degrees) {
  float half = degrees * engine::kDeg2Rad * 0.5f;
  return {0, 0, std::sin(half), std::cos(half)};
}

float Quaternion::ZRotation() const {
  // The doubled angle can reach 360 either way: the negated form of a 90 degree turn gives -270,
  // and adding 360 restores 90.
  float degrees = 2 * std::atan2(z, w) * engine::kRad2Deg;
  if (degrees > 180) degrees -= 360;
  if (degrees <= -180) degrees += 360;
  return degrees;
}

Quaternion Quaternion::Normalized() const {
  float length = std::sqrt(Dot(*this, *this));
  // Dividing by a near-zero length would give huge or NaN components.
  if (length < 1e-12f) return Identity();
  return {x / length, y / length, z / length, w / length};
}

Quaternion Quaternion::Nlerp(Quaternion a, Quaternion b, float t) {
  if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};  // q and -q are the same rotation
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
      .Normalized();
}

}  // namespace tessary
