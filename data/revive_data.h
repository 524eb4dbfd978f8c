#pragma once
// The data record of the "Revive" screen, built by the lives service.
#include <functional>
#include <string>
#include <utility>

#include "framework/ui_types.h"

namespace tessary {

struct ReviveData : IUIData {
  std::string PreUI;  // screen to open when closed without a purchase; "" opens nothing
  std::function<void()>
      CompleteAction;  // run once a life was bought and spent; empty: start the current level

  ReviveData() = default;
  ReviveData(std::string preUI, std::function<void()> completeAction)
      : PreUI(std::move(preUI)), CompleteAction(std::move(completeAction)) {}
};

}  // namespace tessary
