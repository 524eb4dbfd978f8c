#pragma once
// The ad facade over the platform's ad network: keeps a rewarded video and an interstitial
// loading (at start, after each one is used, and again whenever readiness is asked while
// none is loaded or loading) and turns the network's events into listener calls. It takes
// the network's listener for as long as it lives.
#include "engine/platform/ad_network.h"
#include "services/ad_facade.h"

namespace tessary {

class NetworkAdFacade : public AdFacade {
 public:
  explicit NetworkAdFacade(engine::AdNetwork& network);
  ~NetworkAdFacade() override;
  NetworkAdFacade(const NetworkAdFacade&) = delete;
  NetworkAdFacade& operator=(const NetworkAdFacade&) = delete;

  bool HasReward() override;
  bool HasInterstitial() override;
  void ShowReward(const std::string& adEntry) override;
  void ShowInterstitial(const std::string& adEntry) override;
  void ShowBanner(BannerPlace place) override;
  void HideBanner() override { _network.HideBanner(); }
  void SetRewardedVideoListener(RewardedVideoListener* listener) override { _rewarded = listener; }
  void SetInterstitialListener(InterstitialAdListener* listener) override { _interstitial = listener; }
  void SetBannerListener(BannerAdListener* listener) override { _banner = listener; }

 private:
  void OnEvent(const engine::AdEvent& event);
  void OnRewarded(const engine::AdEvent& event);
  void OnInterstitial(const engine::AdEvent& event);

  engine::AdNetwork& _network;
  RewardedVideoListener* _rewarded = nullptr;
  InterstitialAdListener* _interstitial = nullptr;
  BannerAdListener* _banner = nullptr;
};

}  // namespace tessary
