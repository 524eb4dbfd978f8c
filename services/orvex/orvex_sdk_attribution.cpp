/*
 * Answers the attribution and static-information calls from the SDK while it is running and from
 * the platform otherwise. Inject() looks up three optional sources and leaves null for a missing
 * one, so it must run before the other methods can find any source.
 */
#include "services/orvex/orvex_sdk_attribution.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/platform/device_info.h"
#include "services/orvex/orvex.h"

namespace tessary {
namespace {
constexpr const char* kLog = "OrvexSdkAttribution";
}  // namespace

void OrvexSdkAttribution::Inject(engine::Container& container) {
  _orvex = container.TryResolve<Orvex>();
  _attribution = container.TryResolve<engine::Attribution>();
  _device = container.TryResolve<engine::DeviceInfo>();
}

void OrvexSdkAttribution::SetAttributionInfoListener(Listener listener) {
  if (_orvex && _orvex->IsStarted()) {
    // The SDK and the engine have separate AttributionInfo types, so the four fields are repacked
    // in order.
    _orvex->SetAttributionInfoListener([listener = std::move(listener)](const AttributionInfo& info) {
      if (listener) listener(engine::AttributionInfo{info.network, info.campaign, info.adgroup, info.createive});
    });
    return;
  }
  if (!_attribution) {
    engine::LogWarning("no install attribution in the run; the listener is never called", kLog);
    return;
  }
  _attribution->SetListener(std::move(listener));
  _attribution->Start();
}

SdkStaticInfo OrvexSdkAttribution::GetStaticInfo() const {
  SdkStaticInfo info;
  if (const StaticInfo* sdk = _orvex ? _orvex->GetStaticInfo() : nullptr) {
    // An empty name leaves the default gameName in place.
    if (!sdk->gameName.empty()) info.gameName = sdk->gameName;
    info.deviceid = sdk->deviceid;
  } else if (_device) {
    info.deviceid = _device->InstallId();
  }
  return info;
}

}  // namespace tessary
