#pragma once
// The rewarded video of the revive dialog: a port bound over the ad service. Unbound, no video is
// ready (the video button is disabled).
#include <string>

namespace tessary {

class IReviveAds {
 public:
  virtual ~IReviveAds() = default;
  virtual bool IsRewardADReady() const = 0;
  // The outcome arrives as RewardADSignal with this placement.
  virtual void ShowRewardedVideo(const std::string& placeId) = 0;
};

}  // namespace tessary
