/*
 * Drives the marker circle of one answer word. A flag gates showing and hiding, so repeated calls
 * do nothing; the one kept tweener holds first the fade-in and then the pulse that its completion
 * starts, and hiding or disposing kills whichever is current.
 */
#include "ui/ingame/ui_widget_word_point.h"

#include "engine/gui/gtween.h"
#include "ui/ingame/create_widget.h"

namespace tessary {

std::shared_ptr<UI_WidgetWordPoint> UI_WidgetWordPoint::CreateInstance() {
  return CreateWidget<UI_WidgetWordPoint>("PkgGame", "WidgetWordPoint");
}

engine::GObject* UI_WidgetWordPoint::Circle() const { return m_ImgPoint ? m_ImgPoint->m_Circle : nullptr; }

void UI_WidgetWordPoint::ShowCircle() {
  if (_isCircleShow) return;
  _isCircleShow = true;
  auto* circle = Circle();
  if (!circle) return;
  circle->SetScale(1, 1);
  std::weak_ptr<engine::GObject> weak = ShareChild(m_ImgPoint);
  // An integer step from 0 to 1 (at the eased half), then the endless pulse.
  _tweener = engine::GTween::To(0.0f, 1.0f, 0.5f);
  _tweener->SetSnapping(true)->SetTarget(circle, engine::TweenPropType::Alpha);
  // The word may be destroyed or hidden before the half second ends, so the callback checks the
  // weak reference before it touches any member, then the flag, or a pulse would start on a hidden
  // circle.
  _tweener->OnComplete([this, weak] {
    if (weak.expired() || !_isCircleShow) return;
    _tweener = engine::GTween::To(1.0f, 0.3f, 1.0f);
    _tweener->SetRepeat(-1, true)->SetTarget(Circle(), engine::TweenPropType::Alpha);
  });
}

void UI_WidgetWordPoint::HideCircle() {
  if (!_isCircleShow) return;
  _isCircleShow = false;
  if (_tweener) _tweener->Kill(false);
  _tweener.reset();
  if (auto* circle = Circle()) {
    auto fade = engine::GTween::To(1.0f, 0.0f, 0.2f);
    fade->SetSnapping(true)->SetTarget(circle, engine::TweenPropType::Alpha);
  }
}

void UI_WidgetWordPoint::Dispose() {
  if (_tweener) _tweener->Kill(false);
  _tweener.reset();
  if (auto* circle = Circle()) engine::GTween::Kill(circle);
  PkgGame::UI_WidgetWordPoint::Dispose();
}

}  // namespace tessary
