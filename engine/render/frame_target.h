#pragma once
// The frame every backend draws into: an RGB888 surface with a software renderer on it.
// Drawing the same calls into it gives the same pixels in a window and headless; the
// window only shows the finished surface, scaled.
#include <cstdint>
#include <filesystem>

#include "engine/core/math.h"
#include "engine/render/sdl_handles.h"

namespace engine {

class FrameTarget {
 public:
  // Width and height in pixels; an invalid target (logged) when SDL cannot make one.
  FrameTarget(int width, int height);

  bool IsValid() const { return _renderer != nullptr; }
  int Width() const { return _width; }
  int Height() const { return _height; }
  SDL_Renderer* Renderer() const { return _renderer.get(); }
  // The pixels, valid after Flush.
  SDL_Surface* Surface() const { return _surface.get(); }

  void Clear(Color color);
  // Finishes queued drawing so the surface holds every call made so far.
  void Flush();
  // 0xRRGGBB of one pixel (after Flush); 0 outside the frame.
  uint32_t PixelRgb(int x, int y) const;
  // Writes the frame as a PNG; false with a log line on failure.
  bool SavePng(const std::filesystem::path& path);

 private:
  int _width = 0;
  int _height = 0;
  SurfacePtr _surface;
  RendererPtr _renderer;
};

}  // namespace engine
