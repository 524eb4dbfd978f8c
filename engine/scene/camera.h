#pragma once
// An orthographic camera looking along +z from its node's position. It shows
// orthographicSize world units above and below its centre; the width follows the aspect
// of its viewport on the screen. Screen points are pixels with the origin at the
// bottom-left corner and y up; a screen point's z is the distance from the camera along
// its view axis.
//
// Cameras draw in order of depth (lower first); each draws the renderers of the layers in
// its culling mask (see draw_list.h).
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/affine2d.h"
#include "engine/scene/component.h"
#include "engine/scene/layer_table.h"

namespace engine {

enum class CameraClear {
  SolidColor,  // fill the viewport with clearColor first
  Nothing,     // draw over what earlier cameras drew
};

// Settings of the blur pass drawn over the camera's image (the background camera's
// effect): radius and factor of the blur, and the downscale of its work image.
struct CameraBlurSettings {
  float radius = 150;
  float factor = 200;
  int fastFilter = 2;
};

class Camera : public Component {
 public:
  float orthographicSize = 5;  // half the view height, world units
  float depth = 0;
  CameraClear clear = CameraClear::SolidColor;
  Color clearColor{0.19f, 0.3f, 0.47f, 1};
  // Part of the screen, 0..1 from the bottom-left.
  Rect viewport{0, 0, 1, 1};
  LayerMask cullingMask = kAllLayers;
  // Drawn after the UI toolkit's root (over every screen) instead of before it.
  bool drawOverUi = false;
  // Blur the camera's image after drawing it.
  bool blur = false;
  CameraBlurSettings blurSettings;

  // Sets the culling mask from layer names (unknown names are logged and left out).
  void SetCullingMask(const std::vector<std::string>& layerNames);
  bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

  // The viewport in screen pixels for a screen size.
  Rect PixelRect(Vec2Int screenSize) const;
  float Aspect(Vec2Int screenSize) const;
  // The world rectangle the camera shows (before its rotation).
  Rect WorldRect(Vec2Int screenSize) const;

  Vec3 ScreenToWorldPoint(Vec3 screen, Vec2Int screenSize) const;
  Vec3 WorldToScreenPoint(Vec3 world, Vec2Int screenSize) const;
  // The same for the world's screen size.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // World to screen pixels (x, y; z passes through as the distance from the camera).
  Affine2D WorldToScreen(Vec2Int screenSize) const;
};

}  // namespace engine
