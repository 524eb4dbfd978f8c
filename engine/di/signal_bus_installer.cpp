/*
 * AsSingle makes resolves share one bus; NonLazy builds it without waiting for one.
 */
#include "engine/di/signal_bus_installer.h"

#include "engine/di/container.h"
#include "engine/di/signal_bus.h"

namespace engine {

void SignalBusInstaller::InstallBindings(Container& container) { container.Bind<SignalBus>().AsSingle().NonLazy(); }

}  // namespace engine
