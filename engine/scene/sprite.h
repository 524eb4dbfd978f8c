#pragma once
// A picture to draw: a texture (by asset path), the part of it to show and how many of its
// pixels make one world unit. A value; the render side loads the texture by path.
#include <string>

#include "engine/core/math.h"

namespace engine {

struct Sprite {
  std::string name;     // compared by game code ("is this the answer image"); the texture path when unset
  std::string texture;  // asset path, e.g. "Assets/AssetBundle/Texture/t1_block.png"
  // Part of the texture in texture pixels, origin top-left; width or height 0 = the whole texture.
  Rect rect;
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};  // 0..1 of the drawn size, from the bottom-left

  bool HasRect() const { return rect.width > 0 && rect.height > 0; }
  const std::string& Name() const { return name.empty() ? texture : name; }
  bool operator==(const Sprite&) const = default;
};

}  // namespace engine
