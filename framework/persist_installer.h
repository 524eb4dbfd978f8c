#pragma once
// Binds PersistSystem (itself, initialise, dispose) with its two database services offered
// to it alone. The start-up context does not use it: there PersistSystem makes its services
// itself (ProjectInstaller).
#include "engine/di/installer.h"

namespace tessary {

class PersistInstaller : public engine::Installer {
 public:
  void InstallBindings(engine::Container& container) override;
};

}  // namespace tessary
