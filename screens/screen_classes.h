#pragma once
// The screens' installer: sets the class of each screen key in the router's class table,
// one line per screen. The game scene hands it to the UI installer:
//
//   container.Install<GameUIInstaller>(&AddScreenClasses);
#include "ui/ui_class_table.h"

namespace tessary {

void AddScreenClasses(UIClassTable& table);

}  // namespace tessary
