#pragma once
// The software rasteriser: fills and blits onto 32-bit xRGB pixels (the frame), each
// limited to a clip box. Everything is integer arithmetic on 8-bit channels, so the same
// calls give the same pixels on every run and every backend.
//
// Blending is "over" with premultiplied colour: dst = src + dst * (1 - srcAlpha), where a
// draw's alpha (0..255) first scales the source. Fully opaque runs of an image at full
// alpha are copied, a mask's fully covered runs are filled: neither is blended.
// Written pixels carry 0xFF in their unused top byte.
#include <cstdint>

#include "engine/render/image.h"
#include "engine/scene/affine2d.h"

namespace engine {

// Half-open pixel box [x0, x1) x [y0, y1).
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  int Width() const { return x1 - x0; }
  int Height() const { return y1 - y0; }
  PixelBox Intersect(const PixelBox& o) const;
  bool Contains(const PixelBox& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
  bool operator==(const PixelBox&) const = default;
};

// The pixels drawn into; stride in pixels.
struct PixelTarget {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  PixelBox Bounds() const { return {0, 0, width, height}; }
  uint32_t* Row(int y) const { return pixels + ptrdiff_t(y) * stride; }
};

namespace raster {

// rgb is 0xRRGGBB; alpha 0..255.
void Fill(const PixelTarget& target, const PixelBox& clip, const PixelBox& area, uint32_t rgb,
          int alpha = 255);

// The from part of an image (its pixels) with its top-left corner at (x, y).
void Blit(const PixelTarget& target, const PixelBox& clip, const Image& image, const PixelBox& from, int x,
          int y, int alpha = 255);
void Blit(const PixelTarget& target, const PixelBox& clip, const Image& image, int x, int y, int alpha = 255);
// The from part of a mask in one colour.
void BlitMask(const PixelTarget& target, const PixelBox& clip, const Mask& mask, const PixelBox& from, int x,
              int y, uint32_t rgb, int alpha = 255);

// The from part of an image placed by imageToFrame (image pixels to frame pixels: any
// turn, scale or mirror), sampled bilinearly, clear outside from; tintRgb multiplies the
// colour.
void DrawTransformed(const PixelTarget& target, const PixelBox& clip, const Image& image,
                     const PixelBox& from, const Affine2D& imageToFrame, uint32_t tintRgb = 0xFFFFFF,
                     int alpha = 255);
// A mask placed the same way, in one colour.
void DrawTransformedMask(const PixelTarget& target, const PixelBox& clip, const Mask& mask,
                         const Affine2D& maskToFrame, uint32_t rgb, int alpha = 255);

}  // namespace raster
}  // namespace engine
