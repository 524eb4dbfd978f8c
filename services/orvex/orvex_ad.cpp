/*
 * Passes the game's ad calls on to the adapter port that Inject resolves, translating only the
 * banner place. Nothing is stored here, so a listener set before Inject, or with no adapter bound,
 * is dropped and not delivered later.
 */
#include "services/orvex/orvex_ad.h"

#include "engine/di/port.h"

namespace tessary {

void OrvexAd::Inject(engine::Container& container) {
  _adapter = engine::ResolvePort<IOrvexAdAdapter>(container, "OrvexAd", "no ad is ever ready");
}

void OrvexAd::SetRewardedVideoListener(RewardedVideoListener* listener) {
  if (_adapter) _adapter->SetRewardedVideoListener(listener);
}
void OrvexAd::SetInterstitialListener(InterstitialAdListener* listener) {
  if (_adapter) _adapter->SetInterstitialListener(listener);
}
void OrvexAd::SetBannerListener(BannerAdListener* listener) {
  if (_adapter) _adapter->SetBannerListener(listener);
}
// The null test comes first, so an unbound adapter reads as no ad ready.
bool OrvexAd::HasReward() { return _adapter && _adapter->HasReward(); }
void OrvexAd::ShowReward(const std::string& adEntry) {
  if (_adapter) _adapter->ShowReward(adEntry);
}
bool OrvexAd::HasInterstitial() { return _adapter && _adapter->HasInter(); }
void OrvexAd::ShowInterstitial(const std::string& adEntry) {
  if (_adapter) _adapter->ShowInter(adEntry);
}
void OrvexAd::ShowBanner(BannerPlace place) {
  // Any place other than TOP goes to the bottom.
  if (_adapter) _adapter->ShowOrReShowBanner(place == BannerPlace::TOP ? BannerPos::TOP : BannerPos::BOTTOM);
}
void OrvexAd::HideBanner() {
  if (_adapter) _adapter->HideBanner();
}
// Orvex calls this from its own Initialize, and only when a config was loaded.
void OrvexAd::InitAdapter(const OrvexConfig& config) {
  if (_adapter) _adapter->Init(config);
}
void OrvexAd::UpdateAdapter() {
  if (_adapter) _adapter->Update();
}

}  // namespace tessary
