#pragma once
// What the ad service keeps for the whole run, across scene loads: bound in the start-up
// context. Without a binding each ad service keeps its own (logged).
#include <cstdint>

namespace tessary {

struct AdRunState {
  // Kind of the interstitial last let through the gate: 0 "wake_up", 1 "level_pass".
  int32_t instType = 0;
  // Seconds of interstitial cool-down after a shown interstitial; an accepted exchange
  // sets it to the exchange's ad-free length for the rest of the run.
  int32_t instADStamp = 120;
};

}  // namespace tessary
