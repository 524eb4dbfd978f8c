#include "screens/screen_classes.h"

#include "screens/game/ui_game.h"
#include "screens/gift/ui_gift.h"
#include "screens/revive/ui_revive.h"
#include "screens/shop/ui_shop.h"

namespace tessary {

void AddScreenClasses(UIClassTable& table) {
  // One line per screen, in the router's order, as each screen is written:
  //   table.SetScreen<UIMain>(std::string(UIController::UI_MAIN));
  table.SetScreen<UIGame>("Game");
  table.SetScreen<UIShop>("Shop");
  table.SetScreen<UIGift>("Gift");
  table.SetScreen<UIRevive>("Revive");
}

}  // namespace tessary
