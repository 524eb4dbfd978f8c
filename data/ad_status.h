#pragma once
// Progress of a rewarded video, carried by RewardADSignal.
#include <cstdint>

namespace tessary {

enum class ADStatus : int32_t { OPEN = 0, SHOW = 1, CLICK = 2, REWARD = 3, CLOSE = 4 };

}  // namespace tessary
