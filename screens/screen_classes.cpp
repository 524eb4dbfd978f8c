#include "screens/screen_classes.h"

#include "screens/daily/ui_daily.h"
#include "screens/game/ui_game.h"
#include "screens/revive/ui_revive.h"
#include "screens/theme/ui_theme.h"
#include "screens/words/ui_words.h"

namespace tessary {

void AddScreenClasses(UIClassTable& table) {
  // One line per screen, in the router's order, as each screen is written:
  //   table.SetScreen<UIMain>(std::string(UIController::UI_MAIN));
  table.SetScreen<UIGame>("Game");
  table.SetScreen<UIWords>("Words");
  table.SetScreen<UITheme>("Theme");
  table.SetScreen<UIDaily>("Daily");
  table.SetScreen<UIRevive>("Revive");
}

}  // namespace tessary
