#pragma once
// Drawing helpers of the toolkit's objects: the context of one object while the root draws
// (its space mapped onto the canvas, inherited alpha and grey) and shapes, pictures and
// text lines placed in the object's own space.
#include <optional>
#include <string_view>

#include "engine/core/math.h"
#include "engine/gui/gui_types.h"
#include "engine/render/canvas.h"
#include "engine/render/text_style.h"
#include "engine/render/texture.h"
#include "engine/scene/affine2d.h"

namespace engine {
class GuiContext;
struct PackageItem;
}  // namespace engine

namespace engine::detail {

struct DrawContext {
  Canvas& canvas;
  GuiContext& gui;
  Affine2D toCanvas;  // the object's space to canvas (design) pixels
  float alpha = 1;
  bool grayed = false;
  float brightness = 1;  // buttons darken while pressed
};

// A colour with the context's alpha, brightness and grey applied.
Color Shade(const DrawContext& ctx, Color color);
// A rectangle of the object's space on the canvas (its bounding box).
Rect CanvasRect(const DrawContext& ctx, const Rect& local);
// True when the object's space is only scaled and moved on the canvas (no turn, no mirror).
bool IsAxisAligned(const DrawContext& ctx);

void FillShape(const DrawContext& ctx, GraphShape shape, const Rect& local, float radius, Color color);
// A picture (or the src part of it, in texture pixels) stretched over a local rectangle.
void DrawQuad(const DrawContext& ctx, const Texture& texture, const std::optional<Rect>& src, const Rect& local,
              Color tint, bool flipX = false, bool flipY = false);
// One line of text with its top-left corner at a local point; the style's sizes are local.
void DrawTextLine(const DrawContext& ctx, std::string_view text, TextStyle style, Vec2 localTopLeft);
// The texture of a package image item, put into the context's texture cache on first use.
Texture PackageTexture(const DrawContext& ctx, const PackageItem& item);

}  // namespace engine::detail
