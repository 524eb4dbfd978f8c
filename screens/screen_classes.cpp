/*
 * Fills the router's class table, pairing each screen key with the C++ class that is created for
 * it. A key has to match one the router registers, or its class is not used; the keys are plain
 * strings, so the compiler does not catch a misspelt one.
 */
#include "screens/screen_classes.h"

#include "screens/checkout/ui_checkout.h"
#include "screens/daily/ui_daily.h"
#include "screens/game/ui_game.h"
#include "screens/gift/ui_gift.h"
#include "screens/inst_panel/ui_inst_panel.h"
#include "screens/inst_tip/ui_inst_tip.h"
#include "screens/level/ui_level.h"
#include "screens/loading/ui_loading.h"
#include "screens/main/ui_main_screen.h"
#include "screens/qo_event/ui_qo_event.h"
#include "screens/qo_tixian/ui_qo_tixian.h"
#include "screens/revive/ui_revive.h"
#include "screens/rule/ui_rule.h"
#include "screens/setting/ui_setting.h"
#include "screens/shop/ui_shop.h"
#include "screens/theme/ui_theme.h"
#include "screens/top_panel/ui_top_panel.h"
#include "screens/tutorial/ui_tutorial.h"
#include "screens/words/ui_words.h"
#include "ui/ui_controller.h"

namespace tessary {

void AddScreenClasses(UIClassTable& table) {
  // One line per screen, in the router's order, as each screen is written:
  //   table.SetScreen<UIMain>(std::string(UIController::UI_MAIN));
  table.SetScreen<UILoading>("Loading");
  table.SetScreen<UIMain>("Main");
  table.SetScreen<UIGame>("Game");
  table.SetScreen<UITopPanel>("TopPanel");
  table.SetScreen<UITutorial>("TutorialPanel");
  // The names cross here: key InstTip takes UIInstPanel, while key InstTipPanel takes UIInstTip.
  // Pair by key, not by the likeness of the names.
  table.SetScreen<UIInstPanel>("InstTip");
  table.SetScreen<UIInstTip>("InstTipPanel");
  table.SetScreen<UILevel>("Level");
  table.SetScreen<UIRule>("Rule");
  table.SetScreen<UIWords>("Words");
  table.SetScreen<UITheme>("Theme");
  table.SetScreen<UIDaily>("Daily");
  table.SetScreen<UIShop>("Shop");
  table.SetScreen<UIGift>("Gift");
  table.SetScreen<UISetting>("Setting");
  table.SetScreen<UIRevive>("Revive");
  // From here the keys come from the router's own constants, so they follow a change there; the
  // literals above have to be changed by hand.
  table.SetScreen<UIQoTixian>(std::string(UIController::UI_TIXIAN));
  table.SetScreen<UIQoEvent>(std::string(UIController::UI_QOEVENT));
  table.SetScreen<UICheckout>(std::string(UIController::UI_CHECKOUT));
}

}  // namespace tessary
