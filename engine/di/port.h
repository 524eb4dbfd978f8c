#pragma once
// Ports: an interface that a lower layer declares in its own folder and a higher layer binds
// in its installer, so the lower one can ask the higher one without including it. The
// consumer resolves each port once, in its Inject (or Initialize), and keeps the pointer;
// when nothing is bound it logs one line saying what it does instead and gives its safe
// answer at every call. See the port rules in container.h for when a port is found.
//
//   void LevelDataController::Inject(Container& c) {
//     ...  // its own state first
//     _board = ResolvePort<IBoardWordCheck>(c, kLog, "the board is never taken as stuck");
//   }
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/type_id.h"

namespace engine {

// The port bound to T, or null after one warning "<T> is not bound; <whenUnbound>" in the
// consumer's log context.
template <class T>
T* ResolvePort(Container& container, std::string_view consumer, std::string_view whenUnbound) {
  T* port = container.TryResolve<T>();
  if (!port) LogWarning(std::string(TypeName<T>()) + " is not bound; " + std::string(whenUnbound), consumer);
  return port;
}

}  // namespace engine
