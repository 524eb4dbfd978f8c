#pragma once
// Fits a content area (the frame, or the design canvas) into an outer area (the window, or
// the frame) at one uniform scale, centred, with bars on the sides that are left over.
#include "engine/core/math.h"

namespace engine {

class Letterbox {
 public:
  Letterbox() = default;
  // Both sizes in pixels (or design pixels for the content); empty sizes give scale 1.
  Letterbox(Vec2 contentSize, Vec2 outerSize);

  float Scale() const { return _scale; }
  Vec2 Offset() const { return _offset; }
  Vec2 ContentSize() const { return _content; }
  Vec2 OuterSize() const { return _outer; }
  // The content's rectangle in outer coordinates.
  Rect Viewport() const { return {_offset.x, _offset.y, _content.x * _scale, _content.y * _scale}; }

  Vec2 OuterToContent(Vec2 outerPoint) const { return (outerPoint - _offset) / _scale; }
  Vec2 ContentToOuter(Vec2 contentPoint) const { return contentPoint * _scale + _offset; }
  Rect ContentToOuter(const Rect& r) const;
  // True when the outer point falls on the content rather than on a bar.
  bool InsideContent(Vec2 outerPoint) const;

 private:
  Vec2 _content{1, 1};
  Vec2 _outer{1, 1};
  float _scale = 1;
  Vec2 _offset{};
};

}  // namespace engine
