#pragma once
// Binds the container's signal bus (one SignalBus singleton, made at start). Run it before
// any installer that declares signals.
#include "engine/di/installer.h"

namespace engine {

class SignalBusInstaller : public Installer {
 public:
  void InstallBindings(Container& container) override;
};

}  // namespace engine
