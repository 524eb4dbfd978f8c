#pragma once
// Images already scaled to the size they are drawn at and already tinted, so that drawing
// them is a one-to-one blit. Keyed by the source image's id, the part of it used, the
// size in pixels, the mirrors and the tint; bounded in bytes, least recently used first
// out (a scale tween or a colour tween leaves entries nobody asks for again: they go).
#include <cstddef>
#include <cstdint>

#include "engine/render/bounded_cache.h"
#include "engine/render/image.h"
#include "engine/render/raster.h"

namespace engine {

struct ScaledImageKey {
  uint64_t image = 0;  // Image::id of the source
  PixelBox from;       // the part of the source, in its pixels
  int width = 0;
  int height = 0;
  bool flipX = false;
  bool flipY = false;
  uint32_t tintRgb = 0xFFFFFF;
  bool operator==(const ScaledImageKey&) const = default;
};

struct ScaledImageKeyHash {
  size_t operator()(const ScaledImageKey& k) const {
    uint64_t h = k.image * 0x9E3779B97F4A7C15ull;
    for (uint64_t v : {uint64_t(uint32_t(k.from.x0)) << 32 | uint32_t(k.from.y0),
                       uint64_t(uint32_t(k.from.x1)) << 32 | uint32_t(k.from.y1),
                       uint64_t(uint32_t(k.width)) << 32 | uint32_t(k.height),
                       uint64_t(k.tintRgb) << 2 | uint64_t(k.flipX) << 1 | uint64_t(k.flipY)})
      h = (h ^ v) * 0x100000001B3ull + (h >> 29);
    return size_t(h);
  }
};

using ScaledImageCache = BoundedCache<ScaledImageKey, Image, ScaledImageKeyHash>;

}  // namespace engine
