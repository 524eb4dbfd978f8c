/*
 * Turns drawing calls in design pixels into Painter calls in frame pixels. Points and boxes go
 * through the letterbox, while bare lengths such as radii and text sizes are multiplied by its
 * scale. Clips sit on a stack in design pixels, and each push or pop sends the top one to the
 * painter.
 */
#include "engine/render/canvas.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/scene_drawer.h"
#include "engine/scene/draw_list.h"

namespace engine {

namespace {
TextStyle Scaled(TextStyle style, float k) {
  style.size *= k;
  style.wrapWidth *= k;
  return style;
}
}  // namespace

Canvas::Canvas(Painter& painter, TextureCache& textures, Letterbox designToFrame, SceneDrawer* scene)
    : _painter(painter), _textures(textures), _map(designToFrame), _scene(scene) {}

void Canvas::FillRect(const Rect& r, Color color) { _painter.FillRect(ToFrame(r), color); }

void Canvas::FillRoundedRect(const Rect& r, float radius, Color color) {
  _painter.FillRoundedRect(ToFrame(r), radius * Scale(), color);
}

void Canvas::FillCircle(Vec2 center, float radius, Color color) {
  _painter.FillCircle(_map.ContentToOuter(center), radius * Scale(), color);
}

void Canvas::DrawTexture(const Texture& texture, const std::optional<Rect>& src, const Rect& dst,
                         const QuadStyle& style) {
  _painter.DrawTexture(texture, src, ToFrame(dst), style);
}

void Canvas::DrawText(std::string_view text, const TextStyle& style, Vec2 anchor, float scale,
                      float rotation) {
  _painter.DrawText(text, Scaled(style, Scale()), _map.ContentToOuter(anchor), scale, rotation);
}

// Measures at the size DrawText will use, then divides back: at scale 0.5 a size of 40 is measured
// as 20, and a width of 60 comes back as 120.
Vec2 Canvas::MeasureText(std::string_view text, const TextStyle& style) {
  return _painter.MeasureText(text, Scaled(style, Scale())) / Scale();
}

void Canvas::DrawSceneNode(const Node& root, const Affine2D& worldToDesign) {
  if (!_scene) return;
  // The product applies worldToDesign first, then the letterbox's scale and offset.
  Affine2D designToFrame;
  designToFrame.a = designToFrame.d = Scale();
  designToFrame.tx = _map.Offset().x;
  designToFrame.ty = _map.Offset().y;
  _scene->DrawItems(BuildDrawList(root), designToFrame * worldToDesign);
}

void Canvas::PushClip(const Rect& r) {
  Rect clip = r;
  if (!_clips.empty()) {
    // The top clip already includes those below it. Disjoint spans, say 0 to 100 against 150 to
    // 200, give x0 = 150 and x1 = 100, so the width is held at 0.
    const Rect& top = _clips.back();
    float x0 = std::max(clip.x, top.x), y0 = std::max(clip.y, top.y);
    float x1 = std::min(clip.xMax(), top.xMax()), y1 = std::min(clip.yMax(), top.yMax());
    clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  _clips.push_back(clip);
  ApplyClip();
}

void Canvas::PopClip() {
  if (_clips.empty()) {
    LogError("Render: PopClip without PushClip");
    return;
  }
  _clips.pop_back();
  ApplyClip();
}

void Canvas::ApplyClip() {
  if (_clips.empty())
    _painter.SetClip(std::nullopt);
  else
    _painter.SetClip(ToFrame(_clips.back()));
}

}  // namespace engine
