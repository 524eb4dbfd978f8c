/*
 * Derives a sprite's drawn size, then its local quad and world size from that.
 */
#include "engine/scene/sprite_renderer.h"

#include <cmath>

#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace engine {

Vec2 SpriteRenderer::DrawnSize() const {
  if (size) return *size;
  if (!sprite) return {};
  // A zero or negative value falls back to 100, which avoids dividing by zero.
  const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.0f;
  if (sprite->HasRect()) return {sprite->rect.width / ppu, sprite->rect.height / ppu};
  if (auto pixels = GetWorld().TextureSize(sprite->texture)) return {float(pixels->x) / ppu, float(pixels->y) / ppu};
  return {};
}

Rect SpriteRenderer::LocalRect() const {
  const Vec2 drawn = DrawnSize();
  const Vec2 pivot = sprite ? sprite->pivot : Vec2{0.5f, 0.5f};
  // A 2 by 1 sprite with a centred pivot gives {-1, -0.5, 2, 1}.
  return {-pivot.x * drawn.x, -pivot.y * drawn.y, drawn.x, drawn.y};
}

Vec2 SpriteRenderer::WorldSize() const {
  const Vec2 drawn = DrawnSize();
  const Vec3 scale = GetNode().LossyScale();
  // A mirrored node has a negative scale, but a size must not be negative.
  return {drawn.x * std::fabs(scale.x), drawn.y * std::fabs(scale.y)};
}

}  // namespace engine
