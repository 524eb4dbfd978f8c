#pragma once
// The SDK's side of the cash-reward bridge's start-up: the install attribution and the SDK's
// static information, taken from the run's Orvex. While the SDK is inactive (no
// OrvexConfig.json) the platform's attribution answers instead and the game name is the
// built-in one.
#include "services/sdk_attribution.h"

namespace engine {
class Container;
class DeviceInfo;
}  // namespace engine

namespace tessary {

class Orvex;

class OrvexSdkAttribution final : public ISdkAttribution {
 public:
  void Inject(engine::Container& container);
  void SetAttributionInfoListener(Listener listener) override;
  SdkStaticInfo GetStaticInfo() const override;

 private:
  Orvex* _orvex = nullptr;
  engine::Attribution* _attribution = nullptr;
  engine::DeviceInfo* _device = nullptr;
};

}  // namespace tessary
