#pragma once
// The data record of the "QoEvent" screen: the module's offer, its operations handle and the
// event that offered it. Built by the cash-reward bridge.
#include <string>
#include <utility>

#include "cashreward/qo_pop_manager.h"
#include "framework/ui_types.h"

namespace tessary {

class QoCallbackManager;

struct QoEventData : IUIData {
  CanShowResult Result;
  tessary::QoCallbackManager* QoCallbackManager = nullptr;  // the module's; valid while it lives
  std::string EventName;

  QoEventData() = default;
  QoEventData(CanShowResult result, tessary::QoCallbackManager* callbacks, std::string eventName)
      : Result(std::move(result)), QoCallbackManager(callbacks), EventName(std::move(eventName)) {}
};

}  // namespace tessary
