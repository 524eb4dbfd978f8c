/*
 * Blurs a rectangle of a 32-bit surface in place by sliding an averaging window along each row,
 * then each column, once per pass. BoxBlur clips the region and walks its lines; BlurLine does one
 * line and serves both directions through its stride. The lines share one scratch vector.
 */
#include "engine/render/box_blur.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

// One box pass along a line of count pixels that lie stride apart (stride in pixels).
// Edges repeat the first and last pixel.
void BlurLine(uint32_t* line, int count, int stride, int radius, std::vector<uint32_t>& scratch) {
  // The line is overwritten as the loop advances, so the window has to read the old values from a
  // copy.
  scratch.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) scratch[static_cast<size_t>(i)] = line[i * stride];
  auto at = [&](int i) { return scratch[static_cast<size_t>(std::clamp(i, 0, count - 1))]; };
  const uint32_t window = static_cast<uint32_t>(2 * radius + 1);
  uint32_t r = 0, g = 0, b = 0;
  // With radius 2 the first window reads pixels -2 to 2, and -2 and -1 both repeat pixel 0.
  for (int i = -radius; i <= radius; ++i) {
    uint32_t p = at(i);
    r += (p >> 16) & 0xFF;
    g += (p >> 8) & 0xFF;
    b += p & 0xFF;
  }
  for (int i = 0; i < count; ++i) {
    uint32_t keep = line[i * stride] & 0xFF000000u;
    line[i * stride] = keep | ((r / window) << 16) | ((g / window) << 8) | (b / window);
    uint32_t in = at(i + radius + 1), out = at(i - radius);
    // The unsigned difference may wrap, but adding it wraps back to the right sum.
    r += ((in >> 16) & 0xFF) - ((out >> 16) & 0xFF);
    g += ((in >> 8) & 0xFF) - ((out >> 8) & 0xFF);
    b += (in & 0xFF) - (out & 0xFF);
  }
}

}  // namespace

void BoxBlur(SDL_Surface* surface, SDL_Rect region, int radius, int passes) {
  if (!surface || surface->format->BytesPerPixel != 4 || radius <= 0 || passes <= 0) return;
  SDL_Rect whole{0, 0, surface->w, surface->h};
  SDL_Rect area;
  if (!SDL_IntersectRect(&region, &whole, &area)) return;
  const int stride = surface->pitch / 4;
  auto* base = static_cast<uint32_t*>(surface->pixels) + area.y * stride + area.x;
  std::vector<uint32_t> scratch;
  bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < area.h; ++y) BlurLine(base + y * stride, area.w, 1, radius, scratch);
    for (int x = 0; x < area.w; ++x) BlurLine(base + x, area.h, stride, radius, scratch);
  }
  if (locked) SDL_UnlockSurface(surface);
}

}  // namespace engine
