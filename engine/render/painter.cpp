/*
 * Turns drawing calls in fractional frame pixels into raster operations on the frame target,
 * cutting colours and alpha to bytes on the way. Plain fills go straight to the raster code, while
 * discs and text arrive as cached masks that are coloured as they are drawn. A textured quad first
 * asks for a ready copy at its final size; a null answer means sampling the texture itself, so
 * both routes have to agree on placement, mirroring and tint. BeginFrame has to be called once a
 * frame, as the test for moving quads depends on it.
 */
#include "engine/render/painter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/box_blur.h"
#include "engine/render/image_scale.h"

namespace engine {

namespace {

constexpr int kMaxCircleDiameter = 2048;
constexpr size_t kMinScaledBudget = size_t(16) << 20;
constexpr size_t kCircleBudget = size_t(8) << 20;
// Area from which a moving quad gets no copy: 47x48 is still cached, 48x48 is not.
constexpr int kMinMovingArea = 48 * 48;

// Rounds to nearest, so 0.5 becomes 127.5 and then 128; values outside 0..1 are clamped first.
uint32_t ToByte(float v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 255.0f)); }
uint32_t Rgb(Color c) { return (ToByte(c.r) << 16) | (ToByte(c.g) << 8) | ToByte(c.b); }

// Pixel edges of a rectangle: rounding both edges (not the size) keeps neighbours seamless.
PixelBox Snap(const Rect& r) {
  // Rectangles spanning 0 to 10.5 and 10.5 to 21 both round the shared edge to 11, giving widths
  // of 11 and 10 with no gap. A thin rectangle can come out empty: 0.6 to 0.9 rounds to 1 and 1.
  return {int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.x + r.width)),
          int(std::lround(r.y + r.height))};
}

// Eight frames at four bytes a pixel: 540x960 needs 16,588,800 bytes, just under the 16 MiB floor,
// so the floor applies.
size_t ScaledBudget(const FrameTarget& target) {
  return std::max(kMinScaledBudget, size_t(8) * size_t(target.Width()) * size_t(target.Height()) * 4);
}

// Maps the from part of an image onto the rectangle d (mirrored as asked), then turns it
// by degrees (clockwise on screen) about pivot, a point in frame pixels.
Affine2D PlaceImage(const PixelBox& from, const Rect& d, bool flipX, bool flipY, float degrees, Vec2 pivot) {
  // Divides by the size of from, so callers must pass a part that is not empty.
  const float sx = d.width / float(from.Width()), sy = d.height / float(from.Height());
  const float ax = flipX ? -sx : sx, ay = flipY ? -sy : sy;
  // Offsets are taken relative to the pivot so that the turn below is about the origin. Mirrored,
  // source x 0..16 drawn at x 100 with width 100 has sx 6.25: 0 lands on 200 and 16 on 100.
  const float bx = (flipX ? sx * float(from.x1) : -sx * float(from.x0)) + d.x - pivot.x;
  const float by = (flipY ? sy * float(from.y1) : -sy * float(from.y0)) + d.y - pivot.y;
  const float cs = std::cos(degrees * kDeg2Rad), sn = std::sin(degrees * kDeg2Rad);
  Affine2D m;
  m.a = cs * ax;
  m.b = sn * ax;
  m.c = -sn * ay;
  m.d = cs * ay;
  // The offset is turned along with the axes, then the pivot is added back.
  m.tx = cs * bx - sn * by + pivot.x;
  m.ty = sn * bx + cs * by + pivot.y;
  return m;
}

}  // namespace

// The three references are kept, so their objects must outlive the painter. The clip starts as the
// whole target.
Painter::Painter(FrameTarget& target, FontLibrary& fonts, TextCache& texts)
    : _target(target),
      _fonts(fonts),
      _texts(texts),
      _clip(target.Bounds()),
      _scaled(ScaledBudget(target)),
      _circles(kCircleBudget) {}

Painter::~Painter() = default;

