/*
 * Shows one piece of content at a time inside the loader's box. SetUrl and SetTexture first drop
 * what was there through ClearContent, then record a new source: a package image, a component the
 * loader owns, an asset path, or a texture given directly. Draw looks for a source in the order
 * component, image, asset path, given texture, and ContentRect turns that source's size into a
 * placed rectangle.
 */
#include "engine/gui/gloader.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/gui/gcomponent.h"
#include "engine/gui/gui_draw.h"
#include "engine/gui/package_build.h"
#include "engine/gui/package_item.h"
#include "engine/gui/ui_package.h"

namespace engine {

GLoader::GLoader() = default;
GLoader::~GLoader() = default;

// Leaves _url alone, so callers set or clear it themselves. The component is disposed as well as
// released, since dropping the pointer would not run Dispose.
void GLoader::ClearContent() {
  _image = nullptr;
  _texture = {};
  _assetPath = false;
  if (_component) {
    _component->Dispose();
    _component.reset();
  }
}

void GLoader::SetUrl(std::string url) {
  // The same address is skipped only while it has something to show; one that failed to resolve
  // earlier is looked up again.
  if (url == _url && (_image || _component || _assetPath || url.empty())) return;
  ClearContent();
  _url = std::move(url);
  if (_url.empty()) return;
  if (!_url.starts_with("ui://")) {
    _assetPath = true;  // a PNG by asset path, loaded when first drawn
    return;
  }
  const PackageItem* item = UIPackage::GetItemByURL(_url);
  if (!item) {
    LogWarning("UI: loader url not found: " + _url, _name);
    return;
  }
  if (item->type == PackageItemType::Image) {
    _image = item;
  } else if (item->type == PackageItemType::Component) {
    auto obj = UIPackage::CreateObject(*item);
    _component = obj ? std::dynamic_pointer_cast<GComponent>(obj) : nullptr;
  }
  // Reached for package items only: an asset path has returned above, its size still unknown until
  // Draw loads the texture.
  if (_autoSize) {
    if (_image) SetSize(_image->size);
    if (_component) SetSize(_component->Size());
  }
}

void GLoader::SetTexture(Texture texture) {
  ClearContent();
  _url.clear();
  _texture = texture;
}

void GLoader::SetAutoSize(bool autoSize) {
  _autoSize = autoSize;
  if (_autoSize && _image) SetSize(_image->size);
}

void GLoader::Dispose() {
  if (IsDisposed()) return;
  ClearContent();
  GObject::Dispose();
}

void GLoader::Setup(const nlohmann::json& desc, const detail::BuildScope& scope) {
  std::string fill = detail::JsonString(desc, "fill", "none", &scope);
  // An unrecognised fill name becomes None, just as unknown align and valign names become left and
  // top.
  _fill = fill == "scale"              ? LoaderFillType::Scale
          : fill == "scaleMatchHeight" ? LoaderFillType::ScaleMatchHeight
          : fill == "scaleMatchWidth"  ? LoaderFillType::ScaleMatchWidth
          : fill == "scaleFree"        ? LoaderFillType::ScaleFree
          : fill == "scaleNoBorder"    ? LoaderFillType::ScaleNoBorder
                                       : LoaderFillType::None;
  std::string align = detail::JsonString(desc, "align", "left", &scope);
  _align = align == "center" ? AlignType::Center : align == "right" ? AlignType::Right : AlignType::Left;
  std::string valign = detail::JsonString(desc, "valign", "top", &scope);
  _valign = valign == "middle" ? VertAlignType::Middle : valign == "bottom" ? VertAlignType::Bottom : VertAlignType::Top;
  _color = detail::JsonColor(desc, "color", _color, &scope);
  _autoSize = detail::JsonBool(desc, "autoSize", false, &scope);
  // Must come after _autoSize is read, because SetUrl uses that flag to decide whether to take the
  // item's size.
  SetUrl(detail::JsonString(desc, "url", {}, &scope));
}

// For a 200x100 box and 100x100 content, kx is 2 and ky is 1. Scale takes 1 and gives 100x100, at
// x = 50 when centred; ScaleNoBorder takes 2 and gives 200x200, at y = -50 when in the middle, so
// it overhangs the box.
Rect GLoader::ContentRect(Vec2 content) const {
  // Also keeps the divisions below away from zero.
  if (content.x <= 0 || content.y <= 0) return {};
  float sx = 1, sy = 1;
  float kx = _size.x / content.x, ky = _size.y / content.y;
  switch (_fill) {
    case LoaderFillType::None: break;
    case LoaderFillType::Scale: sx = sy = std::min(kx, ky); break;
    case LoaderFillType::ScaleMatchHeight: sx = sy = ky; break;
    case LoaderFillType::ScaleMatchWidth: sx = sy = kx; break;
    case LoaderFillType::ScaleFree: sx = kx; sy = ky; break;
    case LoaderFillType::ScaleNoBorder: sx = sy = std::max(kx, ky); break;
  }
  float w = content.x * sx, h = content.y * sy;
  float x = _align == AlignType::Center ? (_size.x - w) * 0.5f : _align == AlignType::Right ? _size.x - w : 0;
  float y = _valign == VertAlignType::Middle ? (_size.y - h) * 0.5f : _valign == VertAlignType::Bottom ? _size.y - h : 0;
  return {x, y, w, h};
}

void GLoader::Draw(detail::DrawContext& ctx) {
  if (_component) {
    Rect r = ContentRect(_component->Size());
    // Maps the component's own units onto the rectangle. The 1e-6 floor avoids dividing by zero
    // for an empty component, whose rectangle is empty too.
    Affine2D place = Affine2D::Trs(Vec3(r.x, r.y, 0), 0,
                                   Vec3(r.width / std::max(1e-6f, _component->Width()),
                                        r.height / std::max(1e-6f, _component->Height()), 1));
    detail::DrawContext inner{ctx.canvas, ctx.gui, ctx.toCanvas * place, ctx.alpha, ctx.grayed, ctx.brightness};
    _component->Draw(inner);
    return;
  }
  Texture texture = _texture;
  std::optional<Rect> src;
  Vec2 content;
  if (_image) {
    texture = detail::PackageTexture(ctx, *_image);
    src = _image->rect;
    content = _image->size;
  } else if (_assetPath) {
    texture = ctx.canvas.LoadTexture(_url);
    content = {float(texture.width), float(texture.height)};
  } else {
    content = {float(texture.width), float(texture.height)};
  }
  // With no usable texture nothing is drawn, which also covers a loader that was never given
  // content.
  if (!texture) return;
  detail::DrawQuad(ctx, texture, src, ContentRect(content), _color);
}

}  // namespace engine
