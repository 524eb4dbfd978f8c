#pragma once
// A resizable desktop window that shows the frame scaled to fit, with black bars where the
// window's shape differs from the frame's.
#include <string>

#include "engine/render/render_backend.h"
#include "engine/render/sdl_handles.h"

namespace engine {

class WindowBackend final : public RenderBackend {
 public:
  // Opens the window (window size in screen points); IsOpen false with a log line when
  // there is no display.
  WindowBackend(const std::string& title, int windowWidth, int windowHeight, int frameWidth, int frameHeight);
  ~WindowBackend() override;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  bool IsOpen() const override { return _texture != nullptr; }
  void Present(FrameTarget& frame) override;
  Vec2 WindowSize() const override;
  uint32_t WindowId() const override;
  SDL_Window* Window() const { return _window.get(); }

 private:
  bool _videoStarted = false;
  WindowPtr _window;
  RendererPtr _renderer;
  TexturePtr _texture;  // streaming copy of the frame
};

}  // namespace engine
