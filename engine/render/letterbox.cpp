/*
 * Works out one scale and offset at construction, which the conversions both ways then share.
 */
#include "engine/render/letterbox.h"

namespace engine {

Letterbox::Letterbox(Vec2 contentSize, Vec2 outerSize) : _content(contentSize), _outer(outerSize) {
  // The scale stays nonzero here because OuterToContent divides by it.
  if (contentSize.x <= 0 || contentSize.y <= 0 || outerSize.x <= 0 || outerSize.y <= 0) {
    _scale = 1;
    _offset = {};
    return;
  }
  // Content of 1080x1920 in 540x1000 gives min(0.5, 0.52) = 0.5 and an offset of (0, 20).
  _scale = std::min(outerSize.x / contentSize.x, outerSize.y / contentSize.y);
  _offset = (outerSize - contentSize * _scale) * 0.5f;
}

Rect Letterbox::ContentToOuter(const Rect& r) const {
  Vec2 p = ContentToOuter(Vec2{r.x, r.y});
  return {p.x, p.y, r.width * _scale, r.height * _scale};
}

bool Letterbox::InsideContent(Vec2 outerPoint) const { return Viewport().Contains(outerPoint); }

}  // namespace engine
