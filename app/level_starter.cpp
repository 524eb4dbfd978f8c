/*
 * Initialize notes the current unscaled time and subscribes to tutorial signals; the first Tick
 * that reaches the noted time fires the start of the current level, once. The signal bus is
 * optional: without it nothing is subscribed or fired.
 */
#include "app/level_starter.h"

#include "data/signals.h"
#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "ui/ui_class_table.h"

namespace tessary {

namespace {
constexpr const char* kUser = "LevelStarter";
}

bool LevelStarter::Needed(engine::Container& container) {
  // A container without a class table counts the same as one whose table lacks the screen.
  auto* table = container.TryResolve<UIClassTable>();
  return !table || !table->FindScreen("Main");
}

void LevelStarter::Bind(engine::Container& container) {
  container.Bind<LevelStarter>().AsSingle();
}

void LevelStarter::Inject(engine::Container& container) { _signalBus = container.TryResolve<engine::SignalBus>(); }

void LevelStarter::Initialize() {
  _startAt = engine::Time().UnscaledTime();
  if (!_signalBus) return;
  _tutorialToken = _signalBus->Subscribe<TutorialSignal>([this](TutorialSignal& e) {
    if (e.TutorialType != TutorialType::GainBounds) return;
    engine::Log("no tutorial overlay: the bonus-word step is taken as seen, the board unlocked", kUser);
    _signalBus->Fire(GameLockSignal(true));
  });
}

void LevelStarter::Tick() {
  if (_startAt < 0 || engine::Time().UnscaledTime() < _startAt) return;
  // Cleared before Start fires, so a Tick re-entered from a signal handler cannot start the level
  // twice.
  _startAt = -1;
  Start();
}

void LevelStarter::Dispose() {
  // Initialize subscribes only with a bus, so there is no token to return here.
  if (!_signalBus) return;
  _signalBus->TryUnsubscribe(_tutorialToken);
}

void LevelStarter::Start() {
  if (!_signalBus) return;
  engine::Log("no home screen: the current level starts by itself", kUser);
  GameStartSignal start;
  start.Level = GameStartSignal::kCurrentLevel;
  start.Type = GameType::Common;
  _signalBus->Fire(start);
}

}  // namespace tessary
