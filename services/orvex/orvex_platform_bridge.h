#pragma once
// The SDK's ports over the platform stand-ins of engine/platform (ads, attribution, device),
// bound by BindOrvexPlatform in the start-up context after the platform services. Each
// bridge takes its platform service in Inject; a missing one gives the port's safe answer.
#include <string>

#include "engine/di/container.h"
#include "services/orvex/orvex_mediation.h"
#include "services/orvex/orvex_platform.h"

namespace engine {
class AdNetwork;
class Attribution;
class DeviceInfo;
}  // namespace engine

namespace tessary {

class PlatformOrvexDevice final : public IOrvexDevice {
 public:
  void Inject(engine::Container& container);
  std::string InstallId() override;
  std::string Model() override;
  std::string SystemVersion() override;
  bool HasNetwork() override;

 private:
  engine::DeviceInfo* _device = nullptr;
  std::string _fallbackId;
};

class PlatformOrvexAttribution final : public IOrvexAttribution {
 public:
  void Inject(engine::Container& container);
  std::string ProviderName() override { return "desktop"; }
  void Start(std::function<void(const AttributionInfo&)> onResult) override;
  void Stop() override;

 private:
  engine::Attribution* _attribution = nullptr;
};

class PlatformOrvexMediation final : public IOrvexMediation {
 public:
  void Inject(engine::Container& container);
  ~PlatformOrvexMediation() override;
  bool Start(const OrvexConfig& config, OrvexMediationEvents events) override;
  void Load(OrvexAdType type) override;
  bool IsReady(OrvexAdType type) override;
  void Show(OrvexAdType type, const std::string& adEntry) override;
  void ShowBanner(BannerPos pos, int width, int height) override;
  void HideBanner() override;
  void RemoveBanner() override;

 private:
  engine::AdNetwork* _ads = nullptr;
  OrvexMediationEvents _events;
};

// Binds the three bridges as the SDK's ports; call after the platform services are bound.
void BindOrvexPlatform(engine::Container& container);

}  // namespace tessary
