/*
 * Holds the frame's pixels and puts off clearing them. Clear only records a colour; Pixels carries
 * out the fill, and Surface, PixelRgb and SavePng go through it before they touch the surface.
 * Without a surface the calls do nothing or return empty results.
 */
#include "engine/render/frame_target.h"

#include <SDL_image.h>

#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {
// Clamps to 0..1 and rounds to nearest, so 0.5 becomes 128.
uint32_t ToByte(float v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 255.0f)); }
}  // namespace

FrameTarget::FrameTarget(int width, int height) : _width(width), _height(height) {
  if (width <= 0 || height <= 0) {
    LogError("Render: bad frame size " + std::to_string(width) + "x" + std::to_string(height));
    return;
  }
  _surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
  if (!_surface) LogError(std::string("Render: cannot make the frame surface: ") + SDL_GetError());
}

PixelTarget FrameTarget::Pixels() {
  if (!_surface) return {};
  // The pitch is in bytes and may include padding; dividing by 4 gives the row step in pixels.
  PixelTarget target{static_cast<uint32_t*>(_surface->pixels), _width, _height, _surface->pitch / 4};
  if (_pendingClear) {
    const uint32_t rgb = *_pendingClear;
    _pendingClear.reset();
    raster::Fill(target, Bounds(), Bounds(), rgb);
  }
  return target;
}

SDL_Surface* FrameTarget::Surface() {
  Pixels();
  return _surface.get();
}

void FrameTarget::Clear(Color color) {
  // A second clear before any drawing just replaces the colour.
  if (_surface) _pendingClear = (ToByte(color.r) << 16) | (ToByte(color.g) << 8) | ToByte(color.b);
}

uint32_t FrameTarget::PixelRgb(int x, int y) {
  if (!_surface || x < 0 || y < 0 || x >= _width || y >= _height) return 0;
  return Pixels().Row(y)[x] & 0xFFFFFFu;
}

bool FrameTarget::SavePng(const std::filesystem::path& path) {
  if (!_surface) return false;
  Flush();
  // A folder that cannot be made does not throw; the save below then fails and is logged.
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (IMG_SavePNG(_surface.get(), path.string().c_str()) != 0) {
    LogError(std::string("Render: cannot write screenshot ") + path.string() + ": " + SDL_GetError());
    return false;
  }
  Log("Render: screenshot written to " + path.string());
  return true;
}

}  // namespace engine
