#include "ui/package_binders.h"

#include "ui/ui_class_table.h"

namespace tessary {

void AddPackageBinders(UIClassTable& table) {
  // One line per package once its views are generated from the game's packages, e.g.
  //   table.SetBinder("PkgMain", &PkgMain::PkgMainBinder::BindAll);
  (void)table;
}

}  // namespace tessary
