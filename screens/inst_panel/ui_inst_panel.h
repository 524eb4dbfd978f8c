#pragma once
// The notice shown instead of a wake-up interstitial: a full-screen mask; the next tap
// anywhere asks the ad service for the interstitial (ADInstSignal) and takes the mask away.
#include <memory>

#include "engine/di/signal_bus.h"
#include "framework/ui_types.h"
#include "ui/PkgCommon/UI_InstTip.h"

namespace engine {
class Container;
}

namespace tessary {

class UIInstPanel : public PkgCommon::UI_InstTip, public ILayout {
 public:
  void Inject(engine::Container& container);
  void OnCreate(const std::shared_ptr<IUIData>& data) override;
  void OnShow(const std::shared_ptr<IUIData>& data) override;
  void OnLanguage() override {}
  void OnHide(const std::shared_ptr<IUIData>&) override {}
  void OnClose(const std::shared_ptr<IUIData>&) override {}
  void OnBackClick() override {}

  void OnMaskClick();

 private:
  engine::SignalBus* _signalBus = nullptr;
  bool _closing = false;
};

}  // namespace tessary
