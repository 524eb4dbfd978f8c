#pragma once
// The cash overview: the balance, the first cash-out target, two buttons to the checkout
// (enabled once the balance reaches the target) and the rules. The balance is read when the
// screen is created; a collect while it is open shows the next time it opens.
//
// [SECTION] Rules
//  - Without a target (no rules yet, or rules without one) nothing can be cashed out: both
//    buttons stay disabled and the tip shows no amount.
//  - One way out, taken once: the first button that leaves disables the others.
//
// Inject reads the signal bus and QoController (not bound: balance 0, no target).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/di/signal_bus.h"
#include "framework/ui_types.h"
#include "ui/PkgCommon/UI_QoTixian.h"

namespace engine {
class Container;
}  // namespace engine

namespace tessary {

class QoController;

// Declared for the overview; nothing builds it (the screen reads the rules from the bridge).
struct TixianData : IUIData {};

class UIQoTixian : public PkgCommon::UI_QoTixian, public ILayout {
 public:
  void Inject(engine::Container& container);
  void OnCreate(const std::shared_ptr<IUIData>& data) override;
  void OnShow(const std::shared_ptr<IUIData>& data) override;
  void OnLanguage() override {}
  void OnHide(const std::shared_ptr<IUIData>&) override {}
  void OnClose(const std::shared_ptr<IUIData>&) override { _closed = true; }
  void OnBackClick() override { CloseThis(); }

  void OnPaypalClick();
  void OnAmazonClick();
  void OnHelpClick();
  void OnCloseClick() { CloseThis(); }

  int32_t CurrentCash() const { return _currentCash; }
  bool IsLeaving() const { return _leaving; }

 private:
  void CloseThis();
  // The exit scale on Content, then this screen's close and `then`; false when already leaving.
  bool Leave(std::function<void()> then);

  engine::SignalBus* _signalBus = nullptr;
  QoController* _qoController = nullptr;
  std::optional<int32_t> _target;  // the first target's cents, taken at create
  int32_t _currentCash = 0;
  bool _leaving = false;
  bool _closed = false;
};

}  // namespace tessary
