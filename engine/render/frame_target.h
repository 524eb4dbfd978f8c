#pragma once
// The frame every backend draws into: an RGB888 surface drawn by the software rasteriser.
// Drawing the same calls into it gives the same pixels in a window and headless; the
// window only shows the finished surface, scaled.
//
// A clear is deferred: the pixels are filled once, when they are first read or drawn on,
// so a clear followed by an opaque fill of the whole frame (a camera's background) costs
// one fill, not two.
#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/core/math.h"
#include "engine/render/raster.h"
#include "engine/render/sdl_handles.h"

namespace engine {

class FrameTarget {
 public:
  // Width and height in pixels; an invalid target (logged) when SDL cannot make one.
  FrameTarget(int width, int height);

  bool IsValid() const { return _surface != nullptr; }
  int Width() const { return _width; }
  int Height() const { return _height; }
  PixelBox Bounds() const { return {0, 0, _width, _height}; }
  // The pixels, with any pending clear done; empty when invalid.
  PixelTarget Pixels();
  // The pixels as a surface, with any pending clear done.
  SDL_Surface* Surface();

  // Fills the whole frame with an opaque colour (deferred, see above).
  void Clear(Color color);
  // Drops a pending clear: the next drawing covers the whole frame opaquely.
  void SkipClear() { _pendingClear.reset(); }
  // Completes deferred work so the surface holds every call made so far.
  void Flush() { Pixels(); }
  // 0xRRGGBB of one pixel; 0 outside the frame.
  uint32_t PixelRgb(int x, int y);
  // Writes the frame as a PNG; false with a log line on failure.
  bool SavePng(const std::filesystem::path& path);

 private:
  int _width = 0;
  int _height = 0;
  SurfacePtr _surface;
  std::optional<uint32_t> _pendingClear;  // 0xRRGGBB
};

}  // namespace engine
