/*
 * Drives the loading bar with a routine that sets one step, waits a frame and, after the last
 * step, fires the signals that replace this screen. OnShow starts the routine and OnClose stops
 * it, so an early close fires nothing. The routine runs on the game manager or, without one, on a
 * host the screen makes for itself.
 */
#include "screens/loading/ui_loading.h"

#include "board/game_manager.h"
#include "data/signals.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/signal_bus.h"
#include "engine/gui/gprogress_bar.h"
#include "engine/routine/frame_waits.h"
#include "engine/routine/routine.h"
#include "ui/PkgCommon/UI_ProgBar.h"
#include "ui/ui_controller.h"

namespace tessary {

namespace {
constexpr const char* kUser = "UILoading";
}

void UILoading::Inject(engine::Container& container) {
  _signalBus = container.TryResolve<engine::SignalBus>();
  _gameManager = container.TryResolve<GameManager>();
}

// Creates the fallback host on first use and then returns the same one, so the handle stays valid
// for stopping.
engine::RoutineHost& UILoading::Host() {
  if (_gameManager) return *_gameManager;
  if (!_ownHost) {
    engine::LogWarning("no game manager: the loading routine runs on the screen itself", kUser);
    _ownHost = std::make_unique<engine::RoutineHost>();
  }
  return *_ownHost;
}

void UILoading::OnCreate(const std::shared_ptr<IUIData>&) { SetSortingOrder(UIController::ORDER_Loading); }

void UILoading::OnShow(const std::shared_ptr<IUIData>&) {
  engine::RoutineHost& host = Host();
  // A second show restarts the count instead of running two routines on one bar.
  host.StopRoutine(_loadingEnumerator);
  _loadingEnumerator = host.StartRoutine(Loading());
}

void UILoading::OnClose(const std::shared_ptr<IUIData>&) { Host().StopRoutine(_loadingEnumerator); }

bool UILoading::IsLoading() const {
  // Reads the pointers directly, because Host() would create a host just to answer.
  const engine::RoutineHost* host = _gameManager ? _gameManager : _ownHost.get();
  return host && host->IsRunning(_loadingEnumerator);
}

engine::Routine UILoading::Loading() {
  engine::GProgressBar* bar = m_Prog_loading;
  if (!bar) engine::LogWarning("Loading has no Prog_loading; the frames are counted without a bar", kUser);
  if (bar) {
    bar->SetMax(kSteps);
    bar->SetValue(0);
  }
  for (int step = 0; step < kSteps; ++step) {
    if (bar) bar->SetValue(step + 1);
    co_await engine::NextFrame();
  }
  // The router opens each screen at once, so the overlay is made before the home screen,
  // and this screen is closed (and disposed) last.
  engine::SignalBus* bus = _signalBus;
  // Without a bus the full bar stays up.
  if (!bus) co_return;
  bus->Fire(UISignal(std::string(UIController::UI_TOP), EState::EShow));
  bus->Fire(UISignal(std::string(UIController::UI_MAIN), EState::EShow));
  bus->Fire(UISignal(std::string(UIController::UI_LOADING), EState::EClose));
}

}  // namespace tessary
