#pragma once
// The cash-reward module's daily reward as the gift box asks for it: a port bound over the
// cash bridge. Unbound, the module is closed (a cash gift grants nothing here and the box
// closes at once).
#include "engine/routine/task.h"

namespace tessary {

class IGiftCashReward {
 public:
  virtual ~IGiftCashReward() = default;
  virtual bool HasQo() const = 0;
  // Shows the module's "DAILY_REWARD" collect event; completes once a collect result exists.
  virtual engine::Task<> DailyReward() = 0;
};

}  // namespace tessary
