/*
 * Builds pictures in three stages: distance closures are sampled into a Mask, the mask is blurred
 * or combined with another, and an Image lays colour through it. The closures hold their operands
 * by value, so a compound shape is a tree walked again for every sample. A mask carries the
 * rectangle that may hold non-zero values; blurring and painting stay near it. An Image stores
 * premultiplied pixels, while colours enter and leave it straight.
 */
#include "tools/art/raster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Dot(P a, P b) { return a.x * b.x + a.y * b.y; }
float Length(P a) { return std::sqrt(Dot(a, a)); }
constexpr float kDegrees = std::numbers::pi_v<float> / 180;

float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

}  // namespace

Rgba Hex(uint32_t rgb, float alpha) {
  return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f,
          alpha};
}

Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba WithAlpha(Rgba c, float alpha) { return {c.r, c.g, c.b, alpha}; }

Rgba Shade(Rgba c, float amount) {
  // The target keeps the alpha of c, so only the colour moves: -0.25 takes a channel of 0.8 to
  // 0.6.
  Rgba target = amount >= 0 ? Rgba{1, 1, 1, c.a} : Rgba{0, 0, 0, c.a};
  return Mix(c, target, std::fabs(amount));
}

float Luminance(Rgba c) {
  return 0.2126f * ToLinear(c.r) + 0.7152f * ToLinear(c.g) + 0.0722f * ToLinear(c.b);
}

float Contrast(Rgba a, Rgba b) {
  float la = Luminance(a), lb = Luminance(b);
  // With the lighter colour on top the argument order does not matter, and the result runs from 1
  // for equal colours to 1.05 / 0.05 = 21 for white and black.
  if (la < lb) std::swap(la, lb);
  return (la + 0.05f) / (lb + 0.05f);
}

// [SECTION] distance functions

namespace sdf {

Sdf Circle(P c, float r) {
  return [=](P p) { return Length(p - c) - r; };
}

Sdf Ellipse(P c, float rx, float ry) {
  // A bound, not exact: never more than the true distance, which is what block culling needs.
  return [=](P p) {
    P q{(p.x - c.x) / rx, (p.y - c.y) / ry};
    return (Length(q) - 1) * std::min(rx, ry);
  };
}

Sdf RoundRect(P c, P half, float radius) {
  return [=](P p) {
    // Folds the point into one quadrant and measures from a box shrunk by the radius; taking the
    // radius off at the end rounds the corners. With half 10 and radius 2, a point 12 right of the
    // centre has q.x = 4, so the distance is 4 - 2 = 2.
    P q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
    P outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  };
}

Sdf Capsule(P a, P b, float r) {
  return [=](P p) {
    P pa = p - a, ba = b - a;
    // The clamp keeps the nearest point on the segment. The floor under the divisor covers a equal
    // to b: h becomes 0 and the shape is a circle.
    float h = Clamp01(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-6f));
    return Length(pa - ba * h) - r;
  };
}

Sdf Polygon(std::vector<P> v) {
  return [v = std::move(v)](P p) {
    const size_t n = v.size();
    if (n < 3) return 1e9f;
    float d = Dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
      P e = v[j] - v[i], w = p - v[i];
      P b = w - e * Clamp01(Dot(w, e) / std::max(Dot(e, e), 1e-6f));
      d = std::min(d, Dot(b, b));
      // A horizontal ray from p crosses this edge when the three tests agree, and each crossing
      // flips the sign, so an odd count means inside. Pairing >= with < counts a vertex shared by
      // two edges once.
      bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
  };
}

Sdf Star(P c, float outer, float inner, int points, float rotation) {
  std::vector<P> v;
  for (int i = 0; i < points * 2; ++i) {
    float a = (rotation + float(i) * 180.0f / float(points)) * kDegrees;
    float r = i % 2 == 0 ? outer : inner;
    v.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
  }
  return Polygon(std::move(v));
}

Sdf Heart(P c, float size) {
  const float r = size * 0.27f;
  Sdf left = Circle({c.x - r * 0.92f, c.y - size * 0.16f}, r);
  Sdf right = Circle({c.x + r * 0.92f, c.y - size * 0.16f}, r);
  Sdf tip = Polygon({{c.x - r * 1.86f, c.y - size * 0.08f},
                     {c.x + r * 1.86f, c.y - size * 0.08f},
                     {c.x, c.y + size * 0.46f}});
  return Union(Union(left, right), tip);
}

Sdf Ring(Sdf shape, float halfWidth) {
  return [=](P p) { return std::fabs(shape(p)) - halfWidth; };
}

Sdf Union(Sdf a, Sdf b) {
  return [=](P p) { return std::min(a(p), b(p)); };
}

