/*
 * Opens an SDL window and shows finished frames in it. The constructor builds a chain of video
 * subsystem, window, renderer and streaming texture, stopping at the first failure; the texture
 * comes last, so its presence alone means the backend is open. Present uploads the frame's pixels
 * to that texture and draws it scaled into the window.
 */
#include "engine/render/window_backend.h"

#include "engine/core/log.h"

namespace engine {

WindowBackend::WindowBackend(const std::string& title, int windowWidth, int windowHeight, int frameWidth,
                             int frameHeight) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    LogError(std::string("Render: no display: ") + SDL_GetError());
    return;
  }
  // Set only after a successful start, so the destructor balances exactly one SDL_InitSubSystem.
  _videoStarted = true;
  _window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                                 windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!_window) {
    LogError(std::string("Render: cannot open the window: ") + SDL_GetError());
    return;
  }
  _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_PRESENTVSYNC));
  // Without vsync support, takes any renderer SDL can offer.
  if (!_renderer) _renderer.reset(SDL_CreateRenderer(_window.get(), -1, 0));
  if (!_renderer) {
    LogError(std::string("Render: cannot draw to the window: ") + SDL_GetError());
    return;
  }
  _texture.reset(SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                   frameWidth, frameHeight));
  if (!_texture) {
    LogError(std::string("Render: cannot make the window texture: ") + SDL_GetError());
    return;
  }
  SDL_SetTextureScaleMode(_texture.get(), SDL_ScaleModeLinear);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(_renderer.get(), &info);
  Log(std::string("Render: window ") + std::to_string(windowWidth) + "x" + std::to_string(windowHeight) +
      " through " + (info.name ? info.name : "?"));
}

WindowBackend::~WindowBackend() {
  // Releases in reverse order of creation. Left to the member destructors, this would happen after
  // the video subsystem had been shut down below.
  _texture.reset();
  _renderer.reset();
  _window.reset();
  if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowBackend::Present(FrameTarget& frame) {
  if (!IsOpen() || !frame.Surface()) return;
  // Must come before the pixels are read, so that drawing still pending reaches the surface.
  frame.Flush();
  SDL_Surface* s = frame.Surface();
  SDL_UpdateTexture(_texture.get(), nullptr, s->pixels, s->pitch);
  int ow = 0, oh = 0;
  // Output size is in pixels, which on a high-DPI display differs from the window size in points.
  SDL_GetRendererOutputSize(_renderer.get(), &ow, &oh);
  // A 540x960 frame in a 1080x960 output keeps its scale and lands at x 270, leaving 270 pixels on
  // each side.
  Letterbox box(Vec2(float(frame.Width()), float(frame.Height())), Vec2(float(ow), float(oh)));
  Rect v = box.Viewport();
  SDL_Rect dst{int(std::lround(v.x)), int(std::lround(v.y)), int(std::lround(v.width)),
               int(std::lround(v.height))};
  SDL_SetRenderDrawColor(_renderer.get(), 0, 0, 0, 255);
  // Clears the whole output, since the copy below covers only the viewport; this is what paints
  // the bars.
  SDL_RenderClear(_renderer.get());
  SDL_RenderCopy(_renderer.get(), _texture.get(), nullptr, &dst);
  SDL_RenderPresent(_renderer.get());
}

Vec2 WindowBackend::WindowSize() const {
  int w = 0, h = 0;
  if (_window) SDL_GetWindowSize(_window.get(), &w, &h);
  return {float(w), float(h)};
}

uint32_t WindowBackend::WindowId() const { return _window ? SDL_GetWindowID(_window.get()) : 0; }

}  // namespace engine
