#pragma once
// A group of siblings: no picture of its own. Hiding, fading or untouching the group does
// the same to its members; moving it moves them; its rectangle is the union of its shown
// members (kept up to date as they change).
#include <vector>

#include "engine/gui/gobject.h"

namespace engine {

class GGroup : public GObject {
 public:
  ObjectType Type() const override { return ObjectType::Group; }

  // Moves every member by the change.
  void SetXY(Vec2 xy) override;
  // The members (siblings naming this group), in child order.
  std::vector<GObject*> Members() const;
  // Recomputes the rectangle from the members.
  void UpdateBounds();

  GObject* HitTest(Vec2) override { return nullptr; }
  void Dispose() override;

 private:
  bool _updating = false;
};

}  // namespace engine
