#pragma once
// The SDK's ad facade as the ad service sees it: readiness, showing by entry name, the
// banner, and one listener of each kind. Listeners are called on the frame loop, never from
// inside a Show call. Setting a listener replaces the previous one; null clears it.
#include <string>

namespace tessary {

class RewardedVideoListener {
 public:
  virtual ~RewardedVideoListener() = default;
  virtual void onRewardedVideoAdPlayStart(const std::string& adEntry) = 0;
  virtual void onRewardedVideoAdPlayFail(const std::string& adEntry, const std::string& code,
                                         const std::string& message) = 0;
  virtual void onRewardedVideoAdPlayClosed(const std::string& adEntry, bool isReward) = 0;
  virtual void onRewardedVideoAdPlayClicked(const std::string& adEntry) = 0;
};

class InterstitialAdListener {
 public:
  virtual ~InterstitialAdListener() = default;
  virtual void onInterstitialAdShow(const std::string& adEntry) = 0;
  virtual void onInterstitialAdClose(const std::string& adEntry) = 0;
  virtual void onInterstitialAdClick(const std::string& adEntry) = 0;
};

class BannerAdListener {
 public:
  virtual ~BannerAdListener() = default;
  virtual void onAdImpress(const std::string& unitId) = 0;
  virtual void onAdClick(const std::string& unitId) = 0;
};

enum class BannerPlace { TOP = 0, BOTTOM = 1 };

class AdFacade {
 public:
  virtual ~AdFacade() = default;
  virtual bool HasReward() = 0;
  virtual bool HasInterstitial() = 0;
  // Plays the loaded video tagged with the entry; the outcome comes to the listener.
  virtual void ShowReward(const std::string& adEntry) = 0;
  virtual void ShowInterstitial(const std::string& adEntry) = 0;
  virtual void ShowBanner(BannerPlace place) = 0;
  virtual void HideBanner() = 0;
  virtual void SetRewardedVideoListener(RewardedVideoListener* listener) = 0;
  virtual void SetInterstitialListener(InterstitialAdListener* listener) = 0;
  virtual void SetBannerListener(BannerAdListener* listener) = 0;
};

}  // namespace tessary
