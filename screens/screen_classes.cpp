#include "screens/screen_classes.h"

#include "screens/game/ui_game.h"
#include "screens/loading/ui_loading.h"
#include "screens/main/ui_main_screen.h"
#include "screens/revive/ui_revive.h"
#include "screens/setting/ui_setting.h"

namespace tessary {

void AddScreenClasses(UIClassTable& table) {
  // One line per screen, in the router's order, as each screen is written:
  //   table.SetScreen<UIMain>(std::string(UIController::UI_MAIN));
  table.SetScreen<UILoading>("Loading");
  table.SetScreen<UIMain>("Main");
  table.SetScreen<UIGame>("Game");
  table.SetScreen<UISetting>("Setting");
  table.SetScreen<UIRevive>("Revive");
}

}  // namespace tessary
