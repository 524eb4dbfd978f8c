#pragma once
// Draws the world: every camera in depth order (viewport, clear colour, its draw list,
// then its blur), and the screen images over them. Also draws a list of items through any
// world-to-frame transform, which the Canvas uses to show a scene node inside the UI.
#include <vector>

#include "engine/render/letterbox.h"
#include "engine/render/painter.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/affine2d.h"
#include "engine/scene/draw_list.h"

namespace engine {

class Camera;
class World;

// Which cameras a DrawCameras call draws: all, or those drawn before / after the UI toolkit.
enum class CameraPass { All, UnderUi, OverUi };

class SceneDrawer {
 public:
  SceneDrawer(Painter& painter, TextureCache& textures);

  // The frame's size is the world's screen size; cameras draw in order of depth.
  void DrawCameras(const World& world, CameraPass pass = CameraPass::All);
  // Screen images (the launch logo), over everything drawn before.
  void DrawScreenImages(const World& world);
  // Items in their list order through a world-to-frame-pixel transform (y down).
  void DrawItems(const std::vector<DrawItem>& items, const Affine2D& worldToFrame);
  void DrawItem(const engine::DrawItem& item, const Affine2D& worldToFrame);

  // World to frame pixels (origin top-left, y down) for a camera.
  Affine2D CameraToFrame(const Camera& camera) const;
  // A camera's viewport in frame pixels.
  Rect CameraRect(const Camera& camera) const;

 private:
  void DrawSprite(const engine::DrawItem& item, const Affine2D& m);
  void DrawText(const engine::DrawItem& item, const Affine2D& m);
  void DrawParticles(const engine::DrawItem& item, const Affine2D& m);
  void DrawScreenImage(const engine::DrawItem& item);
  Vec2Int FrameSize() const;

  Painter& _painter;
  TextureCache& _textures;
};

}  // namespace engine
