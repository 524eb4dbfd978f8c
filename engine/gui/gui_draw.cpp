/*
 * Turns shapes, pictures and text given in an object's own space into canvas calls. The draw
 * functions pass colours through Shade, then choose a path: an upright object takes its bounding
 * box from CanvasRect, while a turned or mirrored one goes through Place, which splits the matrix
 * into size, angle and flip. Text reads its scale and angle straight from the matrix. Nothing is
 * kept here between calls; the texture cache belongs to the context.
 */
#include "engine/gui/gui_draw.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/gui_context.h"
#include "engine/gui/package_item.h"
#include "engine/gui/ui_package.h"
#include "engine/render/texture_cache.h"

namespace engine::detail {

Color Shade(const DrawContext& ctx, Color c) {
  c.r *= ctx.brightness;
  c.g *= ctx.brightness;
  c.b *= ctx.brightness;
  // Grey is taken after brightness, so a pressed grey object still darkens: pure red at brightness
  // 1 becomes 0.299 in each channel.
  if (ctx.grayed) {
    float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    c.r = c.g = c.b = l;
  }
  c.a *= ctx.alpha;
  return c;
}

bool IsAxisAligned(const DrawContext& ctx) {
  const Affine2D& m = ctx.toCanvas;
  // Negative scales fail here on purpose, since a bounding box would lose the mirror.
  return std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f && m.a > 0 && m.d > 0;
}

Rect CanvasRect(const DrawContext& ctx, const Rect& r) {
  const Affine2D& m = ctx.toCanvas;
  Vec2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}};
  // The corners can swap order under a turn, so the extremes are searched: a 100 x 20 box turned
  // by 90 degrees gives 20 x 100.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vec2 c : corners) {
    Vec2 p = m.Apply(Vec3(c)).xy();
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

namespace {
// The canvas rectangle a local rectangle would have without turning, centred where the
// turned one is, with the turn in degrees and the mirrors.
struct Placed {
  Rect rect;
  float rotation = 0;
  bool mirrorX = false;
  bool mirrorY = false;
};

Placed Place(const DrawContext& ctx, const Rect& r) {
  const Affine2D& m = ctx.toCanvas;
  Placed p;
  Vec2 centre = m.Apply(Vec3(r.center())).xy();
  float sx = std::sqrt(m.a * m.a + m.b * m.b);
  float sy = std::sqrt(m.c * m.c + m.d * m.d);
  float det = m.a * m.d - m.b * m.c;
  p.rotation = std::atan2(m.b, m.a) * kRad2Deg;
  // An x mirror (a = -1, d = 1) has det -1 and an angle of 180 degrees; that half turn plus a y
  // flip gives the same picture.
  p.mirrorY = det < 0;  // a mirror is a flip of the local y after the turn
  float w = r.width * sx, h = r.height * sy;
  p.rect = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
  return p;
}
}  // namespace

void FillShape(const DrawContext& ctx, GraphShape shape, const Rect& local, float radius, Color color) {
  if (shape == GraphShape::Empty || color.a <= 0 || local.width <= 0 || local.height <= 0) return;
  Color c = Shade(ctx, color);
  if (c.a <= 0.001f) return;
  // Shapes are drawn upright: a turned object's shape keeps its centre and size.
  Rect r = IsAxisAligned(ctx) ? CanvasRect(ctx, local) : Place(ctx, local).rect;
  // The root of the area scale, one factor for a radius under uneven scales: 2 across and 0.5 down
  // give 1.
  float k = std::sqrt(std::fabs(ctx.toCanvas.a * ctx.toCanvas.d - ctx.toCanvas.b * ctx.toCanvas.c));
  switch (shape) {
    case GraphShape::Rect: ctx.canvas.FillRect(r, c); break;
    case GraphShape::RoundRect: ctx.canvas.FillRoundedRect(r, radius * k, c); break;
    case GraphShape::Circle: ctx.canvas.FillCircle(r.center(), std::min(r.width, r.height) * 0.5f, c); break;
    case GraphShape::Empty: break;
  }
}

void DrawQuad(const DrawContext& ctx, const Texture& texture, const std::optional<Rect>& src, const Rect& local,
              Color tint, bool flipX, bool flipY) {
  if (!texture || local.width <= 0 || local.height <= 0) return;
  QuadStyle style;
  style.tint = Shade(ctx, tint);
  if (ctx.grayed) {  // a tint cannot take a picture's colour away: grey pictures are dimmed
    style.tint.r *= 0.6f;
    style.tint.g *= 0.6f;
    style.tint.b *= 0.6f;
  }
  if (style.tint.a <= 0.001f) return;
  if (IsAxisAligned(ctx)) {
    style.flipX = flipX;
    style.flipY = flipY;
    ctx.canvas.DrawTexture(texture, src, CanvasRect(ctx, local), style);
    return;
  }
  Placed p = Place(ctx, local);
  style.rotation = p.rotation;
  style.flipX = flipX;
  // Two flips cancel, so the asked flip and the mirror's flip combine as an exclusive or.
  style.flipY = flipY != p.mirrorY;
  ctx.canvas.DrawTexture(texture, src, p.rect, style);
}

void DrawTextLine(const DrawContext& ctx, std::string_view text, TextStyle style, Vec2 localTopLeft) {
  if (text.empty() || style.color.a <= 0.001f) return;
  const Affine2D& m = ctx.toCanvas;
  if (m.a * m.a + m.b * m.b < 1e-6f) return;  // squeezed to nothing across (a label closed by its x scale)
  Vec2 anchor = m.Apply(Vec3(localTopLeft)).xy();
  // Letter size follows the y scale alone; the x scale only decides above whether the line is
  // drawn.
  float scale = std::sqrt(m.c * m.c + m.d * m.d);
  float rotation = std::atan2(m.b, m.a) * kRad2Deg;
  style.align = TextAlign::Left;
  style.valign = TextVAlign::Top;
  style.wrapWidth = 0;
  ctx.canvas.DrawText(text, style, anchor, scale, rotation);
}

Texture PackageTexture(const DrawContext& ctx, const PackageItem& item) {
  if (item.file.empty()) return {};
  // The file is read only when the cache lacks its path; without a cache, an owner or readable
  // bytes, the canvas loads by the same path.
  if (TextureCache* cache = ctx.gui.Textures(); cache && !cache->Contains(item.file)) {
    if (auto bytes = item.owner ? item.owner->ReadFile(item.file) : std::nullopt)
      return cache->Put(item.file, *bytes);
  }
  return ctx.canvas.LoadTexture(item.file);
}

}  // namespace engine::detail
