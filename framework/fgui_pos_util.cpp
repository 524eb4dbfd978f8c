/*
 * Converts points between world, root, global and object space with the current UI root. There are
 * two ways to place an object: LocalToLogicPos lets the engine transform its corner, which takes
 * scale in, while FGUIGetGlobalPosByChildObj and FGUIToWorldPos add up positions along the
 * parents, which leaves scale out. The world conversions go through the root and the camera they
 * are given. A null object is logged and handled without being dereferenced.
 */
#include "framework/fgui_pos_util.h"

#include "engine/core/log.h"
#include "engine/gui/gcomponent.h"
#include "engine/gui/groot.h"
#include "engine/scene/camera.h"

namespace tessary {

namespace {

// The object's position in its parent, moved back to its top-left corner when the pivot
// is its anchor.
engine::Vec2 TopLeftInParent(const engine::GObject& obj) {
  // With size 40 x 60, pivot (0.5, 0.5) and position (30, 50), the corner is (30 - 20, 50 - 30) =
  // (10, 20).
  engine::Vec2 p = obj.XY();
  if (obj.PivotAsAnchor()) {
    p.x -= obj.Width() * obj.Pivot().x;
    p.y -= obj.Height() * obj.Pivot().y;
  }
  return p;
}

engine::Vec2 HalfSize(const engine::GObject& obj) { return {obj.Width() / 2, obj.Height() / 2}; }

// True means the object is null and the error is logged, so the caller must return early.
bool Missing(const engine::GObject* obj, const char* what) {
  if (obj) return false;
  engine::LogError(std::string("FGUIPosUtil.") + what + ": no UI object; (0, 0) is used", "FGUIPosUtil");
  return true;
}

}  // namespace

engine::Vec3 FGUIPosUtil::WorldToFGUIPos(engine::Vec3 worldPos, const engine::Camera& gameCamera) {
  return WorldToFGUILogicPos(gameCamera, worldPos);
}

engine::Vec3 FGUIPosUtil::WorldToFGUILogicPos(const engine::Camera& camera, engine::Vec3 worldPos) {
  engine::Vec2 r = engine::GRoot::inst()->WorldToRoot(worldPos, camera);
  return {r.x, r.y, 0};
}

engine::Vec2 FGUIPosUtil::LocalToLogicPos(const engine::GObject* uiLocalPos, bool isobjCenter) {
  if (Missing(uiLocalPos, "LocalToLogicPos")) return {};
  engine::Vec2 p = uiLocalPos->TransformPoint({0, 0}, nullptr);
  // Added after the transform, so the half size is not scaled by the object or its parents.
  if (isobjCenter) p = p + HalfSize(*uiLocalPos);
  return p;
}

engine::Vec3 FGUIPosUtil::LocalToWorldPos(const engine::GObject* uiLocalPos, bool isobjCenter,
                                          const engine::Camera& uiCamera) {
  return LogicGloablPosToWorld(LocalToLogicPos(uiLocalPos, isobjCenter), uiCamera);
}

engine::Vec3 FGUIPosUtil::LogicGloablPosToWorld(engine::Vec2 globalLogicPos, const engine::Camera& uiCamera) {
  return engine::GRoot::inst()->RootToWorld(globalLogicPos, uiCamera);
}

engine::Vec3 FGUIPosUtil::FGUIGetGlobalPosByChildObj(const engine::GObject* obj, bool isCenter) {
  if (Missing(obj, "FGUIGetGlobalPosByChildObj")) return {};
  engine::Vec2 p = isCenter ? HalfSize(*obj) : engine::Vec2{};
  // With no parent there is no screen to measure from.
  if (!obj->Parent()) {
    p = p + obj->LocalToGlobal({0, 0});
    return {p.x, p.y, 0};
  }
  const engine::GObject* root = engine::GRoot::inst();
  // Up to the screen (the object whose parent is the root); neither it nor the root counts.
  for (const engine::GObject* at = obj; at->Parent() && at->Parent() != root; at = at->Parent())
    p = p + TopLeftInParent(*at);
  return {p.x, p.y, 0};
}

engine::Vec3 FGUIPosUtil::FGUIPosToWorld(engine::Vec2 globalLogicPos, float z, const engine::Camera& gameCamera) {
  (void)z;
  return LogicGloablPosToWorld(globalLogicPos, gameCamera);
}

engine::Vec2 FGUIPosUtil::FGUIToWorldPos(const engine::GObject* obj, engine::Vec2 offset) {
  engine::GRoot* root = engine::GRoot::inst();
  // Without an object the offset is taken as a root-space point and still scaled to global pixels.
  if (Missing(obj, "FGUIToWorldPos")) return root->RootToGlobal(offset);
  engine::Vec2 sum = offset;
  for (const engine::GObject* at = obj; at; at = at->Parent()) {
    sum = sum + TopLeftInParent(*at);
    const engine::GComponent* parent = at->Parent();
    // Stops once the parent is the screen, whose position must not count. In a tree that is not
    // attached to the root, the topmost object plays the screen's part.
    if (!parent || !parent->Parent() || parent->Parent() == root) break;
  }
  return root->RootToGlobal(sum);
}

}  // namespace tessary