void Painter::FillRect(const Rect& r, Color color) {
  const PixelBox px = Snap(r);
  if (px.Empty() || color.a <= 0) return;
  // Alpha from about 0.998 up rounds to 255 and counts as opaque below.
  const uint32_t alpha = ToByte(color.a);
  // An opaque fill of the whole frame replaces whatever is under it: it becomes the
  // frame's one clear.
  if (alpha == 255 && _clip.Contains(_target.Bounds()) && px.Contains(_target.Bounds())) {
    _target.Clear(color);
    return;
  }
  raster::Fill(_target.Pixels(), _clip, px, Rgb(color), int(alpha));
}

void Painter::FillRoundedRect(const Rect& r, float radius, Color color) {
  const PixelBox px = Snap(r);
  if (px.Empty() || color.a <= 0) return;
  // A 300x60 box with radius 500 gets 30, which leaves the middle band no height, and FillRect
  // skips it.
  const int rad = std::clamp(static_cast<int>(std::lround(radius)), 0, std::min(px.Width(), px.Height()) / 2);
  if (rad <= 0) return FillRect(r, color);
  // Four corner quadrants of one disc plus three rectangles that do not overlap, so a
  // translucent fill blends once everywhere.
  const float x = float(px.x0), y = float(px.y0), w = float(px.Width()), h = float(px.Height()),
              d = float(rad);
  // Built from the snapped box and a whole radius, so the rounding in FillRect moves no edge and
  // the pieces meet exactly.
  FillRect({x, y + d, w, h - 2 * d}, color);
  FillRect({x + d, y, w - 2 * d, d}, color);
  FillRect({x + d, y + h - d, w - 2 * d, d}, color);
  const Mask* disc = Circle(2 * rad);
  if (!disc) return;
  const int q = rad, dw = disc->width, dh = disc->height;
  // Source quadrants and their places in at share one order: top left, top right, bottom left,
  // bottom right.
  const PixelBox parts[4] = {{0, 0, q, q}, {dw - q, 0, dw, q}, {0, dh - q, q, dh}, {dw - q, dh - q, dw, dh}};
  const int at[4][2] = {{px.x0, px.y0}, {px.x1 - q, px.y0}, {px.x0, px.y1 - q}, {px.x1 - q, px.y1 - q}};
  const PixelTarget target = _target.Pixels();
  for (int i = 0; i < 4; ++i)
    raster::BlitMask(target, _clip, *disc, parts[i], at[i][0], at[i][1], Rgb(color), int(ToByte(color.a)));
}

void Painter::FillCircle(Vec2 center, float radius, Color color) {
  if (radius <= 0 || color.a <= 0) return;
  // At least one pixel, so a very small circle still shows.
  const int diameter = std::max(1, static_cast<int>(std::lround(radius * 2)));
  const Mask* disc = Circle(std::min(diameter, kMaxCircleDiameter));
  if (!disc) return;
  const PixelBox dst =
      Snap({center.x - diameter * 0.5f, center.y - diameter * 0.5f, float(diameter), float(diameter)});
  raster::BlitMask(_target.Pixels(), _clip, *disc, {0, 0, disc->width, disc->height}, dst.x0, dst.y0,
                   Rgb(color), int(ToByte(color.a)));
}

// Tries the cheapest answer first: the image itself, then a cached copy, then a new one. Callers
// must handle null by sampling the source with the same flips and tint.
const Image* Painter::Scaled(const Image& image, const PixelBox& from, int width, int height, bool flipX,
                             bool flipY, uint32_t tintRgb) {
  if (from == PixelBox{0, 0, image.width, image.height} && width == image.width && height == image.height &&
      !flipX && !flipY && tintRgb == 0xFFFFFFu)
    return &image;
  // The key holds whatever changes the copy's pixels. Alpha is left out because it is applied when
  // drawing, so a fade reuses one copy.
  const ScaledImageKey key{image.id, from, width, height, flipX, flipY, tintRgb};
  // Looked up before the motion test, so a size already cached is used even by a changing quad,
  // and _motion is asked only about misses.
  if (const Image* hit = _scaled.Find(key)) return hit;
  const size_t bytes = size_t(width) * size_t(height) * sizeof(uint32_t);
  // With a 16 MiB budget the limit is 4 MiB: 1024x1024 just fits.
  if (bytes > _scaled.Budget() / 4) return nullptr;
  // Small quads (particles) are cheaper to copy than to sample.
  if (width * height >= kMinMovingArea && _motion.Moving(key)) return nullptr;
  Image scaled = ScaleImage(image, from, width, height, flipX, flipY, tintRgb);
  // Read before the move, since the order in which arguments are evaluated is not fixed.
  const size_t size = scaled.Bytes();
  return _scaled.Insert(key, std::move(scaled), size);
}

