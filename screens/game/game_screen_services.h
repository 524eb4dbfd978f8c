#pragma once
// What the in-level screen asks of the ad and tutorial services: ports the game scene binds
// over them (screens/screen_service_adapters.h).
// Unbound, each gives its safe answer (one log line at Inject):
// no interstitial (the level-end step ends at once) and no tutorial.
#include <cstdint>
#include <functional>

#include "data/game_type.h"
#include "engine/core/math.h"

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
  // The first step of a prop's tutorial (profile numbering: 1 shuffle, 2 lightning, 3 spyglass).
  virtual void PropTutorialStep1(int32_t prop, engine::Vec2 tipPosition, engine::Vec2 buttonPosition) = 0;
};

}  // namespace tessary
