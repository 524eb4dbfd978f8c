#pragma once
// Binds the screen manager UISystem into the start-up context: itself, initialise, dispose.
#include "engine/di/installer.h"

namespace tessary {

class UIInstaller : public engine::Installer {
 public:
  void InstallBindings(engine::Container& container) override;
};

}  // namespace tessary
