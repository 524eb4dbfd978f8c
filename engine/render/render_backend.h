#pragma once
// Where a finished frame goes: a window shows it scaled and letterboxed; headless keeps it.
#include "engine/core/math.h"
#include "engine/render/frame_target.h"
#include "engine/render/letterbox.h"

namespace engine {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual bool IsOpen() const = 0;
  // Shows the frame (the window) or does nothing (headless).
  virtual void Present(FrameTarget& frame) = 0;
  // The window's size in the units of its pointer events (the frame size when headless).
  virtual Vec2 WindowSize() const = 0;
  // The SDL window id that pointer events carry; 0 when headless.
  virtual uint32_t WindowId() const = 0;
};

// No display: the frame is only read back (screenshots, tests).
class HeadlessBackend final : public RenderBackend {
 public:
  explicit HeadlessBackend(Vec2 frameSize) : _size(frameSize) {}
  bool IsOpen() const override { return true; }
  void Present(FrameTarget&) override {}
  Vec2 WindowSize() const override { return _size; }
  uint32_t WindowId() const override { return 0; }

 private:
  Vec2 _size;
};

}  // namespace engine
