#include "framework/ui_installer.h"

#include "engine/di/container.h"
#include "framework/ui_system.h"

namespace tessary {

void UIInstaller::InstallBindings(engine::Container& container) {
  container.Bind<UISystem>().AsSingle();  // initialised and disposed by its type
}

}  // namespace tessary
