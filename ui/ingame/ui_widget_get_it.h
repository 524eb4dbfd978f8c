#pragma once
// The tip bubble with a got-it button that points at a prop button. While shown it holds a
// board lock, released by the press and by Hide.
#include <functional>
#include <string>

#include "framework/ui_types.h"
#include "ui/PkgGame/UI_WidgetGetIt.h"
#include "ui/board_lock.h"

namespace tessary {

class UI_WidgetGetIt : public PkgGame::UI_WidgetGetIt, public IUIElementEx {
 public:
  void Inject(engine::Container& container) override;
  void Initialize() override {}
  void OnConstruct() override;

  void Show(engine::GObject* btn, const std::string& msg, std::function<void()> onClose);
  void Hide();
  void OnCloseHandler();
  bool HoldsLock() const { return _lock.IsHeld(); }

 private:
  BoardLock _lock;
  std::function<void()> _onClose;
};

}  // namespace tessary
