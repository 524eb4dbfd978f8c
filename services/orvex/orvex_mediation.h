#pragma once
// What the ad adapter asks of the ads stand-in below it (a port bound run-wide in the
// start-up context by whoever adapts the platform's ads). Every event arrives on the main
// thread, later than the call that caused it.
#include <functional>
#include <string>

#include "services/orvex/orvex_ad.h"
#include "services/orvex/orvex_config.h"
#include "services/orvex/orvex_types.h"

namespace tessary {

enum class OrvexAdType { Reward, Interstitial, Banner };

// "reward", "interstitial" or "banner", as the ad events carry it.
const char* OrvexAdTypeName(OrvexAdType type);

struct OrvexMediationEvents {
  std::function<void(OrvexAdType, const std::string& unitId)> loaded;
  std::function<void(OrvexAdType, const std::string& unitId, const std::string& code,
                     const std::string& message)>
      loadFailed;
  // Shown: a banner impression, an interstitial shown, a rewarded video started.
  std::function<void(OrvexAdType, const std::string& unitId, const std::string& adEntry, const OrvexAdInfo&)>
      shown;
  std::function<void(OrvexAdType, const std::string& unitId, const std::string& adEntry,
                     const std::string& code, const std::string& message)>
      playFailed;
  std::function<void(OrvexAdType, const std::string& unitId, const std::string& adEntry, const OrvexAdInfo&)>
      clicked;
  // rewarded: the stand-in's own reward flag (rewarded videos only).
  std::function<void(OrvexAdType, const std::string& unitId, const std::string& adEntry, bool rewarded,
                     const OrvexAdInfo&)>
      closed;
};

class IOrvexMediation {
 public:
  virtual ~IOrvexMediation() = default;
  // Starts the stand-in; false when it cannot serve (then no ad ever loads).
  virtual bool Start(const OrvexConfig& config, OrvexMediationEvents events) = 0;
  virtual void Load(OrvexAdType type) = 0;
  virtual bool IsReady(OrvexAdType type) = 0;
  virtual void Show(OrvexAdType type, const std::string& adEntry) = 0;
  // Shows the loaded banner (again) at pos, width x height design pixels.
  virtual void ShowBanner(BannerPos pos, int width, int height) = 0;
  virtual void HideBanner() = 0;
  virtual void RemoveBanner() = 0;
};

}  // namespace tessary