void Painter::DrawTexture(const Texture& texture, const std::optional<Rect>& src, const Rect& dst,
                          const QuadStyle& style) {
  if (!texture || style.tint.a <= 0 || dst.width == 0 || dst.height == 0) return;
  const Image& image = *texture.image;
  const PixelBox whole{0, 0, image.width, image.height};
  // A src reaching past the image is cut to it, and what remains is stretched over the whole of
  // dst.
  const PixelBox from = src ? Snap(*src).Intersect(whole) : whole;
  if (from.Empty()) return;
  // Negative sizes mirror the quad (a scale of -1 on a node).
  Rect d = dst;
  bool flipX = style.flipX, flipY = style.flipY;
  Vec2 pivot = style.pivot;
  if (d.width < 0) {
    d.x += d.width;
    d.width = -d.width;
    flipX = !flipX;
    // Keeps the rotation centre in place: x 100, width -50 and pivot 0.2 give 90, as do x 50,
    // width 50 and pivot 0.8.
    pivot.x = 1 - pivot.x;
  }
  if (d.height < 0) {
    d.y += d.height;
    d.height = -d.height;
    flipY = !flipY;
    pivot.y = 1 - pivot.y;
  }
  const uint32_t tint = Rgb(style.tint);
  const int alpha = int(ToByte(style.tint.a));
  // Whole turns drop out, so 720 degrees takes the unturned path. fmod keeps the sign, hence the
  // fabs.
  const float angle = std::fmod(style.rotation, 360.0f);
  if (std::fabs(angle) < 0.01f) {
    const PixelBox px = Snap(d);
    if (px.Empty()) return;
    if (const Image* scaled = Scaled(image, from, px.Width(), px.Height(), flipX, flipY, tint)) {
      // An opaque background over the whole frame is the frame's only fill.
      if (scaled->opaque && alpha == 255 && _clip.Contains(_target.Bounds()) && px.Contains(_target.Bounds()))
        _target.SkipClear();
      raster::Blit(_target.Pixels(), _clip, *scaled, px.x0, px.y0, alpha);
      return;
    }
    // Too large to keep, or moving: sampled straight from the texture.
    const Rect snapped{float(px.x0), float(px.y0), float(px.Width()), float(px.Height())};
    // Aimed at the snapped box, so the edges fall where blitting a copy would put them.
    raster::DrawTransformed(_target.Pixels(), _clip, image, from,
                            PlaceImage(from, snapped, flipX, flipY, 0, {}), tint, alpha);
    return;
  }
  // Turned: scaled to its size first, then turned with one bilinear pass.
  const Vec2 centre{d.x + d.width * pivot.x, d.y + d.height * pivot.y};
  // Unlike the unturned path, a very thin quad is kept at one pixel instead of being dropped.
  const int w = std::max(1, int(std::lround(d.width))), h = std::max(1, int(std::lround(d.height)));
  if (const Image* scaled = Scaled(image, from, w, h, flipX, flipY, tint)) {
    const PixelBox all{0, 0, scaled->width, scaled->height};
    // Flips and tint are already in the copy, so neither is applied again. The copy is mapped onto
    // the unrounded d: one of 72 pixels for a width of 72.4 is stretched slightly.
    raster::DrawTransformed(_target.Pixels(), _clip, *scaled, all,
                            PlaceImage(all, d, false, false, angle, centre), 0xFFFFFF, alpha);
    return;
  }
  raster::DrawTransformed(_target.Pixels(), _clip, image, from,
                          PlaceImage(from, d, flipX, flipY, angle, centre), tint, alpha);
}

