/*
 * Draws a package image as one textured quad, a cut part of it, or nine slices. Setup and the
 * setters only store state; Draw reads it afresh each time and picks the path. A fill takes
 * precedence over nine-slicing, and a flipped image is stretched whole.
 */
#include "engine/gui/gimage.h"

#include <algorithm>

#include "engine/gui/gui_draw.h"
#include "engine/gui/package_build.h"
#include "engine/gui/package_item.h"

namespace engine {

void GImage::SetItem(const PackageItem* item, bool takeSize) {
  // An item of another type counts as none, so nothing is drawn.
  _item = item && item->type == PackageItemType::Image ? item : nullptr;
  if (_item) SetPackageItem(_item);
  if (_item && takeSize) {
    SetSize(_item->size);
    SetSourceSize(_item->size);
  }
}

void GImage::Setup(const nlohmann::json& desc, const detail::BuildScope& scope) {
  std::string src = detail::JsonString(desc, "src", {}, &scope);
  // The item's size is taken only when the description gives none; otherwise the size already set
  // stands.
  if (!src.empty()) SetItem(scope.Resolve(src), !desc.contains("size"));
  _color = detail::JsonColor(desc, "color", _color, &scope);
  std::string flip = detail::JsonString(desc, "flip", "none", &scope);
  _flip = flip == "horizontal" ? FlipType::Horizontal
          : flip == "vertical" ? FlipType::Vertical
          : flip == "both"     ? FlipType::Both
                               : FlipType::None;
  if (auto f = desc.find("fill"); f != desc.end() && f->is_object()) {
    std::string method = detail::JsonString(*f, "method", "none", &scope);
    _fillMethod = method == "horizontal" ? FillMethod::Horizontal
                  : method == "vertical" ? FillMethod::Vertical
                  : method == "radial360" ? FillMethod::Radial360
                                          : FillMethod::None;
    std::string origin = detail::JsonString(*f, "origin", {}, &scope);
    // Without a known origin, a vertical fill starts at the bottom and the others at the left.
    _fillOrigin = origin == "right"   ? FillOrigin::Right
                  : origin == "top"    ? FillOrigin::Top
                  : origin == "bottom" ? FillOrigin::Bottom
                  : origin == "left"   ? FillOrigin::Left
                  : _fillMethod == FillMethod::Vertical ? FillOrigin::Bottom
                                                        : FillOrigin::Left;
    _fillAmount = Clamp01(detail::JsonFloat(*f, "amount", 1, &scope));
  }
}

void GImage::Draw(detail::DrawContext& ctx) {
  if (!_item || _size.x <= 0 || _size.y <= 0) return;
  Texture texture = detail::PackageTexture(ctx, *_item);
  if (!texture) return;
  // An item without a rect uses the whole texture.
  Rect src = _item->rect.value_or(Rect{0, 0, float(texture.width), float(texture.height)});
  bool flipX = _flip == FlipType::Horizontal || _flip == FlipType::Both;
  bool flipY = _flip == FlipType::Vertical || _flip == FlipType::Both;
  Rect dst{0, 0, _size.x, _size.y};

  if (_fillMethod != FillMethod::None) {
    float a = _fillAmount;
    if (a <= 0) return;
    // A radial fill is drawn as a fill from the bottom up.
    FillOrigin origin = _fillMethod == FillMethod::Radial360 ? FillOrigin::Bottom : _fillOrigin;
    bool horizontal = _fillMethod == FillMethod::Horizontal;
    if (horizontal) {
      // Source and target are cut by the same share, so the picture is cropped, not squeezed. At
      // amount 0.25 from the right, a target 200 wide becomes 50 wide and starts at x 150.
      float w = dst.width * a, sw = src.width * a;
      if (origin == FillOrigin::Right) {
        dst.x += dst.width - w;
        src.x += src.width - sw;
      }
      dst.width = w;
      src.width = sw;
    } else {
      float h = dst.height * a, sh = src.height * a;
      if (origin != FillOrigin::Top) {
        dst.y += dst.height - h;
        src.y += src.height - sh;
      }
      dst.height = h;
      src.height = sh;
    }
    detail::DrawQuad(ctx, texture, src, dst, _color, flipX, flipY);
    return;
  }

  // Also guards the dereference of scale9 below.
  if (!_item->scale9 || flipX || flipY) {
    detail::DrawQuad(ctx, texture, src, dst, _color, flipX, flipY);
    return;
  }
  // Nine slices: corners keep their size, edges and the centre stretch.
  auto [l, t, r, b] = *_item->scale9;
  // Borders are limited to half the target so opposite corners never overlap: a left border of 20
  // on a target 30 wide shrinks to 15.
  float dl = std::min(l, dst.width * 0.5f), dr = std::min(r, dst.width * 0.5f);
  float dt = std::min(t, dst.height * 0.5f), db = std::min(b, dst.height * 0.5f);
  // Four cut lines per axis bound three slices. A source 100 wide with borders of 20 is cut at 0,
  // 20, 80 and 100; on a target 300 wide these map to 0, 20, 280 and 300.
  float sx[4] = {src.x, src.x + l, src.xMax() - r, src.xMax()};
  float sy[4] = {src.y, src.y + t, src.yMax() - b, src.yMax()};
  float dx[4] = {0, dl, dst.width - dr, dst.width};
  float dy[4] = {0, dt, dst.height - db, dst.height};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      Rect s{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
      Rect d{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      // Skips slices with no area, such as the corners of a zero border.
      if (s.width <= 0 || s.height <= 0 || d.width <= 0 || d.height <= 0) continue;
      detail::DrawQuad(ctx, texture, s, d, _color);
    }
  }
}

}  // namespace engine
