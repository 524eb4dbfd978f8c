#pragma once
// A drawn shape (rectangle, rounded rectangle, circle: the placeholder look of panels and
// buttons), or a host for a scene node: the node's subtree (sprites, texts, particles) is
// drawn inside the UI at the graph's place, one world unit to pixelsPerUnit of the
// graph's space, world y up turned to the UI's y down. An empty graph takes no touches.
#include "engine/gui/gobject.h"
#include "engine/scene/node_handle.h"

namespace engine {

class GGraph : public GObject {
 public:
  ObjectType Type() const override { return ObjectType::Graph; }

  GraphShape Shape() const { return _shape; }
  void DrawRect(float width, float height, Color fill);
  void DrawRoundRect(float width, float height, float radius, Color fill);
  void DrawEllipse(float width, float height, Color fill);
  void Clear() { _shape = GraphShape::Empty; }
  Color GetColor() const override { return _fill; }
  void SetColor(Color color) override { _fill = color; }
  float CornerRadius() const { return _radius; }

  // Hosts a scene node (replacing one hosted before); the node stays the world's.
  void SetNativeObject(NodeHandle node, float pixelsPerUnit = 1);
  NodeHandle NativeObject() const { return _node; }

  GObject* HitTest(Vec2 local) override;
  void Setup(const nlohmann::json& desc, const detail::BuildScope& scope) override;
  void Draw(detail::DrawContext& ctx) override;

 private:
  GraphShape _shape = GraphShape::Empty;
  Color _fill = Color::White();
  float _radius = 0;
  NodeHandle _node;
  float _pixelsPerUnit = 1;
};

}  // namespace engine
