#pragma once
// Draws a sprite on its node: a quad of DrawnSize() world units (before the node's scale),
// placed by the sprite's pivot at the node's origin, tinted by color (alpha multiplied by
// the canvas groups above it), mirrored by flipX/flipY.
#include <optional>

#include "engine/core/math.h"
#include "engine/scene/renderer.h"
#include "engine/scene/sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() : Renderer(RendererKind::Sprite) {}

  std::optional<Sprite> sprite;  // none draws nothing
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  // Drawn size in world units; when unset, the sprite's pixel size ÷ pixels per unit.
  std::optional<Vec2> size;

  // World units before the node's scale: `size`, else the sprite rect (or the whole
  // texture, through the world's texture size resolver) ÷ pixels per unit; zero without a sprite.
  Vec2 DrawnSize() const;
  // The quad in the node's local space (bottom-left corner, size).
  Rect LocalRect() const;
  // The drawn width and height in world units, with the node's world scale.
  Vec2 WorldSize() const;
};

}  // namespace engine
