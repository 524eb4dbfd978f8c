/*
 * Collects the widget classes in one shared table, package binders first and the caller's
 * additions after, and hands it to the container before the controllers are bound.
 */
#include "ui/game_ui_installer.h"

#include <memory>

#include "engine/di/container.h"
#include "ui/global_ui_controller.h"
#include "ui/package_binders.h"
#include "ui/service_adapters.h"
#include "ui/ui_class_table.h"
#include "ui/ui_controller.h"
#include "ui/ui_sound.h"

namespace tessary {

GameUIInstaller::GameUIInstaller(std::function<void(UIClassTable&)> fillClasses)
    : _fillClasses(std::move(fillClasses)) {}

void GameUIInstaller::InstallBindings(engine::Container& container) {
  auto table = std::make_shared<UIClassTable>();
  AddPackageBinders(*table);
  // The function may be empty, as its default argument is; calling it then would throw.
  if (_fillClasses) _fillClasses(*table);
  container.BindInstance(std::move(table));
  container.Bind<UIController>().AsSingle();
  container.Bind<GlobalUIController>().AsSingle();
  container.Bind<UISound>().AsSingle();
  BindServiceAdapters(container);
}

}  // namespace tessary
