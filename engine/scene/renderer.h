#pragma once
// The base of components the draw list collects: sprite renderers, text meshes, particle
// systems and screen images. Draw order within a camera: sorting layer rank, then sorting
// order, then depth (larger z first: farther from a camera that looks along +z), then
// creation order.
#include <string>

#include "engine/scene/component.h"

namespace engine {

enum class RendererKind { Sprite, Text, Particles, ScreenImage };

class Renderer : public Component {
 public:
  explicit Renderer(RendererKind kind) : _kind(kind) {}
  RendererKind Kind() const { return _kind; }

  std::string sortingLayer = "Default";
  int sortingOrder = 0;

 private:
  RendererKind _kind;
};

}  // namespace engine
