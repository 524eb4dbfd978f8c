/*
 * Raises the notice to the tutorial sorting order and turns the first tap on its mask into two
 * signals, the interstitial request and then the close of the screen itself.
 */
#include "screens/inst_panel/ui_inst_panel.h"

#include "data/signals.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "ui/PkgCommon/UI_MaskComp.h"
#include "ui/ui_controller.h"

namespace tessary {

namespace {
constexpr const char* kUser = "UIInstPanel";
}

void UIInstPanel::Inject(engine::Container& container) {
  _signalBus = container.TryResolve<engine::SignalBus>();
}

void UIInstPanel::OnCreate(const std::shared_ptr<IUIData>&) {
  SetSortingOrder(UIController::ORDER_TUTORIAL);
  if (!m_Mask) {
    engine::LogWarning("InstTip has no Mask; the notice cannot be tapped away", kUser);
    return;
  }
  m_Mask->onClick.Add([this] { OnMaskClick(); });
}

void UIInstPanel::OnShow(const std::shared_ptr<IUIData>&) { engine::Log("------> UIInstPanel Show", kUser); }

// The close disposes this object inside the call, so nothing of it is touched after.
void UIInstPanel::OnMaskClick() {
  if (_closing || !_signalBus) return;
  // Set before either signal goes out, so a tap arriving while they are handled cannot ask for a
  // second interstitial.
  _closing = true;
  engine::SignalBus* bus = _signalBus;
  bus->Fire(ADInstSignal{true});
  bus->Fire(UISignal(std::string(UIController::UI_INSTTIP), EState::EClose));
}

}  // namespace tessary