const TextImage* Painter::SetText(std::string_view text, const TextStyle& style, float scale) {
  int pixelSize = static_cast<int>(std::lround(style.size * scale));
  if (pixelSize <= 0) return nullptr;
  // A positive wrap width never rounds down to 0, which is what is passed when no wrapping is
  // wanted.
  int wrap = style.wrapWidth > 0 ? std::max(1, static_cast<int>(std::lround(style.wrapWidth * scale))) : 0;
  return _texts.Get(text, style.weight, pixelSize, wrap, style.align);
}

void Painter::DrawTextBlock(std::string_view text, const TextStyle& style, Vec2 anchor, TextAlign anchorX,
                            float scale, float rotation) {
  if (style.color.a <= 0 || scale <= 0) return;
  const TextImage* image = SetText(text, style, scale);
  if (!image) return;
  // The text is set at the whole pixel size it is shown at and drawn one to one.
  const float w = float(image->width), h = float(image->height);
  float left = anchor.x;
  if (anchorX == TextAlign::Center)
    left -= w * 0.5f;
  else if (anchorX == TextAlign::Right)
    left -= w;
  // Middle puts the midpoint between capTop and lastBaseline on the anchor: 10 and 40 place the
  // top 25 pixels above it.
  float top = anchor.y;
  if (style.valign == TextVAlign::Middle)
    top -= (image->capTop + image->lastBaseline) * 0.5f;
  else if (style.valign == TextVAlign::Bottom)
    top -= h;
  // SetText does not look at the colour, so the same mask serves a text in different colours.
  const uint32_t rgb = Rgb(style.color);
  const int alpha = int(ToByte(style.color.a));
  const PixelTarget target = _target.Pixels();
  const float angle = std::fmod(rotation, 360.0f);
  if (std::fabs(angle) < 0.01f) {
    raster::BlitMask(target, _clip, *image->mask, {0, 0, image->width, image->height}, int(std::lround(left)),
                     int(std::lround(top)), rgb, alpha);
    return;
  }
  // The corner stays unrounded here, and the block turns about the anchor, not its own centre.
  const PixelBox all{0, 0, image->width, image->height};
  raster::DrawTransformedMask(target, _clip, *image->mask,
                              PlaceImage(all, {left, top, w, h}, false, false, angle, anchor), rgb, alpha);
}

Vec2 Painter::MeasureText(std::string_view text, const TextStyle& style) {
  const TextImage* image = SetText(text, style, 1);
  if (!image) return {};
  // Undoes the rounding to a whole pixel size: 20.4 is set at 20 and its box scaled by 1.02.
  // SetText has already turned away sizes that round to 0.
  float k = style.size / float(image->pixelSize);
  return {image->width * k, image->height * k};
}

void Painter::SetClip(const std::optional<Rect>& clip) {
  // Replaces the previous clip instead of narrowing it, so nested clips must be intersected by the
  // caller.
  _clip = clip ? Snap(*clip).Intersect(_target.Bounds()) : _target.Bounds();
  if (_clip.Empty()) _clip = {};
}

void Painter::Blur(const Rect& region, int radius) {
  // The clip is not passed on, so the region alone says what to blur.
  const PixelBox box = Snap(region);
  BoxBlur(_target.Surface(), SDL_Rect{box.x0, box.y0, box.Width(), box.Height()}, radius);
}

const Mask* Painter::Circle(int diameter) {
  diameter = std::clamp(diameter, 1, kMaxCircleDiameter);
  if (const Mask* hit = _circles.Find(diameter)) return hit;
  Mask disc(diameter, diameter);
  // Coverage from the distance of each pixel centre to the rim: a one-pixel soft edge.
  const float r = diameter * 0.5f;
  for (int y = 0; y < diameter; ++y) {
    for (int x = 0; x < diameter; ++x) {
      // Measured from the pixel's centre. With a diameter of 100, a distance of 49.5 gives full
      // coverage, 50 gives half and 50.5 none.
      float dx = x + 0.5f - r, dy = y + 0.5f - r;
      disc.coverage[size_t(y) * size_t(diameter) + size_t(x)] =
          uint8_t(ToByte(Clamp01(r - std::sqrt(dx * dx + dy * dy) + 0.5f)));
    }
  }
  disc.IndexRuns();
  const size_t bytes = disc.Bytes();
  return _circles.Insert(diameter, std::move(disc), bytes);
}

}  // namespace engine
