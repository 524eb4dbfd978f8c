#pragma once
// Conversions between the spaces the game's UI and scene meet in:
//   world   the scene's units, seen through a camera (the game camera shows the board,
//           the UI camera draws the UI toolkit's stage);
//   screen  display pixels, origin bottom-left, y up;
//   global  the UI toolkit's pixels, origin top-left, y down (global y = screen height - y);
//   root    the UI root's own space in design units (screens are full-screen at its (0, 0),
//           so a screen's space is root space);
//   object  one UI object's space, origin at its top-left corner.
// The root is the current UI toolkit context's (engine::GRoot::inst()). The cameras belong
// to the game scene (its camera service), so the world conversions take the camera.
// Vectors are single precision; results in root space carry z 0.
#include "engine/core/math.h"

namespace engine {
class Camera;
class GObject;
}  // namespace engine

namespace tessary {

struct FGUIPosUtil {
  // The root-space point (x, y, 0) of a world point that the game camera shows.
  static engine::Vec3 WorldToFGUIPos(engine::Vec3 worldPos, const engine::Camera& gameCamera);
  // The same through the given camera.
  static engine::Vec3 WorldToFGUILogicPos(const engine::Camera& camera, engine::Vec3 worldPos);
  // The root-space point of the object's top-left corner (all scales, pivots and positions
  // on the way taken in); with isobjCenter plus half the object's own, unscaled size.
  static engine::Vec2 LocalToLogicPos(const engine::GObject* uiLocalPos, bool isobjCenter);
  // LogicGloablPosToWorld(LocalToLogicPos(obj, isobjCenter)) through the UI camera.
  static engine::Vec3 LocalToWorldPos(const engine::GObject* uiLocalPos, bool isobjCenter,
                                      const engine::Camera& uiCamera);
  // The world point (depth 0) that the UI camera shows at a root-space point.
  static engine::Vec3 LogicGloablPosToWorld(engine::Vec2 globalLogicPos, const engine::Camera& uiCamera);
  // The object's position in the space of the screen that holds it, as (x, y, 0): the sum
  // of the positions (pivot-corrected) of the object and its parents below the screen;
  // scale and rotation are not taken in. With isCenter plus half the object's size. An
  // object without a parent gives its global position (plus the half size).
  static engine::Vec3 FGUIGetGlobalPosByChildObj(const engine::GObject* obj, bool isCenter);
  // As LogicGloablPosToWorld through the game camera; z has no effect.
  static engine::Vec3 FGUIPosToWorld(engine::Vec2 globalLogicPos, float z, const engine::Camera& gameCamera);
  // Global pixels of a point given relative to obj: offset plus the positions of obj and
  // its parents up to (not including) the screen, scaled from root space to global.
  static engine::Vec2 FGUIToWorldPos(const engine::GObject* obj, engine::Vec2 offset);
};

}  // namespace tessary
