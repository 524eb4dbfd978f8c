#pragma once
// The ad adapter: keeps a rewarded video, an interstitial and the banner loaded through the
// ads stand-in, logs the SDK's ad events and passes results to the game's listeners.
//
// [SECTION] Rules
//  - Init starts the stand-in. Banner size: the configured width, or the screen width minus
//    10 when it is 0 or less; the configured height, or 70.
//  - Update, once per frame: when 30 Unix seconds have passed since the last attempt (at once
//    the first time), it loads what is missing: a rewarded video or an interstitial that is
//    not ready, the banner when its state is FAILED or UNKNOW. A load is skipped while one of
//    its kind runs or while the device has no network.
//  - A closed rewarded video or interstitial loads the next one of its kind at once.
//  - Events: "ad_load", "ad_load_fail", "ad_show" (banner impression, interstitial shown,
//    video started), "ad_click" (any ad).
#include <array>
#include <map>
#include <string>

#include "engine/di/container.h"
#include "services/orvex/orvex_ad.h"
#include "services/orvex/orvex_mediation.h"

namespace tessary {

class IOrvexDevice;
class Orvex;

inline constexpr int kOrvexDesignWidth = 1080;

class OrvexAdAdapter final : public IOrvexAdAdapter {
 public:
  void Inject(engine::Container& container);

  void Init(const OrvexConfig& config) override;
  void Update() override;
  void SetRewardedVideoListener(RewardedVideoListener* listener) override { _reward = listener; }
  void SetInterstitialListener(InterstitialAdListener* listener) override { _inter = listener; }
  void SetBannerListener(BannerAdListener* listener) override { _banner = listener; }
  bool HasReward() override;
  void ShowReward(const std::string& adEntry) override;
  bool HasInter() override;
  void ShowInter(const std::string& adEntry) override;
  void ShowOrReShowBanner(BannerPos pos) override;
  void HideBanner() override;
  void RemoveBanner() override;
  std::map<std::string, std::string> GetLoadingStatusSummary() override;

  int BannerWidth() const { return _bannerWidth; }
  int BannerHeight() const { return _bannerHeight; }

 private:
  void Load(OrvexAdType type);
  void LogAdEvent(const char* name, OrvexAdType type, const std::string& unitId, const OrvexAdInfo* info,
                  const std::string* code = nullptr, const std::string* message = nullptr);
  OrvexLoadingStatus& Status(OrvexAdType type) { return _status[static_cast<size_t>(type)]; }

  IOrvexMediation* _mediation = nullptr;
  IOrvexDevice* _device = nullptr;
  Orvex* _orvex = nullptr;
  RewardedVideoListener* _reward = nullptr;
  InterstitialAdListener* _inter = nullptr;
  BannerAdListener* _banner = nullptr;

  bool _started = false;
  bool _attempted = false;
  int64_t _lastAttempt = 0;  // Unix seconds
  std::array<OrvexLoadingStatus, 3> _status{OrvexLoadingStatus::UNKNOW, OrvexLoadingStatus::UNKNOW,
                                            OrvexLoadingStatus::UNKNOW};
  int _bannerWidth = 0;
  int _bannerHeight = 0;
};

}  // namespace tessary
