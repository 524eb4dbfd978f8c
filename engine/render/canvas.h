#pragma once
// Drawing in design pixels (1080 x 1920, origin top-left, y down) for the UI toolkit and
// overlays: the Painter's calls, mapped onto the frame through the design letterbox.
// Clips nest: PushClip intersects with the clip in force, PopClip restores it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/letterbox.h"
#include "engine/render/painter.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/affine2d.h"

namespace engine {

class Node;
class SceneDrawer;

class Canvas {
 public:
  // scene may be null (then DrawSceneNode draws nothing).
  Canvas(Painter& painter, TextureCache& textures, Letterbox designToFrame, SceneDrawer* scene = nullptr);

  // Design pixels to frame pixels (and back).
  const Letterbox& DesignToFrame() const { return _map; }
  float Scale() const { return _map.Scale(); }
  Vec2 DesignSize() const { return _map.ContentSize(); }

  // A texture by asset path (see TextureCache::Get).
  Texture LoadTexture(const std::string& path) { return _textures.Get(path); }

  void FillRect(const Rect& r, Color color);
  void FillRoundedRect(const Rect& r, float radius, Color color);
  void FillCircle(Vec2 center, float radius, Color color);
  // src in texture pixels (nothing: all of it), dst in design pixels.
  void DrawTexture(const Texture& texture, const std::optional<Rect>& src, const Rect& dst,
                   const QuadStyle& style = {});
  // See Painter::DrawText; sizes in design pixels.
  void DrawText(std::string_view text, const TextStyle& style, Vec2 anchor, float scale = 1,
                float rotation = 0);
  // The text's box in design pixels.
  Vec2 MeasureText(std::string_view text, const TextStyle& style);

  // Draws the scene renderers of a subtree (sprites, texts, particles), whatever their
  // layers, through a world-to-design-pixel transform (y down): a scene node shown in the UI.
  void DrawSceneNode(const Node& root, const Affine2D& worldToDesign);

  void PushClip(const Rect& r);
  void PopClip();

 private:
  Rect ToFrame(const Rect& r) const { return _map.ContentToOuter(r); }
  void ApplyClip();

  Painter& _painter;
  TextureCache& _textures;
  Letterbox _map;
  SceneDrawer* _scene;
  std::vector<Rect> _clips;  // in design pixels, each already intersected with the one below
};

}  // namespace engine
