/*
 * Plain float and integer value types with their arithmetic, all inline and passed by value.
 * Operators return new values and the compound forms change the left side; lengths, distances and
 * interpolation are built on those operators. Nothing here allocates or keeps state. Vec2 converts
 * to Vec3 implicitly, while the way back is the explicit xy(). The hash at the end lets Vec2Int
 * serve as a key in unordered containers.
 */
#pragma once
// Small value types shared by every layer: vectors, colours and rectangles.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// The tolerance is absolute, not relative to the operands. Between 512 and 1024 neighbouring
// floats lie about 6e-5 apart, so with the default eps only equal values pass there; give a larger
// eps for large numbers.
inline bool Approximately(float a, float b, float eps = 1e-5f) { return std::fabs(a - b) <= eps; }

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact comparison per component; use Approximately on the components where rounding matters.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  // Avoids the square root, enough for comparing lengths; compare it with a squared limit.
  float SqrLength() const { return x * x + y * y; }
  // A vector no longer than 1e-6 gives zero instead of a division by almost nothing, so the result
  // has length 1 or 0: (3, 4) becomes (0.6, 0.8).
  Vec2 Normalized() const { float l = Length(); return l > 1e-6f ? *this / l : Vec2{}; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  // Clamping t keeps the result between a and b: t = 1.5 gives b, where LerpUnclamped goes half
  // the distance past it.
  static Vec2 Lerp(Vec2 a, Vec2 b, float t) { t = Clamp01(t); return a + (b - a) * t; }
  static Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};
inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec2Int {
  int32_t x = 0, y = 0;
  constexpr Vec2Int() = default;
  constexpr Vec2Int(int32_t x_, int32_t y_) : x(x_), y(y_) {}
  constexpr Vec2Int operator+(Vec2Int o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2Int operator-(Vec2Int o) const { return {x - o.x, y - o.y}; }
  constexpr bool operator==(const Vec2Int&) const = default;
  // Orders by x first, then y, following the order of the fields: (1, 9) sorts before (2, 0).
  // Swapping the field declarations would change the order of sorted containers.
  constexpr auto operator<=>(const Vec2Int&) const = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Implicit, so a Vec2 can be passed wherever a Vec3 is taken; z becomes 0.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engine's
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  // Same cut-off as Vec2: a length of 1e-6 or less yields the zero vector.
  Vec3 Normalized() const { float l = Length(); return l > 1e-6f ? *this / l : Vec3{}; }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) { t = Clamp01(t); return a + (b - a) * t; }
  static Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Zero() { return {0, 0, 0}; }
};
inline constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

// Colour with channels in [0, 1].
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  // The arithmetic covers alpha as well and does not clamp, so a sum or a scaled colour can leave
  // [0, 1]. Lerp relies on this: y - x may have negative channels on the way.
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  static Color Lerp(Color x, Color y, float t) { t = Clamp01(t); return x + (y - x) * t; }
  static Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
  // From 0xRRGGBB (opaque) or 0xRRGGBBAA when withAlpha.
  static constexpr Color FromHex(uint32_t hex, bool withAlpha = false) {
    // The flag decides the layout, not the value. 0xFF8000 gives (1, 0.502, 0, 1); with withAlpha,
    // 0xFF800080 gives the same colour at alpha 0.502. Without the flag the top eight bits are
    // ignored.
    if (withAlpha)
      return {((hex >> 24) & 0xFF) / 255.0f, ((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f,
              (hex & 0xFF) / 255.0f};
    return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, 1.0f};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  constexpr bool operator==(const Rect&) const = default;
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  // The low edges belong to the rectangle and the high edges do not, so a point on the border
  // between two adjoining rectangles is in just one of them. A rectangle of zero width or height
  // contains no point.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  constexpr bool Overlaps(const Rect& o) const {
    // Strict comparisons: rectangles that only share an edge do not overlap. With x from 0 to 10
    // and from 10 to 20, the test 10 < 10 fails.
    return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
  }
};

}  // namespace engine

template <>
struct std::hash<engine::Vec2Int> {
  size_t operator()(const engine::Vec2Int& v) const noexcept {
    // Packs x into the high half and y into the low half, so distinct vectors give distinct 64-bit
    // keys. The cast to uint32_t must come before the widening: a y of -1 would otherwise
    // sign-extend to 64 one bits and wipe out x.
    return std::hash<uint64_t>{}((uint64_t(uint32_t(v.x)) << 32) | uint32_t(v.y));
  }
};
