#pragma once
// The game's side of the SDK's ads: OrvexAd is the ad service's AdFacade and forwards every
// call to the ad adapter (over the ads stand-in); results come back through the facade's
// three listener interfaces. OrvexAd lives in the start-up context for the whole run; with
// no adapter bound no ad is ever ready and every show does nothing.
#include <map>
#include <string>

#include "engine/di/container.h"
#include "services/ad_facade.h"
#include "services/orvex/orvex_config.h"
#include "services/orvex/orvex_types.h"

namespace tessary {

// The mediation's callback information, passed through unread.
using OrvexAdInfo = std::map<std::string, std::string>;

// Loading states in GetLoadingStatusSummary.
enum class OrvexLoadingStatus { LOADING = 0, SUCCESS = 1, FAILED = 2, UNKNOW = 3 };

// The ad adapter over the mediation stand-in. The SDK calls Init once when it starts and
// Update once per frame after that. A listener pointer is not owned; null clears it.
class IOrvexAdAdapter {
 public:
  virtual ~IOrvexAdAdapter() = default;
  virtual void Init(const OrvexConfig& config) = 0;
  virtual void Update() = 0;
  virtual void SetRewardedVideoListener(RewardedVideoListener* listener) = 0;
  virtual void SetInterstitialListener(InterstitialAdListener* listener) = 0;
  virtual void SetBannerListener(BannerAdListener* listener) = 0;
  virtual bool HasReward() = 0;
  virtual void ShowReward(const std::string& adEntry) = 0;
  virtual bool HasInter() = 0;
  virtual void ShowInter(const std::string& adEntry) = 0;
  virtual void ShowOrReShowBanner(BannerPos pos) = 0;
  virtual void HideBanner() = 0;
  virtual void RemoveBanner() = 0;
  virtual std::map<std::string, std::string> GetLoadingStatusSummary() = 0;
};

class OrvexAd final : public AdFacade {
 public:
  // Takes the adapter port (unbound: no ads, logged once).
  void Inject(engine::Container& container);

  void SetRewardedVideoListener(RewardedVideoListener* listener) override;
  void SetInterstitialListener(InterstitialAdListener* listener) override;
  void SetBannerListener(BannerAdListener* listener) override;
  bool HasReward() override;
  void ShowReward(const std::string& adEntry) override;
  bool HasInterstitial() override;
  void ShowInterstitial(const std::string& adEntry) override;
  void ShowBanner(BannerPlace place) override;
  void HideBanner() override;

  // The SDK's start-up and frame steps (adapter slots 0 and 1).
  void InitAdapter(const OrvexConfig& config);
  void UpdateAdapter();

 private:
  IOrvexAdAdapter* _adapter = nullptr;
};

}  // namespace tessary
