/*
 * Holds a scroll position within a component's content and moves it by code, by dragging or by a
 * fling. Requests go through SetPos, which either applies the position at once or starts a tween
 * that applies it step by step; a drag applies it directly. Every path ends in Apply, which alone
 * writes _pos, keeps it in range and reports changes. A gesture runs PointerDown, PointerMove,
 * PointerUp, and the release may hand over to a glide.
 */
#include "engine/gui/scroll_pane.h"

#include <algorithm>

#include "engine/core/frame_clock.h"
#include "engine/gui/gcomponent.h"
#include "engine/gui/glist.h"
#include "engine/gui/gtween.h"

namespace engine {

namespace {
constexpr float kGlideTime = 0.3f;
constexpr float kFlingTime = 0.25f;  // seconds of the release velocity a fling carries on
}  // namespace

ScrollPane::ScrollPane(GComponent& owner, ScrollType type) : _owner(owner), _type(type) {}

// The glide's update callback holds this pointer, so the tween must not outlive the pane.
ScrollPane::~ScrollPane() { KillGlide(); }

Vec2 ScrollPane::ViewSize() const { return _owner.Size(); }
Vec2 ScrollPane::ContentSize() const { return _owner.ContentSize(); }

// Content 800 high in a view 300 high gives 500; content smaller than the view gives 0, not a
// negative range. An axis the type does not scroll is pinned to 0, which makes the clamps
// elsewhere hold it still.
Vec2 ScrollPane::MaxPos() const {
  Vec2 room = ContentSize() - ViewSize();
  Vec2 max{std::max(0.0f, room.x), std::max(0.0f, room.y)};
  if (_type == ScrollType::Vertical) max.x = 0;
  if (_type == ScrollType::Horizontal) max.y = 0;
  return max;
}

void ScrollPane::Apply(Vec2 pos) {
  Vec2 max = MaxPos();
  pos.x = std::clamp(pos.x, 0.0f, max.x);
  pos.y = std::clamp(pos.y, 0.0f, max.y);
  // An unchanged position raises no event, so repeated calls at the end of the range stay quiet.
  if (pos == _pos) return;
  _pos = pos;
  // A list updates itself before the listeners run, so they see it already at the new position.
  if (auto* list = dynamic_cast<GList*>(&_owner)) list->OnScrolled();
  onScroll.Call(&_owner, "onScroll");
}

void ScrollPane::KillGlide() {
  if (_glide) _glide->Kill(false);
  _glide.reset();
}

void ScrollPane::SetPos(Vec2 pos, bool ani) {
  // An older glide would go on writing its own positions over the new one.
  KillGlide();
  Vec2 max = MaxPos();
  pos.x = std::clamp(pos.x, 0.0f, max.x);
  pos.y = std::clamp(pos.y, 0.0f, max.y);
  if (!ani || pos == _pos) {
    Apply(pos);
    return;
  }
  // The goal is already clamped, so the easing ends inside the range. Apply clamps each step again
  // because the content may shrink during the glide.
  _glide = GTween::To(_pos, pos, kGlideTime);
  _glide->SetEase(Ease::OutCubic)->SetTarget(&_owner)->OnUpdate([this](GTweener& t) { Apply(t.Value().AsVec2()); });
}

void ScrollPane::SetPosX(float x, bool ani) { SetPos({x, _pos.y}, ani); }
void ScrollPane::SetPosY(float y, bool ani) { SetPos({_pos.x, y}, ani); }

float ScrollPane::PercX() const {
  float max = MaxPos().x;
  // When there is nothing to scroll the fraction is 0, which avoids a division by zero.
  return max > 0 ? _pos.x / max : 0;
}
float ScrollPane::PercY() const {
  float max = MaxPos().y;
  return max > 0 ? _pos.y / max : 0;
}
void ScrollPane::SetPercX(float p, bool ani) { SetPosX(Clamp01(p) * MaxPos().x, ani); }
void ScrollPane::SetPercY(float p, bool ani) { SetPosY(Clamp01(p) * MaxPos().y, ani); }

// Without setFirst it moves as little as needed: at position 0 in a view 300 high, a rectangle
// from 350 to 400 scrolls to 100, and one already in view leaves the position alone.
void ScrollPane::ScrollToView(const Rect& rect, bool ani, bool setFirst) {
  Vec2 view = ViewSize();
  Vec2 pos = _pos;
  if (_type != ScrollType::Horizontal) {
    if (setFirst || rect.y < pos.y)
      pos.y = rect.y;
    else if (rect.yMax() > pos.y + view.y)
      pos.y = rect.yMax() - view.y;
  }
  if (_type != ScrollType::Vertical) {
    if (setFirst || rect.x < pos.x)
      pos.x = rect.x;
    else if (rect.xMax() > pos.x + view.x)
      pos.x = rect.xMax() - view.x;
  }
  SetPos(pos, ani);
}

void ScrollPane::ScrollToView(const GObject* child, bool ani, bool setFirst) {
  // The coordinates of another parent's child would be in a different space.
  if (!child || child->Parent() != &_owner) return;
  ScrollToView(Rect{child->X(), child->Y(), child->Width() * child->ScaleX(), child->Height() * child->ScaleY()}, ani,
               setFirst);
}

bool ScrollPane::IsChildInView(const GObject* child) const {
  if (!child) return false;
  Rect view{_pos.x, _pos.y, ViewSize().x, ViewSize().y};
  // At least one unit each way, so a child of zero size can still count as in view.
  Rect r{child->X(), child->Y(), std::max(1.0f, child->Width()), std::max(1.0f, child->Height())};
  return view.Overlaps(r);
}

void ScrollPane::Clamp() { Apply(_pos); }

void ScrollPane::PointerDown(Vec2 global) {
  // A press catches gliding content where it is.
  KillGlide();
  _pressed = true;
  _dragging = false;
  _pressGlobal = global;
  _lastLocal = _owner.GlobalToLocal(global);
  _dragLocal = _lastLocal;
  _pressPos = _pos;
  _velocity = {};
  _lastMoveTime = Time().UnscaledTime();
}

bool ScrollPane::PointerMove(Vec2 global) {
  if (!_pressed) return false;
  Vec2 local = _owner.GlobalToLocal(global);
  if (!_dragging) {
    // The threshold is measured in global units, while the drag below works in the owner's own
    // units. Only movement along the scrolled axis counts, unless both scroll.
    Vec2 moved = global - _pressGlobal;
    float along = _type == ScrollType::Vertical     ? std::fabs(moved.y)
                  : _type == ScrollType::Horizontal ? std::fabs(moved.x)
                                                    : moved.Length();
    if (along < kDragThreshold) return false;
    _dragging = true;  // the content follows the pointer from where it was pressed
  }
  // Measured from the press, not from the last move, so steps lost to clamping do not shift the
  // content against the pointer. Moving 20 units up gives -20 and a position 20 further down.
  Vec2 delta = local - _dragLocal;
  if (_type == ScrollType::Vertical) delta.x = 0;
  if (_type == ScrollType::Horizontal) delta.y = 0;
  double now = Time().UnscaledTime();
  float dt = static_cast<float>(now - _lastMoveTime);
  // Two moves at nearly the same time would divide by almost zero; the earlier velocity is kept
  // then.
  if (dt > 1e-4f) _velocity = (local - _lastLocal) / dt;
  _lastMoveTime = now;
  _lastLocal = local;
  Apply(_pressPos - delta);
  return true;
}

void ScrollPane::PointerUp(Vec2) {
  // Read before the flags are cleared below.
  bool fling = _dragging && _velocity.Length() > 200;
  _pressed = false;
  _dragging = false;
  if (!fling) return;
  Vec2 v = _velocity;
  if (_type == ScrollType::Vertical) v.x = 0;
  if (_type == ScrollType::Horizontal) v.y = 0;
  // The content moves against the pointer: a velocity of -400 scrolls 100 units further, limited
  // to the range by SetPos.
  SetPos(_pos - v * kFlingTime, true);
}

}  // namespace engine
