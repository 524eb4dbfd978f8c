#pragma once
// The rules of the cash-reward feature ("Rule"): the package's own text in a panel; closing
// it (button or back key) reopens the screen named by its RuleData. It closes once: a tap
// during the exit animation does nothing.
#include <memory>
#include <string>

#include "engine/di/signal_bus.h"
#include "framework/ui_types.h"
#include "ui/PkgCommon/UI_Rule.h"

namespace tessary {

class UIRule : public PkgCommon::UI_Rule, public ILayout {
 public:
  void Inject(engine::Container& container);
  void OnCreate(const std::shared_ptr<IUIData>& data) override;
  void OnShow(const std::shared_ptr<IUIData>& data) override;
  void OnLanguage() override {}
  void OnHide(const std::shared_ptr<IUIData>&) override {}
  void OnClose(const std::shared_ptr<IUIData>&) override {}
  void OnBackClick() override { OnCloseClick(); }

  void OnCloseClick();
  const std::string& PreUI() const { return _preUI; }
  bool IsClosing() const { return _closing; }

 private:
  engine::SignalBus* _signalBus = nullptr;
  std::string _preUI;
  bool _closing = false;
};

}  // namespace tessary
