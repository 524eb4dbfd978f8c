/*
 * Keeps a simple shape and, if set, a handle to a scene node, and draws the shape first with the
 * node's subtree over it. Touches are tested against the shape alone, so a graph that only hosts a
 * node takes none.
 */
#include "engine/gui/ggraph.h"

#include "engine/gui/gui_draw.h"
#include "engine/gui/package_build.h"
#include "engine/scene/node.h"

namespace engine {

void GGraph::DrawRect(float width, float height, Color fill) {
  SetSize(width, height);
  _shape = GraphShape::Rect;
  _fill = fill;
}

void GGraph::DrawRoundRect(float width, float height, float radius, Color fill) {
  SetSize(width, height);
  _shape = GraphShape::RoundRect;
  _radius = radius;
  _fill = fill;
}

void GGraph::DrawEllipse(float width, float height, Color fill) {
  SetSize(width, height);
  _shape = GraphShape::Circle;
  _fill = fill;
}

void GGraph::SetNativeObject(NodeHandle node, float pixelsPerUnit) {
  _node = node;
  // Zero or a negative scale would collapse or mirror the node, so 1 is used instead.
  _pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
}

GObject* GGraph::HitTest(Vec2 local) {
  if (_shape == GraphShape::Empty) return nullptr;
  if (!IsShown() || !IsTouchableInternal()) return nullptr;
  if (_shape == GraphShape::Circle) {
    Vec2 c{_size.x * 0.5f, _size.y * 0.5f};
    float r = std::min(_size.x, _size.y) * 0.5f;
    return (local - c).SqrLength() <= r * r ? this : nullptr;
  }
  return Rect(0, 0, _size.x, _size.y).Contains(local) ? this : nullptr;
}

void GGraph::Setup(const nlohmann::json& desc, const detail::BuildScope& scope) {
  std::string shape = detail::JsonString(desc, "shape", "empty", &scope);
  _shape = shape == "rect"        ? GraphShape::Rect
           : shape == "roundRect" ? GraphShape::RoundRect
           : shape == "circle"    ? GraphShape::Circle
                                  : GraphShape::Empty;
  if (shape != "rect" && shape != "roundRect" && shape != "circle" && shape != "empty")
    scope.Warn("unknown shape " + shape);
  _fill = detail::JsonColor(desc, "fillColor", Color::White(), &scope);
  // A negative radius is raised to 0.
  _radius = std::max(0.0f, detail::JsonFloat(desc, "radius", 0, &scope));
}

void GGraph::Draw(detail::DrawContext& ctx) {
  detail::FillShape(ctx, _shape, {0, 0, _size.x, _size.y}, _radius, _fill);
  // The handle is resolved on every draw; if it gives no node, or an inactive one, only the shape
  // appears.
  Node* node = _node.Get();
  if (!node || !node->ActiveInHierarchy()) return;
  // World units to the graph's space (y down), then on to the canvas.
  Affine2D worldToLocal;
  // With 50 pixels per unit, world point (2, 1) lands at (100, -50): right of the graph's origin
  // and above it.
  worldToLocal.a = _pixelsPerUnit;
  worldToLocal.d = -_pixelsPerUnit;
  ctx.canvas.DrawSceneNode(*node, ctx.toCanvas * worldToLocal);
}

}  // namespace engine
