#pragma once
// For the in-level widgets' tests: the game's built UI packages with every binder and the
// in-level widget classes registered, a root at the 1080 x 1920 design size, a container
// with the signal bus, and a record of the board locks and slot targets fired.
#include <memory>
#include <vector>

#include "data/signal_installer.h"
#include "data/signals.h"
#include "engine/di/container.h"
#include "engine/di/signal_bus.h"
#include "engine/gui/gui_test_support.h"
#include "engine/tween/tween.h"
#include "ui/ingame/ingame_widgets.h"
#include "ui/views/all_package_binders.h"
#include "ui/views/built_ui_packages.h"

namespace tessary::ingame_test {

struct InGameScene {
  InGameScene() {
    views_test::BindAllPackages();
    RegisterInGameWidgets();
    engine::GRoot& root = packages.Gui().Root();
    root.SetStageSize({1080, 1920});
    root.SetContentScaleFactor(1080, 1920);
    container.Install<SignalInstaller>();
    container.Start();
    bus = container.Resolve<engine::SignalBus>();
    locks = bus->SubscribeScoped<GameLockSignal>([this](GameLockSignal& s) { lockSignals.push_back(s.Touchable); });
    targets = bus->SubscribeScoped<UITargetSignal>([this](UITargetSignal& s) { targetSignals.push_back(s); });
  }
  ~InGameScene() {
    locks.Reset();
    targets.Reset();
    packages.Gui().Root().RemoveChildren(0, -1, true);  // widgets unsubscribe while the bus lives
    engine::UITweens().KillAll();
    container.Dispose();
  }
  static void Step(float seconds) { engine::gui_test::Step(seconds); }

  views_test::BuiltUiPackages packages;
  engine::Container container;
  engine::SignalBus* bus = nullptr;
  engine::ScopedSignalToken locks, targets;
  std::vector<bool> lockSignals;
  std::vector<UITargetSignal> targetSignals;
};

}  // namespace tessary::ingame_test
