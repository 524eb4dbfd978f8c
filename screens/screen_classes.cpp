#include "screens/screen_classes.h"

#include "screens/checkout/ui_checkout.h"
#include "screens/game/ui_game.h"
#include "screens/qo_event/ui_qo_event.h"
#include "screens/qo_tixian/ui_qo_tixian.h"
#include "screens/revive/ui_revive.h"
#include "ui/ui_controller.h"

namespace tessary {

void AddScreenClasses(UIClassTable& table) {
  // One line per screen, in the router's order, as each screen is written:
  //   table.SetScreen<UIMain>(std::string(UIController::UI_MAIN));
  table.SetScreen<UIGame>("Game");
  table.SetScreen<UIRevive>("Revive");
  table.SetScreen<UIQoTixian>(std::string(UIController::UI_TIXIAN));
  table.SetScreen<UIQoEvent>(std::string(UIController::UI_QOEVENT));
  table.SetScreen<UICheckout>(std::string(UIController::UI_CHECKOUT));
}

}  // namespace tessary
