/*
 * Sets one property of an object from the selected page of a controller. CaptureDefault stores the
 * built value; Apply then looks up the current page, falls back to that default, and sets the
 * property at once or through a tween. A gear holds at most one tween, which the next Apply
 * replaces. CaptureDefault has to run before the first Apply, or the fallback would be a value
 * already changed.
 */
#include "engine/gui/gear.h"

#include <algorithm>

#include "engine/gui/controller.h"
#include "engine/gui/gobject.h"
#include "engine/gui/gtween.h"

namespace engine::detail {

Gear::~Gear() {
  // The look tween's callback holds a raw pointer to the object, so the tween must not outlive the
  // gear.
  if (_tweener) _tweener->Kill(false);
}

void Gear::SetLookFields(int page, bool alpha, bool rotation, bool grayed, bool touchable) {
  _lookMasks[page] = LookMask{alpha, rotation, grayed, touchable};
}

void Gear::CaptureDefault(const GObject& o) {
  switch (_kind) {
    case GearKind::Display: break;
    case GearKind::XY: _default.vec = o.XY(); break;
    case GearKind::Size: _default.vec = o.Size(); break;
    case GearKind::Look:
      _default.look = GearLook{o.Alpha(), o.Rotation(), o.Grayed(), o.Touchable()};
      break;
    case GearKind::Color: _default.color = o.GetColor(); break;
    case GearKind::Text: _default.text = o.Text(); break;
    case GearKind::Icon: _default.text = o.Icon(); break;
  }
}

void Gear::Apply(GObject& o) {
  if (!_controller) return;
  int page = _controller->SelectedIndex();
  if (_kind == GearKind::Display) {
    o.SetGearShown(std::find(_pages.begin(), _pages.end(), page) != _pages.end());
    return;
  }
  auto it = _values.find(page);
  const GearValue& v = it != _values.end() ? it->second : _default;
  // Stops the earlier tween so that two never write the same property; a new one starts from
  // wherever the object is now.
  if (_tweener) {
    _tweener->Kill(false);
    _tweener.reset();
  }
  // Off stage, as during a build, the value is set directly.
  bool tween = _tweenDuration > 0 && o.OnStage();
  switch (_kind) {
    case GearKind::XY:
      if (tween && v.vec != o.XY()) {
        _tweener = o.TweenMove(v.vec, _tweenDuration);
        _tweener->SetEase(_ease);
      } else {
        o.SetXY(v.vec);
      }
      break;
    case GearKind::Size:
      if (tween && v.vec != o.Size()) {
        _tweener = o.TweenResize(v.vec, _tweenDuration);
        _tweener->SetEase(_ease);
      } else {
        o.SetSize(v.vec);
      }
      break;
    case GearKind::Look: {
      // All fields count as given unless SetLookFields stored a mask for this page.
      LookMask mask;
      if (auto m = _lookMasks.find(page); m != _lookMasks.end() && it != _values.end()) mask = m->second;
      // Fields a page leaves out take the built value.
      GearLook look{mask.alpha ? v.look.alpha : _default.look.alpha,
                    mask.rotation ? v.look.rotation : _default.look.rotation,
                    mask.grayed ? v.look.grayed : _default.look.grayed,
                    mask.touchable ? v.look.touchable : _default.look.touchable};
      // Flags cannot be interpolated, so they switch at once, while alpha and rotation share one
      // tween as the x and y of a Vec2.
      o.SetGrayed(look.grayed);
      o.SetTouchable(look.touchable);
      if (tween && (look.alpha != o.Alpha() || look.rotation != o.Rotation())) {
        GTweenValue from(Vec2{o.Alpha(), o.Rotation()});
        GObject* target = &o;
        _tweener = GTween::To(from.AsVec2(), Vec2{look.alpha, look.rotation}, _tweenDuration);
        _tweener->SetEase(_ease)->SetTarget(target)->OnUpdate([target](GTweener& t) {
          target->SetAlpha(t.Value().x);
          target->SetRotation(t.Value().y);
        });
      } else {
        o.SetAlpha(look.alpha);
        o.SetRotation(look.rotation);
      }
      break;
    }
    case GearKind::Color: o.SetColor(v.color); break;
    case GearKind::Text: o.SetText(v.text); break;
    case GearKind::Icon: o.SetIcon(v.text); break;
    case GearKind::Display: break;
  }
}

}  // namespace engine::detail
