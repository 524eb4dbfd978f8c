#pragma once
// An image in screen space, drawn over every camera's picture (the launch logo): it fills
// the screen, or the part of it given by rect (0..1 from the bottom-left). Drawn in
// sorting order among screen images; its alpha is multiplied by the canvas groups above it.
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/renderer.h"
#include "engine/scene/sprite.h"

namespace engine {

enum class ImageFit {
  Stretch,  // fill the rect
  Contain,  // keep the sprite's aspect, fit inside (bars around)
  Cover,    // keep the sprite's aspect, cover the rect (edges cut)
};

class ScreenImage : public Renderer {
 public:
  ScreenImage() : Renderer(RendererKind::ScreenImage) {}

  std::optional<Sprite> sprite;  // none fills the rect with color
  Color color = Color::White();
  Rect rect{0, 0, 1, 1};
  ImageFit fit = ImageFit::Stretch;
};

}  // namespace engine

namespace engine {

class Node;
class World;

// A root node that covers the whole screen with an image (the launch logo): a ScreenImage
// at the given sorting order and a CanvasGroup whose alpha fades it.
Node* CreateFullScreenImage(World& world, std::string name, std::optional<Sprite> sprite, Color color,
                            int sortingOrder);

}  // namespace engine
