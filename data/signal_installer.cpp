/*
 * Binds the signal bus, then declares on it each type listed in the SignalCatalogue tuple, so a
 * signal added there needs no change here.
 */
#include "data/signal_installer.h"

#include <tuple>
#include <utility>

#include "data/signals.h"
#include "engine/di/container.h"
#include "engine/di/signal_bus.h"
#include "engine/di/signal_bus_installer.h"

namespace tessary {

namespace {

// The comma fold runs left to right, which keeps the declarations in catalogue order.
template <std::size_t... I>
void DeclareAll(engine::SignalBus& bus, std::index_sequence<I...>) {
  (bus.DeclareSignal<std::tuple_element_t<I, SignalCatalogue>>(), ...);
}

}  // namespace

void SignalInstaller::DeclareSignals(engine::SignalBus& bus) {
  DeclareAll(bus, std::make_index_sequence<std::tuple_size_v<SignalCatalogue>>());
}

void SignalInstaller::InstallBindings(engine::Container& container) {
  engine::SignalBusInstaller().InstallBindings(container);
  // Resolvable only after the bus installer above has run.
  engine::SignalBus* bus = container.Resolve<engine::SignalBus>();
  if (!bus) return;  // already logged by the container
  DeclareSignals(*bus);
}

}  // namespace tessary
