#pragma once
// The shop's data record.
#include <string>
#include <utility>

#include "framework/ui_types.h"

namespace tessary {

struct UIShopData : IUIData {
  std::string PreUI;  // the screen the shop opens again when it is left; "" for the home layout

  UIShopData() = default;
  explicit UIShopData(std::string preUI) : PreUI(std::move(preUI)) {}
};

}  // namespace tessary
