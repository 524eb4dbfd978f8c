/*
 * Fills the start-up container with the objects the scene supplies, one shared PersistSystem and
 * the bindings of three further installers. A scene object that is absent is left unbound and the
 * rest is still installed. ProjectManager later resolves the PersistSystem and the logo image
 * bound here.
 */
#include "framework/project_installer.h"

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/node.h"
#include "engine/scene/screen_image.h"
#include "framework/asset_bundle_system_installer.h"
#include "framework/i18n_installer.h"
#include "framework/persist_system.h"
#include "framework/project_manager.h"
#include "framework/ui_installer.h"

namespace tessary {

void ProjectInstaller::InstallBindings(engine::Container& container) {
  LogUtil::Level = Level;

  if (auto* projectManager = GetNode().GetComponent<ProjectManager>()) {
    container.BindInstance(*projectManager);
  } else {
    engine::LogError("no ProjectManager on the installer's object; the game scene will not load",
                     GetNode().Name());
  }
  container.Bind<PersistSystem>().AsSingle();
  // An unset canvas is skipped without a log line, unlike the logo image below.
  if (LogoCanvas) container.BindInstance(*LogoCanvas).WithId(kLogoCanvasId);
  if (LogoBackGround) {
    container.BindInstance(*LogoBackGround);
  } else {
    engine::LogError("no launch logo image is set", GetNode().Name());
  }

  container.Install<AssetBundleSystemInstaller>();
  container.Install<UIInstaller>();
  container.Install<I18NInstaller>();
}

}  // namespace tessary
