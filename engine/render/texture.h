#pragma once
// A texture the frame renderer can draw, with its size in texture pixels. The object that
// made it (a cache) owns the SDL texture; a Texture is only a view of it.
#include <SDL.h>

namespace engine {

struct Texture {
  SDL_Texture* handle = nullptr;
  int width = 0;
  int height = 0;
  explicit operator bool() const { return handle != nullptr; }
};

}  // namespace engine
