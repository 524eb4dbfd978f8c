#pragma once
// The art tool's drawing: coverage masks made from signed distance functions (one pixel of
// anti-aliasing), blurred for soft shapes, and painted into RGBA images with source-over
// blending. Coordinates are pixels with the origin at the top-left, y down.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace art {

struct P {
  float x = 0, y = 0;
};
inline P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
inline P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
inline P operator*(P a, float s) { return {a.x * s, a.y * s}; }

// Straight (not premultiplied) colour, 0..1.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};
Rgba Hex(uint32_t rgb, float alpha = 1);
Rgba Mix(Rgba a, Rgba b, float t);
Rgba WithAlpha(Rgba c, float alpha);
// Lighter (amount > 0) or darker (amount < 0) by mixing with white or black.
Rgba Shade(Rgba c, float amount);
// Relative luminance (sRGB) and the contrast ratio of two colours.
float Luminance(Rgba c);
float Contrast(Rgba a, Rgba b);

// A signed distance in pixels: negative inside.
using Sdf = std::function<float(P)>;

namespace sdf {
Sdf Circle(P centre, float radius);
Sdf Ellipse(P centre, float rx, float ry);
// A rectangle with rounded corners, by its centre and half size.
Sdf RoundRect(P centre, P half, float radius);
// A line from a to b with round ends, radius r.
Sdf Capsule(P a, P b, float r);
// A closed polygon (any winding, simple or not: even-odd inside).
Sdf Polygon(std::vector<P> points);
// A star of n points.
Sdf Star(P centre, float outer, float inner, int points, float rotationDegrees = -90);
// A heart whose bounding box is about size × size, centred.
Sdf Heart(P centre, float size);
// A ring: the band |d(shape)| < half width.
Sdf Ring(Sdf shape, float halfWidth);
Sdf Union(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);  // a without b
Sdf Intersect(Sdf a, Sdf b);
// The shape turned about a point, degrees clockwise (y down).
Sdf Rotate(Sdf shape, P about, float degrees);
Sdf Translate(Sdf shape, P by);
}  // namespace sdf

// Regular polygon points (for hexagons, gears, flowers).
std::vector<P> RegularPolygon(P centre, float radius, int sides, float rotationDegrees = -90);

class Mask {
 public:
  Mask(int width, int height);
  // Coverage of a signed distance function with `aa` pixels of soft edge.
  static Mask FromSdf(int width, int height, const Sdf& shape, float aa = 1);

  int Width() const { return _w; }
  int Height() const { return _h; }
  float At(int x, int y) const { return _a[size_t(y) * size_t(_w) + size_t(x)]; }
  float& At(int x, int y) { return _a[size_t(y) * size_t(_w) + size_t(x)]; }

  // Three box passes: close to a gaussian of that radius.
  Mask& Blur(float radius);
  Mask& Scale(float factor);
  Mask& Multiply(const Mask& other);

  // The rectangle outside which every value is 0: [x0, x1) x [y0, y1), empty when x0 >= x1.
  struct Bounds {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  const Bounds& Area() const { return _area; }

 private:
  void Include(int x0, int y0, int x1, int y1);

  int _w, _h;
  std::vector<float> _a;
  Bounds _area;  // kept by every operation so the work stays near the shape
};

class Image {
 public:
  Image(int width, int height);

  int Width() const { return _w; }
  int Height() const { return _h; }
  Rgba At(int x, int y) const;

  void Fill(Rgba color);
  void VerticalGradient(Rgba top, Rgba bottom);
  // Source-over: colour × coverage.
  void Paint(const Mask& mask, Rgba color);
  // Source-over with a colour per pixel.
  void Paint(const Mask& mask, const std::function<Rgba(int x, int y)>& color);
  // A vertical gradient from y0 (top colour) to y1 (bottom colour), through the mask.
  void PaintGradient(const Mask& mask, Rgba top, Rgba bottom, float y0, float y1);
  void Paint(const Sdf& shape, Rgba color, float aa = 1) { Paint(Mask::FromSdf(_w, _h, shape, aa), color); }
  // A soft shadow of the shape: blurred by radius, moved by offset.
  void Shadow(const Sdf& shape, Rgba color, float blur, P offset = {});

  bool SavePng(const std::filesystem::path& path) const;

 private:
  int _w, _h;
  std::vector<Rgba> _px;  // premultiplied
};

}  // namespace art
