#include "framework/asset_bundle_system_installer.h"

#include "engine/di/container.h"
#include "framework/asset_bundle_system.h"

namespace tessary {

void AssetBundleSystemInstaller::InstallBindings(engine::Container& container) {
  container.Bind<AssetBundleSystem>().AsSingle();  // initialised, ticked and disposed by its type
}

}  // namespace tessary
