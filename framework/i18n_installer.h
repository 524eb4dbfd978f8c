#pragma once
// Binds the localisation stub LanSystem: itself, initialise, dispose.
#include "engine/di/installer.h"

namespace tessary {

class I18NInstaller : public engine::Installer {
 public:
  void InstallBindings(engine::Container& container) override;
};

}  // namespace tessary