Sdf Subtract(Sdf a, Sdf b) {
  return [=](P p) { return std::max(a(p), -b(p)); };
}

Sdf Intersect(Sdf a, Sdf b) {
  return [=](P p) { return std::max(a(p), b(p)); };
}

Sdf Rotate(Sdf shape, P about, float degrees) {
  const float a = -degrees * kDegrees, cs = std::cos(a), sn = std::sin(a);
  // Turns the sample point the opposite way, which turns the shape forward. At 90 degrees, a point
  // 10 below the pivot reads the shape 10 to its right, so the right side shows below.
  return [=](P p) {
    P d = p - about;
    return shape({about.x + d.x * cs - d.y * sn, about.y + d.x * sn + d.y * cs});
  };
}

Sdf Translate(Sdf shape, P by) {
  return [=](P p) { return shape(p - by); };
}

}  // namespace sdf

std::vector<P> RegularPolygon(P c, float radius, int sides, float rotation) {
  std::vector<P> v;
  for (int i = 0; i < sides; ++i) {
    float a = (rotation + float(i) * 360.0f / float(sides)) * kDegrees;
    v.push_back({c.x + std::cos(a) * radius, c.y + std::sin(a) * radius});
  }
  return v;
}

// [SECTION] masks

Mask::Mask(int width, int height) : _w(width), _h(height), _a(size_t(width) * size_t(height), 0.0f) {}

void Mask::Include(int x0, int y0, int x1, int y1) {
  // The first rectangle replaces the empty one. Merging with its zeros would stretch the area to
  // the origin: a block at 40 to 48 would become 0 to 48.
  if (_area.x0 >= _area.x1 || _area.y0 >= _area.y1) {
    _area = {x0, y0, x1, y1};
    return;
  }
  _area = {std::min(_area.x0, x0), std::min(_area.y0, y0), std::max(_area.x1, x1), std::max(_area.y1, y1)};
}

Mask Mask::FromSdf(int width, int height, const Sdf& shape, float aa) {
  Mask m(width, height);
  constexpr int kBlock = 8;
  // Half a block's diagonal is about 5.7 pixels, so with aa 1 a centre more than 9 away proves
  // that the whole block is clear or fully covered. This needs a distance that changes by at most
  // 1 per pixel; a shape that overstates it would lose blocks.
  const float margin = kBlock * 0.75f + aa + 2;
  for (int by = 0; by < height; by += kBlock) {
    for (int bx = 0; bx < width; bx += kBlock) {
      const int x1 = std::min(bx + kBlock, width), y1 = std::min(by + kBlock, height);
      const float centre = shape({(float(bx) + float(x1)) * 0.5f, (float(by) + float(y1)) * 0.5f});
      if (centre > margin) continue;
      const bool full = centre < -margin;
      bool any = false;
      for (int y = by; y < y1; ++y) {
        for (int x = bx; x < x1; ++x) {
          // Sampled at the pixel's centre: coverage is 0.5 on the outline and runs from 1 to 0
          // across aa pixels, so with aa 1 a distance of 0.25 gives 0.25. aa must be above 0.
          const float v = full ? 1.0f : Clamp01(0.5f - shape({float(x) + 0.5f, float(y) + 0.5f}) / aa);
          m.At(x, y) = v;
          any = any || v > 0;
        }
      }
      if (any) m.Include(bx, by, x1, y1);
    }
  }
  return m;
}

Mask& Mask::Blur(float radius) {
  if (_area.x0 >= _area.x1 || _area.y0 >= _area.y1) return *this;
  // Radius 5 gives r = 3, a window of 7 pixels and a grow of 10. r is at least 1, so even radius 0
  // would soften the mask; Shadow skips the call then.
  const int r = std::max(1, int(std::lround(radius / 1.73f)));
  // Three passes spread the shape by 3r at most: work only there.
  const int grow = 3 * r + 1;
  const Bounds b{std::max(0, _area.x0 - grow), std::max(0, _area.y0 - grow), std::min(_w, _area.x1 + grow),
                 std::min(_h, _area.y1 + grow)};
  std::vector<float> line;
  auto pass = [&](bool horizontal) {
    const int lo = horizontal ? b.x0 : b.y0, hi = horizontal ? b.x1 : b.y1;
    const int lines0 = horizontal ? b.y0 : b.x0, lines1 = horizontal ? b.y1 : b.x1;
    line.resize(size_t(hi - lo));
    for (int l = lines0; l < lines1; ++l) {
      auto index = [&](int i) {
        return horizontal ? size_t(l) * size_t(_w) + size_t(i) : size_t(i) * size_t(_w) + size_t(l);
      };
      // Zero outside [lo, hi): everything there is zero already.
      float sum = 0;
      for (int i = lo; i <= std::min(lo + r, hi - 1); ++i) sum += _a[index(i)];
      // The running sum covers i - r to i + r, so the cost per pixel does not depend on the
      // radius. Results wait in line because the sum must still subtract the old values from _a.
      for (int i = lo; i < hi; ++i) {
        line[size_t(i - lo)] = sum / float(2 * r + 1);
        const int out = i - r, in = i + r + 1;
        if (out >= lo) sum -= _a[index(out)];
        if (in < hi) sum += _a[index(in)];
      }
      for (int i = lo; i < hi; ++i) _a[index(i)] = line[size_t(i - lo)];
    }
  };
  for (int i = 0; i < 3; ++i) {
    pass(true);
    pass(false);
  }
  _area = b;
  return *this;
}

