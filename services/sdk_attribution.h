#pragma once
// What the SDK facade tells the cash-reward bridge at start-up: the install attribution and
// the SDK's static information. Bound by the SDK facade; when it is not bound the bridge
// listens to the platform's attribution itself and takes the built-in game name and the
// device's install id (SdkStaticInfo's defaults).
#include <functional>
#include <string>

#include "engine/platform/attribution.h"

namespace tessary {

struct SdkStaticInfo {
  std::string gameName = "Tessary";
  std::string deviceid;
};

class ISdkAttribution {
 public:
  using Listener = std::function<void(const engine::AttributionInfo&)>;
  virtual ~ISdkAttribution() = default;
  // Called once a run: at once when the attribution is already known, else when it arrives.
  virtual void SetAttributionInfoListener(Listener listener) = 0;
  virtual SdkStaticInfo GetStaticInfo() const = 0;
};

}  // namespace tessary
