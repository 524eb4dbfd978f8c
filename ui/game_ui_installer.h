#pragma once
// The game scene's UI installer: binds the class table (the generated package binders,
// then what fillClasses adds: the screen classes of screens/), UIController,
// GlobalUIController and UISound (the UI's sounds), as singletons initialised in that order,
// then the adapters that answer the board's screen and top-bar ports and the widgets' service
// ports (ui/service_adapters.h).
//
//   container.Install<GameUIInstaller>(&AddScreenClasses);  // void AddScreenClasses(UIClassTable&)
#include <functional>

#include "engine/di/installer.h"

namespace tessary {

class UIClassTable;

class GameUIInstaller : public engine::Installer {
 public:
  explicit GameUIInstaller(std::function<void(UIClassTable&)> fillClasses = {});
  void InstallBindings(engine::Container& container) override;

 private:
  std::function<void(UIClassTable&)> _fillClasses;
};

}  // namespace tessary
