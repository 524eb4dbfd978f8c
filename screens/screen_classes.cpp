#include "screens/screen_classes.h"

#include "screens/game/ui_game.h"
#include "screens/level/ui_level.h"
#include "screens/revive/ui_revive.h"
#include "screens/rule/ui_rule.h"

namespace tessary {

void AddScreenClasses(UIClassTable& table) {
  // One line per screen, in the router's order, as each screen is written:
  //   table.SetScreen<UIMain>(std::string(UIController::UI_MAIN));
  table.SetScreen<UIGame>("Game");
  table.SetScreen<UILevel>("Level");
  table.SetScreen<UIRule>("Rule");
  table.SetScreen<UIRevive>("Revive");
}

}  // namespace tessary
