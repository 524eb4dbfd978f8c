#pragma once
// What the in-level screen asks of the ad and tutorial services: ports the game scene binds
// over them (screens/screen_service_adapters.h).
// Unbound, each gives its safe answer (one log line at Inject):
// no interstitial (the level-end step ends at once) and no tutorial.
#include <cstdint>
#include <functional>

#include "data/game_type.h"

namespace tessary {

class IGameScreenAds {
 public:
  virtual ~IGameScreenAds() = default;
  // The interstitial step of a level end (type 1); callback runs when it is over.
  virtual void ShowInterstitial(int32_t type, std::function<void()> callback) = 0;
};

class IGameScreenTutorial {
 public:
  virtual ~IGameScreenTutorial() = default;
  virtual bool HasTutorial(int32_t level, GameType type) const = 0;
};

}  // namespace tessary
