#pragma once
// What the ad, shop, notification and user services ask of services that are built beside
// them (the SDK facade, analytics, placement settings, tutorials, limited offers) or above
// them (the play flow). Each is bound in the game scene's container by the service that
// answers it; a consumer takes it once, in its Inject, and gives the safe answer written
// here (logged once) when it is not bound.
#include <cstdint>
#include <map>
#include <string>

#include "data/cloud_data.h"

namespace engine {
class RoutineHost;
}

namespace tessary {

struct ShopConfigData;

// The SDK's analytics log: queues one event for upload (not bound: the event is dropped).
class IEventLog {
 public:
  virtual ~IEventLog() = default;
  virtual void Log(const std::string& eventName, const std::map<std::string, std::string>& param) = 0;
};

// The analytics records the ads, the shop and the user stub report (not bound: skipped).
// Names and arguments are those of the analytics service.
class IServiceTrace {
 public:
  virtual ~IServiceTrace() = default;
  // An interstitial is shown.
  virtual void T0S(const std::string& kind, int32_t a, int32_t b) = 0;
  // A rewarded placement is asked for; ready: a video is loaded (1) or not (0).
  virtual void T0O(const std::string& placement, int32_t ready, int32_t a) = 0;
  // A rewarded video starts.
  virtual void T0R(const std::string& placement, int32_t a, int32_t b, int32_t c) = 0;
  // A purchase completed: balances after and before the grant.
  virtual void T0E(const std::string& productId, const std::string& transactionId, int64_t after,
                   int64_t before) = 0;
  // Bought coins.
  virtual void T0G(const std::string& reason, int32_t a, int32_t gold, int64_t balance, int32_t b) = 0;
  // The social login state at the home screen.
  virtual void T03(int32_t state) = 0;
  virtual void ShowInterstitialEventLog(const std::string& entry) = 0;
  virtual void ShowRewardEventLog(const std::string& placement) = 0;
  virtual void IAPEventLog(const std::string& productId) = 0;
  virtual void GamePropEventLog(const std::string& propName, const std::string& place, int32_t num) = 0;
};

// The rewarded-placement settings (not bound: the built-in defaults, DefaultInstAD()).
class IAdPlacements {
 public:
  virtual ~IAdPlacements() = default;
  // The interstitial exchange offer.
  virtual CloudData InstAD() const = 0;
};

// The built-in exchange offer: open, 1800 s after a decline, 480 s ad-free.
inline CloudData DefaultInstAD() {
  CloudData data;
  data.open = 1;
  data.cdSeconds = 1800;
  data.exchangeSeconds = 480;
  return data;
}

// The tutorials: the interstitial tutorial after the first level-end interstitial (not
// bound: not shown).
class IInstTutorial {
 public:
  virtual ~IInstTutorial() = default;
  virtual void ShowInstADTutorial() = 0;
};

// The analytics record of the hint tutorial's end (not bound: skipped).
class ITutorialTrace {
 public:
  virtual ~ITutorialTrace() = default;
  virtual void T0A_F() = 0;
};

// The limited offers: a limited gift pack was bought (not bound: skipped).
class ILimitGiftPurchase {
 public:
  virtual ~ILimitGiftPurchase() = default;
  virtual void PurchasingSuc(const ShopConfigData& item) = 0;
};

// The play flow's routine host, whose routines a forced level start and the return to the
// main screen stop all at once (not bound: the service's own host).
class IPlayFlowHost {
 public:
  virtual ~IPlayFlowHost() = default;
  virtual engine::RoutineHost& PlayFlowRoutines() = 0;
};

}  // namespace tessary
