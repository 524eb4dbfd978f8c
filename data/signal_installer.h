#pragma once
// The game scene's first installer: binds the signal bus and declares every signal of the
// catalogue on it, in catalogue order. Nothing may subscribe or fire before it ran.
#include "engine/di/installer.h"

namespace engine {
class SignalBus;
}

namespace tessary {

class SignalInstaller : public engine::Installer {
 public:
  void InstallBindings(engine::Container& container) override;

  // Declares the catalogue (SignalCatalogue in data/signals.h) on a bus.
  static void DeclareSignals(engine::SignalBus& bus);
};

}  // namespace tessary
