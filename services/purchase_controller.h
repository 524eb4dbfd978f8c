#pragma once
// The shop's purchases: price texts, the store purchase of a shop row or a limited offer,
// and, when the store reports one bought, the grant of the row the store names (coins,
// props, ad removal, a limited pack), PurchaseSignal and the "shop" analytics event.
//
// The shop rows are the store's catalogue: at start each row with a product id is added
// to the store with its defaultprice. A product id is the row's androidid (the desktop
// store and the phone both use it); an offer's is its sku. A cancelled or failed purchase
// grants nothing (logged). A bought product that matches no row grants nothing and sends no
// "shop" event (an error line); PurchaseSignal still goes out.
//
// A singleton of the game scene. Inject reads: the signal bus, GlobalDataController, the
// ShopConfig table, the store (engine::AppStore, start-up context), ADController, and the
// ports IServiceTrace, IEventLog, ILimitGiftPurchase (service_ports.h) and IPlayInfo
// (data/profile_services.h). Bound also as IShopPurchase (the limited offers buy through it).
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "data/gift_info.h"
#include "data/shop_config.h"
#include "engine/di/lifecycle.h"
#include "engine/platform/app_store.h"
#include "services/limit_gift_ports.h"

namespace engine {
class Container;
class SignalBus;
}  // namespace engine

namespace tessary {

class ADController;
class GlobalDataController;
class IEventLog;
class ILimitGiftPurchase;
class IPlayInfo;
class IServiceTrace;

class PurchaseController : public IShopPurchase, public engine::IInitializable, public engine::IDisposable {
 public:
  void Inject(engine::Container& container);
  void Initialize() override;
  void Dispose() override;

  // The store's localised price text of the row's product, else its defaultprice.
  std::string GetPriceString(const ShopConfigData& item) const;
  void Purchase(const ShopConfigData& item) override;
  void PurchaseByGift(const GiftInfo& offer);
  // Grants the row of productId; false (logged) when there is none.
  bool ProcessPurchaseResult(const std::string& productId);
  void AddGold(int32_t gold);

  // The row registered under a product id, or null.
  ShopConfigData* Row(const std::string& productId) const;
  const std::shared_ptr<ShopConfigData>& CurrentShopConfig() const { return _currentShopConfig; }
  const std::shared_ptr<GiftInfo>& CurrentGiftInfo() const { return _giftInfo; }

 private:
  void OnStoreResult(const engine::PurchaseResult& result);
  void Complete(const std::string& productId, const std::string& transactionId);

  engine::SignalBus* _signalBus = nullptr;
  GlobalDataController* _globalDataController = nullptr;
  ShopConfig* _shopConfig = nullptr;
  engine::AppStore* _store = nullptr;
  ADController* _adController = nullptr;
  IServiceTrace* _trace = nullptr;
  IEventLog* _eventLog = nullptr;
  ILimitGiftPurchase* _limitGift = nullptr;
  IPlayInfo* _playInfo = nullptr;

  std::shared_ptr<ShopConfigData> _currentShopConfig;
  std::shared_ptr<GiftInfo> _giftInfo;
  std::map<std::string, ShopConfigData*> _shopConfigDatas;  // product id -> row of the table
};

}  // namespace tessary
