#pragma once
// The tutorial screen: registered, opened by nothing. It sits at the tutorial order and
// listens to tutorial steps without acting on them; the top overlay draws the tutorials.
#include <memory>

#include "engine/di/signal_bus.h"
#include "framework/ui_types.h"
#include "ui/PkgCommon/UI_TutorialPanel.h"

namespace engine {
class Container;
}

namespace tessary {

class UITutorial : public PkgCommon::UI_TutorialPanel, public ILayout {
 public:
  void Inject(engine::Container& container);
  void OnCreate(const std::shared_ptr<IUIData>& data) override;
  void OnShow(const std::shared_ptr<IUIData>&) override {}
  void OnLanguage() override {}
  void OnHide(const std::shared_ptr<IUIData>&) override {}
  void OnClose(const std::shared_ptr<IUIData>& data) override;
  void OnBackClick() override {}

  bool IsListening() const { return _tutorialToken.IsValid(); }

 private:
  engine::SignalBus* _signalBus = nullptr;
  engine::ScopedSignalToken _tutorialToken;
};

}  // namespace tessary
