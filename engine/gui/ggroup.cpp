/*
 * Moves a group's members together and derives the group's rectangle from them. Members are not
 * stored but found by scanning the parent's children, so a group without a parent has none.
 */
#include "engine/gui/ggroup.h"

#include <algorithm>

#include "engine/gui/gcomponent.h"

namespace engine {

std::vector<GObject*> GGroup::Members() const {
  std::vector<GObject*> out;
  if (!_parent) return out;
  for (const auto& c : _parent->Children())
    if (c->Group() == this) out.push_back(c.get());
  return out;
}

void GGroup::SetXY(Vec2 xy) {
  Vec2 delta = xy - _xy;
  if (delta.x == 0 && delta.y == 0) return;
  // Keeps UpdateBounds from running while members are only partly moved, should their moves call
  // it.
  _updating = true;
  for (GObject* m : Members()) m->SetXY(m->XY() + delta);
  _updating = false;
  GObject::SetXY(xy);
  UpdateBounds();
}

void GGroup::UpdateBounds() {
  if (_updating) return;
  _updating = true;
  // Members spanning x 10 to 30 and 50 to 80 give x 10 and width 70. With no visible member the
  // old rectangle stays.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  bool any = false;
  for (GObject* m : Members()) {
    if (!m->Visible()) continue;
    Vec2 topLeft = m->PivotAsAnchor() ? m->XY() - Vec2{m->Pivot().x * m->Width(), m->Pivot().y * m->Height()} : m->XY();
    x0 = std::min(x0, topLeft.x);
    y0 = std::min(y0, topLeft.y);
    x1 = std::max(x1, topLeft.x + m->Width() * m->ScaleX());
    y1 = std::max(y1, topLeft.y + m->Height() * m->ScaleY());
    any = true;
  }
  if (any) {
    _xy = {x0, y0};  // the members are where they are: no moving them here
    _size = {x1 - x0, y1 - y0};
  }
  _updating = false;
}

void GGroup::Dispose() {
  if (IsDisposed()) return;
  for (GObject* m : Members()) m->SetGroup(nullptr);
  GObject::Dispose();
}

}  // namespace engine
