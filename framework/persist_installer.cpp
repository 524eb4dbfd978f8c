/*
 * Registers one shared storage service and one of each database service, with conditions that keep
 * the database services from being injected into other classes.
 */
#include "framework/persist_installer.h"

#include "engine/di/container.h"
#include "framework/persist_system.h"

namespace tessary {

void PersistInstaller::InstallBindings(engine::Container& container) {
  container.Bind<PersistSystem>().AsSingle();  // initialised and disposed by its type
  container.Bind<ReadOnlyService>().AsSingle().WhenInjectedInto<PersistSystem>();
  container.Bind<WriteableService>().AsSingle().WhenInjectedInto<PersistSystem>();
}

}  // namespace tessary
