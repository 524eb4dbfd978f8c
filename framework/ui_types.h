#pragma once
// The screen contract's shared types: the command a UISignal carries, the marker of a
// screen's data record, the operations every screen offers and the mark of a widget that
// the screen manager injects and initialises.
#include <cstdint>
#include <memory>

#include "engine/di/lifecycle.h"

namespace engine {
class Container;
}

namespace tessary {

// What to do with a screen.
enum class EState : int32_t { EShow = 0, EHide = 1, EClose = 2 };

// Marks a screen's data record (screens receive it as shared_ptr<IUIData>, or null).
class IUIData {
 public:
  virtual ~IUIData() = default;
};

// Every screen class implements it (and derives from the view of its package item). The
// screen manager calls, per object: OnCreate once after creation and injection; at every
// open OnShow then OnLanguage; OnHide at every hide and at close before OnClose; OnClose
// right before the object is disposed. The router calls OnBackClick on the current screen.
class ILayout {
 public:
  virtual ~ILayout() = default;
  virtual void OnCreate(const std::shared_ptr<IUIData>& data) = 0;
  virtual void OnShow(const std::shared_ptr<IUIData>& data) = 0;
  virtual void OnLanguage() = 0;
  virtual void OnHide(const std::shared_ptr<IUIData>& data) = 0;
  virtual void OnClose(const std::shared_ptr<IUIData>& data) = 0;
  virtual void OnBackClick() = 0;
};

// A widget inside a screen's tree: when the tree is built (UISystem::GetChildsInject) the
// container calls its Inject and then its Initialize. Inject is virtual so that a widget
// found while walking a tree can be injected through this interface; override it to take
// dependencies (the container calls nothing else).
class IUIElementEx : public engine::IInitializable {
 public:
  virtual void Inject(engine::Container&) {}
};

}  // namespace tessary
