#include "framework/i18n_installer.h"

#include "engine/di/container.h"
#include "framework/lan_system.h"

namespace tessary {

void I18NInstaller::InstallBindings(engine::Container& container) {
  container.Bind<LanSystem>().AsSingle();  // initialised and disposed by its type
}

}  // namespace tessary
