#pragma once
// Drawing calls in frame pixels (origin top-left, y down) on a frame target: filled and
// rounded rectangles, circles (anti-aliased edges), textured quads and text. The scene
// drawer and the design-pixel Canvas both draw through one Painter.
//
// Everything is drawn one to one: a textured quad is first scaled to its size in whole
// pixels, mirrored and tinted into the scaled-image cache, then blitted (or, when turned,
// sampled once bilinearly); text is set at the whole pixel size it is shown at. Quads land
// on whole pixels, so a moving quad keeps its look. A quad whose size or tint changes from
// frame to frame (a tween) is sampled straight from its texture instead, keeping no copy,
// until it holds still.
#include <optional>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/bounded_cache.h"
#include "engine/render/frame_target.h"
#include "engine/render/quad_motion.h"
#include "engine/render/scaled_image_cache.h"
#include "engine/render/text_cache.h"
#include "engine/render/text_style.h"
#include "engine/render/texture.h"

namespace engine {

// How a textured quad is drawn.
struct QuadStyle {
  Color tint = Color::White();  // multiplies the texture; alpha fades it
  float rotation = 0;           // degrees, clockwise on screen
  Vec2 pivot{0.5f, 0.5f};       // rotation centre as a fraction of the quad
  bool flipX = false;
  bool flipY = false;
};

class Painter {
 public:
  Painter(FrameTarget& target, FontLibrary& fonts, TextCache& texts);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  FrameTarget& Target() { return _target; }
  FontLibrary& Fonts() { return _fonts; }

  void FillRect(const Rect& r, Color color);
  // Corner radius in pixels, clamped to half the shorter side.
  void FillRoundedRect(const Rect& r, float radius, Color color);
  void FillCircle(Vec2 center, float radius, Color color);
  // src in texture pixels (nothing: the whole texture); dst in frame pixels.
  void DrawTexture(const Texture& texture, const std::optional<Rect>& src, const Rect& dst,
                   const QuadStyle& style = {});
  // Draws text with its alignment point at anchor (the left, centre or right of the lines;
  // their top, optical middle or bottom); style sizes in pixels. scale multiplies the size
  // (text is set at the scaled size so it stays sharp); rotation in degrees around anchor.
  void DrawText(std::string_view text, const TextStyle& style, Vec2 anchor, float scale = 1,
                float rotation = 0) {
    DrawTextBlock(text, style, anchor, style.align, scale, rotation);
  }
  // The same with the block placed by anchorX while style.align lines its lines up.
  void DrawTextBlock(std::string_view text, const TextStyle& style, Vec2 anchor, TextAlign anchorX,
                     float scale = 1, float rotation = 0);
  // Width and height of the text's box in pixels.
  Vec2 MeasureText(std::string_view text, const TextStyle& style);
  // Limits drawing to a rectangle; nothing lifts the limit.
  void SetClip(const std::optional<Rect>& clip);
  // Box-blurs a region of what has been drawn so far (radius in pixels).
  void Blur(const Rect& region, int radius);

  // Starts a frame (quads whose size or tint changes from frame to frame are not cached).
  void BeginFrame() { _motion.NextFrame(); }

  // Budget: eight frames of pixels, at least 16 MiB.
  ScaledImageCache& ScaledImages() { return _scaled; }

 private:
  const Mask* Circle(int diameter);
  const TextImage* SetText(std::string_view text, const TextStyle& style, float scale);
  // The part of an image at a size, mirrored and tinted: the image itself when nothing
  // changes; null while the quad is moving (its size or tint changes from frame to frame)
  // or when the copy would take more than a quarter of the cache.
  const Image* Scaled(const Image& image, const PixelBox& from, int width, int height, bool flipX, bool flipY,
                      uint32_t tintRgb);

  FrameTarget& _target;
  FontLibrary& _fonts;
  TextCache& _texts;
  PixelBox _clip;
  ScaledImageCache _scaled;
  QuadMotion _motion;
  BoundedCache<int, Mask> _circles;  // anti-aliased discs by diameter
};

}  // namespace engine
