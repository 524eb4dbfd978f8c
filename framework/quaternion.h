#pragma once
// A rotation as a unit quaternion, for the framework's rotation tweens. The scene's nodes
// turn about z only, so the conversions are to and from a turn about z in degrees.
namespace tessary {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr bool operator==(const Quaternion&) const = default;
  static constexpr Quaternion Identity() { return {}; }
  // A turn of degrees about the z axis.
  static Quaternion FromZRotation(float degrees);
  // The turn about z, degrees in (-180, 180] (any turn about other axes is left out).
  float ZRotation() const;
  Quaternion Normalized() const;
  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Component-wise interpolation by t (not clamped) along the shorter arc, normalised.
  static Quaternion Nlerp(Quaternion a, Quaternion b, float t);
};

}  // namespace tessary