Mask& Mask::Scale(float factor) {
  for (float& v : _a) v = Clamp01(v * factor);
  return *this;
}

// Both masks must have the same size. Where the areas do not overlap, the intersection has x0 >=
// x1 or y0 >= y1, which counts as empty.
Mask& Mask::Multiply(const Mask& o) {
  for (size_t i = 0; i < _a.size(); ++i) _a[i] *= o._a[i];
  _area = {std::max(_area.x0, o._area.x0), std::max(_area.y0, o._area.y0), std::min(_area.x1, o._area.x1),
           std::min(_area.y1, o._area.y1)};
  return *this;
}

// [SECTION] images

Image::Image(int width, int height)
    : _w(width), _h(height), _px(size_t(width) * size_t(height), Rgba{0, 0, 0, 0}) {}

Rgba Image::At(int x, int y) const {
  Rgba p = _px[size_t(y) * size_t(_w) + size_t(x)];
  // A clear pixel has no colour to recover, and dividing by its alpha would fail.
  if (p.a <= 0) return {0, 0, 0, 0};
  return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

void Image::Fill(Rgba c) {
  for (auto& p : _px) p = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

void Image::VerticalGradient(Rgba top, Rgba bottom) {
  for (int y = 0; y < _h; ++y) {
    const float t = _h > 1 ? float(y) / float(_h - 1) : 0;
    Rgba c = Mix(top, bottom, t);
    for (int x = 0; x < _w; ++x)
      _px[size_t(y) * size_t(_w) + size_t(x)] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
  }
}

void Image::Paint(const Mask& mask, const std::function<Rgba(int, int)>& color) {
  const Mask::Bounds& area = mask.Area();
  for (int y = area.y0; y < area.y1; ++y) {
    for (int x = area.x0; x < area.x1; ++x) {
      const float cover = mask.At(x, y);
      if (cover <= 0) continue;
      const Rgba c = color(x, y);
      const float a = c.a * cover;
      Rgba& d = _px[size_t(y) * size_t(_w) + size_t(x)];
      // The stored colour is already multiplied by its alpha, so only the new one is multiplied
      // here. Opaque white at cover 0.5 over a clear pixel stores 0.5 in all four channels, which
      // At returns as white with alpha 0.5.
      d = {c.r * a + d.r * (1 - a), c.g * a + d.g * (1 - a), c.b * a + d.b * (1 - a), a + d.a * (1 - a)};
    }
  }
}

void Image::Paint(const Mask& mask, Rgba color) {
  Paint(mask, [color](int, int) { return color; });
}

void Image::PaintGradient(const Mask& mask, Rgba top, Rgba bottom, float y0, float y1) {
  Paint(mask, [=](int, int y) {
    return Mix(top, bottom, Clamp01((float(y) + 0.5f - y0) / std::max(y1 - y0, 1.0f)));
  });
}

void Image::Shadow(const Sdf& shape, Rgba color, float blur, P offset) {
  Mask m = Mask::FromSdf(_w, _h, sdf::Translate(shape, offset), 1);
  if (blur > 0) m.Blur(blur);
  Paint(m, color);
}

bool Image::SavePng(const std::filesystem::path& path) const {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, _w, _h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  auto byte = [](float v) { return uint32_t(std::lround(Clamp01(v) * 255)); };
  for (int y = 0; y < _h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < _w; ++x) {
      const Rgba c = At(x, y);
      row[x] = (byte(c.a) << 24) | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
    }
  }
  std::error_code ec;
  // A failure here is ignored on purpose of the result below: without the folder the save itself
  // fails and returns false.
  std::filesystem::create_directories(path.parent_path(), ec);
  const bool ok = IMG_SavePNG(s, path.string().c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace art
