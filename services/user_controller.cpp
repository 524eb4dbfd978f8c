/*
 * Sends login state 1 to the trace port when GlobalDataController reports no Facebook login;
 * Inject must run first, because with either pointer null AutoLogin does nothing.
 */
#include "services/user_controller.h"

#include "data/global_data_controller.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/port.h"
#include "services/service_ports.h"

namespace tessary {

namespace {
constexpr const char* kLog = "UserController";
}

void UserController::Inject(engine::Container& container) {
  _globalDataController = container.Resolve<GlobalDataController>();
  _trace = engine::ResolvePort<IServiceTrace>(container, kLog, "the login state is not reported");
}

void UserController::AutoLogin() {
  if (_globalDataController && !_globalDataController->FacebookLogin() && _trace) _trace->T03(1);
}

void UserController::OnInitComplete() { engine::Log("[Facebook] OnInitComplete", kLog); }

}  // namespace tessary
