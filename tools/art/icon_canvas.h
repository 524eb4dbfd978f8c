#pragma once
// Draws icons in a 128-unit design space on an image of any size: flat shapes with a dark
// outline and a soft shadow. Shared by the scene icons and the UI icons.
#include <utility>

#include "tools/art/art_pieces.h"

namespace art {

class IconCanvas {
 public:
  explicit IconCanvas(int size) : _img(size, size), _k(float(size) / 128.0f) {}

  Sdf Scaled(const Sdf& shape) const {
    const float k = _k;
    return [shape, k](P p) { return shape({p.x / k, p.y / k}) * k; };
  }
  // The outlined shape: shadow, outline, fill.
  void Body(const Sdf& shape, Rgba fill, Rgba outline, float outlineWidth = 4) {
    const Sdf s = Scaled(shape);
    const Sdf grown = [s, w = outlineWidth * _k](P p) { return s(p) - w; };
    _img.Shadow(grown, Rgba{0.05f, 0.05f, 0.12f, 0.22f}, 4 * _k, {0, 4 * _k});
    _img.Paint(grown, outline);
    _img.Paint(s, fill);
  }
  // A white glyph with a faint drop, for the round theme buttons.
  void Glyph(const Sdf& shape) {
    const Sdf s = Scaled(shape);
    _img.Shadow(s, Rgba{0, 0, 0, 0.18f}, 2 * _k, {0, 3 * _k});
    _img.Paint(s, Rgba{1, 1, 1, 1});
  }
  void Fill(const Sdf& shape, Rgba color) { _img.Paint(Scaled(shape), color); }
  // A fill clipped to another shape (highlights inside a body).
  void FillInside(const Sdf& shape, const Sdf& clip, Rgba color) {
    _img.Paint(Scaled(sdf::Intersect(shape, clip)), color);
  }
  Image Take() { return std::move(_img); }

 private:
  Image _img;
  float _k;
};

}  // namespace art
