#pragma once
// The scrolling of a component whose overflow is Scroll: a position within its content
// (the children's extent), moved by code or by dragging the pointer across the component.
// A drag that starts on a button inside cancels the button's click. Positions are in the
// component's units; 0 shows the content's top (left).
#include <memory>

#include "engine/core/math.h"
#include "engine/gui/event_listener.h"
#include "engine/gui/gui_types.h"

namespace engine {

class GComponent;
class GObject;
class GTweener;

class ScrollPane {
 public:
  // Pixels (global) the pointer must move before a press becomes a drag.
  static constexpr float kDragThreshold = 12;

  ScrollPane(GComponent& owner, ScrollType type);
  ~ScrollPane();

  ScrollType GetScrollType() const { return _type; }
  GComponent& Owner() const { return _owner; }
  float PosX() const { return _pos.x; }
  float PosY() const { return _pos.y; }
  Vec2 Pos() const { return _pos; }
  // Clamped to the scrollable range; ani glides there over 0.3 s.
  void SetPosX(float x, bool ani = false);
  void SetPosY(float y, bool ani = false);
  void SetPos(Vec2 pos, bool ani = false);
  // Position as a fraction of the scrollable range.
  float PercX() const;
  float PercY() const;
  void SetPercX(float p, bool ani = false);
  void SetPercY(float p, bool ani = false);
  void ScrollTop(bool ani = false) { SetPercY(0, ani); }
  void ScrollBottom(bool ani = false) { SetPercY(1, ani); }
  void ScrollLeft(bool ani = false) { SetPercX(0, ani); }
  void ScrollRight(bool ani = false) { SetPercX(1, ani); }
  // Scrolls so that a rectangle of the content (owner's child space) is in view; setFirst
  // puts it at the top (left) of the view.
  void ScrollToView(const Rect& rect, bool ani = false, bool setFirst = false);
  void ScrollToView(const GObject* child, bool ani = false, bool setFirst = false);
  bool IsChildInView(const GObject* child) const;

  Vec2 ViewSize() const;
  Vec2 ContentSize() const;
  // The largest position on each axis.
  Vec2 MaxPos() const;
  bool IsDragging() const { return _dragging; }

  // The position changed.
  EventListener onScroll;

  // [toolkit internals] the root's pointer feed (global points).
  void PointerDown(Vec2 global);
  // True once the press is a drag of this pane.
  bool PointerMove(Vec2 global);
  void PointerUp(Vec2 global);
  // Keeps the position in range after the content or view changed.
  void Clamp();

 private:
  void Apply(Vec2 pos);
  void KillGlide();

  GComponent& _owner;
  ScrollType _type;
  Vec2 _pos;
  bool _pressed = false;
  bool _dragging = false;
  Vec2 _pressGlobal;
  Vec2 _pressPos;
  Vec2 _lastLocal;
  Vec2 _dragLocal;  // where the drag began, in the owner's space
  Vec2 _velocity;  // units per second, from the last moves
  double _lastMoveTime = 0;
  std::shared_ptr<GTweener> _glide;
};

}  // namespace engine
