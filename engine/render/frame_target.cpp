#include "engine/render/frame_target.h"

#include <SDL_image.h>

#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }
}  // namespace

FrameTarget::FrameTarget(int width, int height) : _width(width), _height(height) {
  if (width <= 0 || height <= 0) {
    LogError("Render: bad frame size " + std::to_string(width) + "x" + std::to_string(height));
    return;
  }
  _surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
  if (!_surface) {
    LogError(std::string("Render: cannot make the frame surface: ") + SDL_GetError());
    return;
  }
  _renderer.reset(SDL_CreateSoftwareRenderer(_surface.get()));
  if (!_renderer) {
    LogError(std::string("Render: cannot make the software renderer: ") + SDL_GetError());
    return;
  }
  SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_BLEND);
}

void FrameTarget::Clear(Color color) {
  if (!_renderer) return;
  SDL_SetRenderDrawColor(_renderer.get(), ToByte(color.r), ToByte(color.g), ToByte(color.b), 255);
  SDL_RenderSetClipRect(_renderer.get(), nullptr);
  SDL_RenderClear(_renderer.get());
}

void FrameTarget::Flush() {
  if (_renderer) SDL_RenderFlush(_renderer.get());
}

uint32_t FrameTarget::PixelRgb(int x, int y) const {
  if (!_surface || x < 0 || y < 0 || x >= _width || y >= _height) return 0;
  const auto* row = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch;
  return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFFu;
}

bool FrameTarget::SavePng(const std::filesystem::path& path) {
  if (!_surface) return false;
  Flush();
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
