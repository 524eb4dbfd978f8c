/*
 * Converts SDL surfaces into the rasteriser's own pixels: premultiplied images, or masks made from
 * the alpha alone. Both paths first convert the surface to ARGB8888, copy it row by row, and index
 * the runs last, since the index is built from the finished pixels.
 */
#include "engine/render/image.h"

#include <algorithm>
#include <atomic>

#include "engine/render/sdl_handles.h"

namespace engine {

// Counting starts at 1, so 0 is left for default-made images. Relaxed order is enough because only
// uniqueness matters, not the order seen by other threads.
uint64_t NewImageId() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

Image::Image(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h), 0), id(NewImageId()) {}

void Image::IndexRuns() {
  runs.Build(width, height, [this](int x, int y) { return At(x, y) >> 24; });
  // all_of is true for an empty range, so an image without pixels needs the extra check.
  opaque = !pixels.empty() &&
           std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return p >> 24 == 0xFF; });
}

Mask::Mask(int w, int h) : width(w), height(h), coverage(size_t(w) * size_t(h), 0) {}

void Mask::IndexRuns() {
  runs.Build(width, height, [this](int x, int y) { return unsigned(At(x, y)); });
}

namespace {
SurfacePtr AsArgb(SDL_Surface* surface) {
  if (!surface || surface->w <= 0 || surface->h <= 0) return nullptr;
  return SurfacePtr(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
}

// Steps by the pitch in bytes, as SDL rows may be padded beyond their width.
const uint32_t* Row(const SDL_Surface* s, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                           size_t(y) * size_t(s->pitch));
}
}  // namespace

std::optional<Image> ImageFromSurface(SDL_Surface* surface) {
  SurfacePtr argb = AsArgb(surface);
  if (!argb) return std::nullopt;
  Image image(argb->w, argb->h);
  for (int y = 0; y < argb->h; ++y) {
    const uint32_t* row = Row(argb.get(), y);
    uint32_t* out = image.pixels.data() + size_t(y) * size_t(image.width);
    for (int x = 0; x < argb->w; ++x) {
      uint32_t p = row[x], a = p >> 24;
      // Adding 127 rounds to nearest: a colour of 200 at alpha 128 gives 25727 / 255 = 100.
      auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
      out[x] = (a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) | mul(p & 0xFF);
    }
  }
  image.IndexRuns();
  return image;
}

std::optional<Mask> MaskFromSurfaceAlpha(SDL_Surface* surface) {
  SurfacePtr argb = AsArgb(surface);
  if (!argb) return std::nullopt;
  Mask mask(argb->w, argb->h);
  for (int y = 0; y < argb->h; ++y) {
    const uint32_t* row = Row(argb.get(), y);
    uint8_t* out = mask.coverage.data() + size_t(y) * size_t(mask.width);
    for (int x = 0; x < argb->w; ++x) out[x] = uint8_t(row[x] >> 24);
  }
  mask.IndexRuns();
  return mask;
}

}  // namespace engine
