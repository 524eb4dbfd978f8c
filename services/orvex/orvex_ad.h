#pragma once
// The game's side of the SDK's ads: OrvexAd forwards every call to the ad adapter (the
// mediation stand-in), and ad results come back through the three listener interfaces.
// OrvexAd lives in the start-up context for the whole run; with no adapter bound no ad is
// ever ready and every show does nothing.
#include <map>
#include <string>

#include "engine/di/container.h"
#include "services/orvex/orvex_config.h"
#include "services/orvex/orvex_types.h"

namespace tessary {

// The mediation's callback information, passed through unread.
using OrvexAdInfo = std::map<std::string, std::string>;

class OrvexRewardedVideoListener {
 public:
  virtual ~OrvexRewardedVideoListener() = default;
  virtual void onRewardedVideoAdPlayStart(const std::string& adEntry, const OrvexAdInfo& info) = 0;
  virtual void onRewardedVideoAdPlayFail(const std::string& adEntry, const std::string& code,
                                         const std::string& message) = 0;
  virtual void onRewardedVideoAdPlayClosed(const std::string& adEntry, bool isReward, const OrvexAdInfo& info) = 0;
  virtual void onRewardedVideoAdPlayClicked(const std::string& adEntry, const OrvexAdInfo& info) = 0;
};

class OrvexInterstitialAdListener {
 public:
  virtual ~OrvexInterstitialAdListener() = default;
  virtual void onInterstitialAdShow(const std::string& adEntry, const OrvexAdInfo& info) = 0;
  virtual void onInterstitialAdClose(const std::string& adEntry, const OrvexAdInfo& info) = 0;
  virtual void onInterstitialAdClick(const std::string& adEntry, const OrvexAdInfo& info) = 0;
};

class OrvexBannerAdListener {
 public:
  virtual ~OrvexBannerAdListener() = default;
  virtual void onAdImpress(const std::string& unitId, const OrvexAdInfo& info) = 0;
  virtual void onAdClick(const std::string& unitId, const OrvexAdInfo& info) = 0;
};

// Loading states in GetLoadingStatusSummary.
enum class OrvexLoadingStatus { LOADING = 0, SUCCESS = 1, FAILED = 2, UNKNOW = 3 };

// The ad adapter over the mediation stand-in. The SDK calls Init once when it starts and
// Update once per frame after that. A listener pointer is not owned; null clears it.
class IOrvexAdAdapter {
 public:
  virtual ~IOrvexAdAdapter() = default;
  virtual void Init(const OrvexConfig& config) = 0;
  virtual void Update() = 0;
  virtual void SetRewardedVideoListener(OrvexRewardedVideoListener* listener) = 0;
  virtual void SetInterstitialListener(OrvexInterstitialAdListener* listener) = 0;
  virtual void SetBannerListener(OrvexBannerAdListener* listener) = 0;
  virtual bool HasReward() = 0;
  virtual void ShowReward(const std::string& adEntry) = 0;
  virtual bool HasInter() = 0;
  virtual void ShowInter(const std::string& adEntry) = 0;
  virtual void ShowOrReShowBanner(BannerPos pos) = 0;
  virtual void HideBanner() = 0;
  virtual void RemoveBanner() = 0;
  virtual std::map<std::string, std::string> GetLoadingStatusSummary() = 0;
};

class OrvexAd {
 public:
  // Takes the adapter port (unbound: no ads, logged once).
  void Inject(engine::Container& container);

  void SetOrvexRewardedVideoListener(OrvexRewardedVideoListener* listener);
  void SetOrvexInterstitialAdListener(OrvexInterstitialAdListener* listener);
  void SetOrvexBannerAdListener(OrvexBannerAdListener* listener);
  bool HasReward();
  void ShowReward(const std::string& adEntry);
  bool HasInterstitial();
  void ShowInterstitial(const std::string& adEntry);
  void ShowBanner(BannerPos pos);
  void HideBanner();

  // The SDK's start-up and frame steps (adapter slots 0 and 1).
  void InitAdapter(const OrvexConfig& config);
  void UpdateAdapter();

 private:
  IOrvexAdAdapter* _adapter = nullptr;
};

}  // namespace tessary
