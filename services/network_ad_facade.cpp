/*
 * Passes the events of an ad network on to the rewarded, interstitial and banner listeners, and
 * keeps one rewarded video and one interstitial requested ahead of need. The first loads start in
 * the constructor, and each play that closes or fails asks for the next. After a failed load
 * nothing is asked for until HasReward or HasInterstitial finds no ad ready. A listener may be
 * unset: its calls are then skipped, but the reloads still happen.
 */
#include "services/network_ad_facade.h"

#include "engine/core/log.h"

namespace tessary {

namespace {
constexpr const char* kLog = "NetworkAdFacade";
}

// The listener is set before the first loads, so an event raised during Load is not lost.
NetworkAdFacade::NetworkAdFacade(engine::AdNetwork& network) : _network(network) {
  _network.SetListener([this](const engine::AdEvent& event) { OnEvent(event); });
  _network.Load(engine::AdKind::Rewarded);
  _network.Load(engine::AdKind::Interstitial);
}

// The callback holds this object's address, so it must be removed before the object goes. The
// network is kept by reference and has to outlive the facade.
NetworkAdFacade::~NetworkAdFacade() { _network.SetListener(nullptr); }

// Not a pure query: a false answer also asks for a load, so a later call can find a video ready.
bool NetworkAdFacade::HasReward() {
  if (_network.IsReady(engine::AdKind::Rewarded)) return true;
  _network.Load(engine::AdKind::Rewarded);
  return false;
}

bool NetworkAdFacade::HasInterstitial() {
  if (_network.IsReady(engine::AdKind::Interstitial)) return true;
  _network.Load(engine::AdKind::Interstitial);
  return false;
}

void NetworkAdFacade::ShowReward(const std::string& adEntry) { _network.Show(engine::AdKind::Rewarded, adEntry); }

void NetworkAdFacade::ShowInterstitial(const std::string& adEntry) {
  _network.Show(engine::AdKind::Interstitial, adEntry);
}

void NetworkAdFacade::ShowBanner(BannerPlace place) {
  // Any place other than TOP goes to the bottom.
  _network.ShowBanner(place == BannerPlace::TOP ? engine::BannerPosition::Top : engine::BannerPosition::Bottom);
}

void NetworkAdFacade::OnEvent(const engine::AdEvent& event) {
  switch (event.kind) {
    case engine::AdKind::Rewarded:
      OnRewarded(event);
      break;
    case engine::AdKind::Interstitial:
      OnInterstitial(event);
      break;
    case engine::AdKind::Banner:
      if (!_banner) break;
      if (event.type == engine::AdEventType::Shown) _banner->onAdImpress(event.entry);
      if (event.type == engine::AdEventType::Clicked) _banner->onAdClick(event.entry);
      break;
  }
}

void NetworkAdFacade::OnRewarded(const engine::AdEvent& event) {
  switch (event.type) {
    case engine::AdEventType::Loaded:
      break;
    // Only logged: loading again from here could repeat without pause while the network keeps
    // failing.
    case engine::AdEventType::LoadFailed:
      engine::LogWarning("a rewarded video did not load: " + event.code, kLog);
      break;
    case engine::AdEventType::PlayFailed:
      if (_rewarded) _rewarded->onRewardedVideoAdPlayFail(event.entry, event.code, event.message);
      _network.Load(engine::AdKind::Rewarded);
      break;
    case engine::AdEventType::Shown:
      if (_rewarded) _rewarded->onRewardedVideoAdPlayStart(event.entry);
      break;
    case engine::AdEventType::Clicked:
      if (_rewarded) _rewarded->onRewardedVideoAdPlayClicked(event.entry);
      break;
    case engine::AdEventType::Closed:
      // The reward flag arrives with the close, so the listener learns only here whether a reward
      // is due.
      if (_rewarded) _rewarded->onRewardedVideoAdPlayClosed(event.entry, event.reward);
      _network.Load(engine::AdKind::Rewarded);
      break;
  }
}

void NetworkAdFacade::OnInterstitial(const engine::AdEvent& event) {
  switch (event.type) {
    case engine::AdEventType::Loaded:
      break;
    case engine::AdEventType::LoadFailed:
      engine::LogWarning("an interstitial did not load: " + event.code, kLog);
      break;
    // A failed play is logged without a call to the listener, and the next interstitial is
    // requested.
    case engine::AdEventType::PlayFailed:
      engine::LogWarning("an interstitial did not play: " + event.code, kLog);
      _network.Load(engine::AdKind::Interstitial);
      break;
    case engine::AdEventType::Shown:
      if (_interstitial) _interstitial->onInterstitialAdShow(event.entry);
      break;
    case engine::AdEventType::Clicked:
      if (_interstitial) _interstitial->onInterstitialAdClick(event.entry);
      break;
    case engine::AdEventType::Closed:
      if (_interstitial) _interstitial->onInterstitialAdClose(event.entry);
      _network.Load(engine::AdKind::Interstitial);
      break;
  }
}

}  // namespace tessary
