#pragma once
// The data record of the "Rule" screen: the screen it reopens when it closes.
#include <string>
#include <utility>

#include "framework/ui_types.h"

namespace tessary {

struct RuleData : IUIData {
  std::string PreUI;

  RuleData() = default;
  explicit RuleData(std::string preUI) : PreUI(std::move(preUI)) {}
};

}  // namespace tessary
