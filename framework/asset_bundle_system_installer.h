#pragma once
// Binds AssetBundleSystem: itself, initialise, per-frame tick, dispose.
#include "engine/di/installer.h"

namespace tessary {

class AssetBundleSystemInstaller : public engine::Installer {
 public:
  void InstallBindings(engine::Container& container) override;
};

}  // namespace tessary
