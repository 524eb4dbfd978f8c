#pragma once
// A texture the frame renderer can draw, with its size in texture pixels. The object that
// made it (a cache) owns the image; a Texture is only a view of it.
namespace engine {

struct Image;

struct Texture {
  const Image* image = nullptr;
  int width = 0;
  int height = 0;
  explicit operator bool() const { return image != nullptr; }
};

}  // namespace engine
