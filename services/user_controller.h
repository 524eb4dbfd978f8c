#pragma once
// The stub of a social-account login: it only reports the login state to analytics and
// writes log lines; it changes nothing.
//
// A singleton of the game scene. Inject reads GlobalDataController and the port
// IServiceTrace (service_ports.h).
#include "engine/di/lifecycle.h"

namespace engine {
class Container;
}

namespace tessary {

class GlobalDataController;
class IServiceTrace;

class UserController : public engine::IInitializable, public engine::IDisposable {
 public:
  void Inject(engine::Container& container);
  void Initialize() override {}
  void Dispose() override {}

  // At the home screen's first showing.
  void AutoLogin();
  void OnInitComplete();

 private:
  GlobalDataController* _globalDataController = nullptr;
  IServiceTrace* _trace = nullptr;
};

}  // namespace tessary
