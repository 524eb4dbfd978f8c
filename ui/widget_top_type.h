#pragma once
// The layout a screen asks of the top bar (GlobalUIController::ShowPanelTopWidget).
#include <cstdint>

namespace tessary {

enum class EWidgetTopType : int32_t {
  EMain = 0,           // settings, level chooser, shop
  EGame = 1,           // return, level chooser, shop
  EShopAndReturn = 2,  // return, shop
  EReturn = 3,         // return
  EShop = 4,           // shop
  ENone = 5,           // nothing
};

}  // namespace tessary
