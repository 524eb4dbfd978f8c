#pragma once
// What the widgets of this folder ask of services that live above the UI core or beside it
// (store, limited offers, coin and cash flights, cash module, store page). A widget
// resolves each port once in its Inject with engine::ResolvePort and, when nothing is bound,
// logs one line and gives the safe answer written beside the port.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace tessary {

struct ShopConfigData;
struct LimitGiftEntity;

// The store. Unbound: the price is the row's Defaultprice and a buy does nothing.
class IShopStore {
 public:
  virtual ~IShopStore() = default;
  virtual std::string GetPriceString(const ShopConfigData& row) = 0;
  virtual void Purchase(const ShopConfigData& row) = 0;
};

// The limited-time offers. Unbound: no offer, no shop row for an offer.
class ILimitOfferSource {
 public:
  virtual ~ILimitOfferSource() = default;
  // The shop row of a store product id, or null.
  virtual std::shared_ptr<ShopConfigData> GetShopConfigData(const std::string& purchaseId) = 0;
  // The offer requested last and not bought, or null.
  virtual std::shared_ptr<LimitGiftEntity> LastGift() = 0;
};

// Flights of coins (or cash) between two points of the UI root's space (z 0); the service
// converts them for its camera. onLanding runs once per
// landing coin with its share; the shares add up to amount; onFinish (may be empty) runs
// after the last landing, or at once when none lands. Unbound: one landing with the whole
// amount at once.
class ICoinFlight {
 public:
  virtual ~ICoinFlight() = default;
  virtual void PlayCoinAnim(engine::Vec3 from, engine::Vec3 to, int64_t amount, float radius, int style,
                            std::function<void(int64_t share)> onLanding, std::function<void()> onFinish) = 0;
  virtual void PlayPaypalAnim(engine::Vec3 from, engine::Vec3 to, int count, float radius, int style,
                              std::function<void()> onLanding) = 0;
};

// The bridge to the cash-reward module. Unbound: the module is closed.
class ICashBridge {
 public:
  virtual ~ICashBridge() = default;
  virtual bool HasQo() const = 0;
  // "$1.05" with withDollar, "1.05" without.
  virtual std::string CashStr(bool withDollar) const = 0;
  virtual void ShowTixian() = 0;
};

// The app's store page. Unbound: nothing opens.
class IStoreRating {
 public:
  virtual ~IStoreRating() = default;
  virtual void OpenAppStoreForRate() = 0;
};

// The board's bottom strip. Unbound: nothing fades.
class IBottomStrip {
 public:
  virtual ~IBottomStrip() = default;
  virtual void HideBottom(bool hide) = 0;
};

}  // namespace tessary
