/*
 * Connects the SDK's device, attribution and ad ports to the engine's platform services. Each
 * bridge looks up its service in Inject and keeps a plain pointer; while that is null, its methods
 * give a fallback answer or do nothing. Ad calls go down with their kind translated, and platform
 * ad events come back through one listener, which Start installs and which passes them to the
 * stored callbacks.
 */
#include "services/orvex/orvex_platform_bridge.h"

#include <random>

#include "engine/core/log.h"
#include "engine/platform/ad_network.h"
#include "engine/platform/attribution.h"
#include "engine/platform/device_info.h"

namespace tessary {
namespace {

constexpr std::string_view kLog = "Orvex";

// There is no default label, so a compiler that warns about switches can point out a new ad type
// here. The last return only serves values outside the enumeration. Type is the reverse mapping
// and has to change together with this one.
engine::AdKind Kind(OrvexAdType type) {
  switch (type) {
    case OrvexAdType::Reward:
      return engine::AdKind::Rewarded;
    case OrvexAdType::Interstitial:
      return engine::AdKind::Interstitial;
    case OrvexAdType::Banner:
      return engine::AdKind::Banner;
  }
  return engine::AdKind::Rewarded;
}

OrvexAdType Type(engine::AdKind kind) {
  switch (kind) {
    case engine::AdKind::Rewarded:
      return OrvexAdType::Reward;
    case engine::AdKind::Interstitial:
      return OrvexAdType::Interstitial;
    case engine::AdKind::Banner:
      return OrvexAdType::Banner;
  }
  return OrvexAdType::Reward;
}

}  // namespace

// [SECTION] Device

void PlatformOrvexDevice::Inject(engine::Container& container) {
  _device = container.TryResolve<engine::DeviceInfo>();
  if (!_device) engine::LogWarning("no platform device; the install id is made for this run only", kLog);
}

std::string PlatformOrvexDevice::InstallId() {
  if (_device) return _device->InstallId();
  // Made on the first call and kept, so later calls in the run get the same id: 32 hex digits, 4
  // random bits each, 128 bits in all. It is not saved, so the next run gets another.
  if (_fallbackId.empty()) {
    std::random_device random;
    constexpr char kHex[] = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) _fallbackId += kHex[random() % 16];
  }
  return _fallbackId;
}

std::string PlatformOrvexDevice::Model() { return _device ? _device->Model() : std::string(); }
std::string PlatformOrvexDevice::SystemVersion() {
  return _device ? _device->SystemVersion() : std::string();
}
// Only the text "none" counts as offline. Without a device the answer is true, since false would
// keep the adapter from loading ads.
bool PlatformOrvexDevice::HasNetwork() { return !_device || _device->Network() != "none"; }

// [SECTION] Attribution

void PlatformOrvexAttribution::Inject(engine::Container& container) {
  _attribution = container.TryResolve<engine::Attribution>();
  if (!_attribution)
    engine::LogWarning("no platform attribution; the install attribution never arrives", kLog);
}

void PlatformOrvexAttribution::Start(std::function<void(const AttributionInfo&)> onResult) {
  if (!_attribution) return;
  // The four values are passed by position, so their order has to match the fields of the SDK's
  // AttributionInfo.
  _attribution->SetListener([onResult = std::move(onResult)](const engine::AttributionInfo& info) {
    if (onResult) onResult(AttributionInfo{info.network, info.campaign, info.adgroup, info.createive});
  });
  // Started only after the listener is set, so a result that comes at once is not lost.
  _attribution->Start();
}

// Takes the listener away, so a later result no longer reaches the SDK; the platform's request
// itself is not cancelled here.
void PlatformOrvexAttribution::Stop() {
  if (_attribution) _attribution->SetListener(nullptr);
}

// [SECTION] Ads

void PlatformOrvexMediation::Inject(engine::Container& container) {
  _ads = container.TryResolve<engine::AdNetwork>();
  if (!_ads) engine::LogWarning("no platform ad network; no ad is ever loaded", kLog);
}

PlatformOrvexMediation::~PlatformOrvexMediation() {
  // The network's listener refers to this bridge; the run's platform outlives the start-up context.
  if (_ads) _ads->SetListener(nullptr);
}

bool PlatformOrvexMediation::Start(const OrvexConfig&, OrvexMediationEvents events) {
  if (!_ads) return false;
  // Stored before the listener is installed, because the listener reads _events through this
  // bridge as soon as an event comes.
  _events = std::move(events);
  _ads->SetListener([this](const engine::AdEvent& event) {
    const OrvexAdType type = Type(event.kind);
    // The stand-in has no ad units: the unit is named after its kind.
    const std::string unit = std::string(OrvexAdTypeName(type));
    // The platform event's details are not carried over, so the shown, clicked and closed
    // callbacks get a default-made info.
    const OrvexAdInfo info;
    switch (event.type) {
      case engine::AdEventType::Loaded:
        // An unset callback is skipped here and in the other cases; calling an empty std::function
        // would throw.
        if (_events.loaded) _events.loaded(type, unit);
        break;
      case engine::AdEventType::LoadFailed:
        if (_events.loadFailed) _events.loadFailed(type, unit, event.code, event.message);
        break;
      case engine::AdEventType::PlayFailed:
        if (_events.playFailed) _events.playFailed(type, unit, event.entry, event.code, event.message);
        break;
      case engine::AdEventType::Shown:
        if (_events.shown) _events.shown(type, unit, event.entry, info);
        break;
      case engine::AdEventType::Clicked:
        if (_events.clicked) _events.clicked(type, unit, event.entry, info);
        break;
      case engine::AdEventType::Closed:
        if (_events.closed) _events.closed(type, unit, event.entry, event.reward, info);
        break;
    }
  });
  return true;
}

void PlatformOrvexMediation::Load(OrvexAdType type) {
  if (_ads) _ads->Load(Kind(type));
}
bool PlatformOrvexMediation::IsReady(OrvexAdType type) { return _ads && _ads->IsReady(Kind(type)); }
void PlatformOrvexMediation::Show(OrvexAdType type, const std::string& adEntry) {
  if (_ads) _ads->Show(Kind(type), adEntry);
}
// The width and height are dropped, so the size the adapter works out has no effect through this
// bridge. A position other than TOP goes to the bottom.
void PlatformOrvexMediation::ShowBanner(BannerPos pos, int, int) {
  if (_ads)
    _ads->ShowBanner(pos == BannerPos::TOP ? engine::BannerPosition::Top : engine::BannerPosition::Bottom);
}
void PlatformOrvexMediation::HideBanner() {
  if (_ads) _ads->HideBanner();
}
// Removing makes the same platform call as hiding.
void PlatformOrvexMediation::RemoveBanner() { HideBanner(); }

// The platform services have to be bound before these bridges are injected: Inject is the only
// place that sets their pointers, so a service that comes later is not picked up.
void BindOrvexPlatform(engine::Container& container) {
  container.Bind<PlatformOrvexDevice>().As<IOrvexDevice>();
  container.Bind<PlatformOrvexAttribution>().As<IOrvexAttribution>();
  container.Bind<PlatformOrvexMediation>().As<IOrvexMediation>();
}

}  // namespace tessary
