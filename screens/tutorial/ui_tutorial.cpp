/*
 * Holds a scoped TutorialSignal subscription with an empty handler from OnCreate to OnClose;
 * Inject has to run first, since without a bus the screen opens but subscribes to nothing.
 */
#include "screens/tutorial/ui_tutorial.h"

#include "data/signals.h"
#include "engine/di/container.h"
#include "ui/ui_controller.h"

namespace tessary {

void UITutorial::Inject(engine::Container& container) {
  _signalBus = container.TryResolve<engine::SignalBus>();
}

void UITutorial::OnCreate(const std::shared_ptr<IUIData>&) {
  SetSortingOrder(UIController::ORDER_TUTORIAL);
  if (_signalBus) _tutorialToken = _signalBus->SubscribeScoped<TutorialSignal>([](TutorialSignal&) {});
}

void UITutorial::OnClose(const std::shared_ptr<IUIData>&) { _tutorialToken.Reset(); }

}  // namespace tessary
