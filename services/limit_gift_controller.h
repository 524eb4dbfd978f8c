#pragma once
// Limited-time gift offers: packs of coins and props sold as shop items at a price set per
// offer. At fixed moments of play a request message describing the player goes to the offer
// source; a reply (one GiftInfo) names a shop item by its store product id and is laid over
// that item, stored as a LimitGiftEntity, and announced ("LimitGiftPanel"). A purchase of the
// item marks the offer bought. A countdown fires UILimitedPerMinSignal every second of game
// time from Initialize to Dispose.
//
// [SECTION] Rules
//  - Store product ids are the shop rows' Android ids (the desktop build sells as Android).
//  - The shop item map points at the ShopConfig table's own rows, so an overlay is seen by
//    every reader of the table.
//  - A reply that is not JSON, or that carries a negative count, price, duration or level,
//    is logged and refused: nothing changes and the request gives none.
//  - LastGift is the newest offer not bought (the first met wins a tie), or none.
//  - Times are UTC Unix seconds.
//
// A singleton of the game scene, bound also as the board's ILimitGiftOffers and as the
// shop's ILimitGiftPurchase:
//   container.Bind<LimitGiftController>().As<ILimitGiftOffers, ILimitGiftPurchase>();
// Inject reads the signal bus, the profile, the ShopConfig
// table, the LimitGiftEntity collection, the offer source (ILimitGiftSource, else the
// level-content service) and the port IShopPurchase.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/board_services.h"
#include "data/gift_info.h"
#include "data/limit_gift_entity.h"
#include "data/shop_config.h"
#include "engine/di/lifecycle.h"
#include "engine/di/signal_bus.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_host.h"
#include "engine/store/collection.h"
#include "services/limit_gift_t.h"
#include "services/service_ports.h"

namespace engine {
class Container;
}

namespace tessary {

class GlobalDataController;
class ILimitGiftSource;
class IShopPurchase;
class WordController;
struct PurchaseSignal;

class LimitGiftController : public ILimitGiftOffers,
                            public ILimitGiftPurchase,
                            public engine::IInitializable,
                            public engine::ITickable,
                            public engine::IDisposable {
 public:
  static constexpr int32_t LimitGift_CuteUnlockLevel = 11;
  static constexpr float CHECKCYCLE = 60.0f;
  static constexpr int kCountdownMillis = 1000;

  LimitGiftController() = default;
  LimitGiftController(const LimitGiftController&) = delete;
  LimitGiftController& operator=(const LimitGiftController&) = delete;
  void Inject(engine::Container& container);

  // Reads the stored offers, picks LastGift, builds the shop item map (overlaying stored
  // offers) and starts the countdown (its first signal fires inside this call).
  void Initialize() override;
  void Tick() override {}
  // Unsubscribes PurchaseSignal and stops the countdown.
  void Dispose() override;

  // Asks the offer source; the reply applied, or none (no offer, or a refused reply).
  std::shared_ptr<GiftInfo> RequestGiftInfo(const std::string& behavior, int32_t levelId,
                                            const std::string& propId) override;
  // Lays a reply over its shop item and stores it; a sku with no shop item is ignored.
  void ProcessGiftInfo(const GiftInfo& giftInfo);
  // The shop row of a store product id (with any stored offer laid over it), or null (logged).
  ShopConfigData* GetShopConfigData(const std::string& purchaseID);
  // The ShopConfig row whose Id is t, or null.
  ShopConfigData* GetLimitGiftConfig(ELimitGiftT t);
  // "50%OFF" -> "50%\nOFF": the first piece and "%", then each further piece on its own line.
  static std::string FormatDiscount(const std::string& discount);

  std::shared_ptr<LimitGiftEntity> LastGift() const { return _lastGift; }
  const std::map<std::string, std::shared_ptr<LimitGiftEntity>>& LimitGiftDic() const { return _limitGiftDic; }
  // The shop item of the offer on show; nothing sets it, so it stays null.
  ShopConfigData* CurLimitGift() const { return _curLimitGift; }

  // The app came back: a "resume" request at the current level. Losing focus does nothing.
  void OnFocus() override;
  void OnPause() override {}
  // Buys the offer item on show; without one, logs and does nothing.
  void EnterLimitPurchasing(ELimitGiftT t);
  // Nothing to do here: the granted purchase marks its offer through PurchaseSignal.
  void PurchasingSuc(const ShopConfigData&) override {}
  void PropRemainCheck(ELimitGiftT) {}

  // Not called by the game.
  bool CheckShowLimitGiftPanel(int32_t currentLevel);
  void ShowLimitGift(const std::string& purchaseID);
  bool IsOutGiftIntervalTime() const;
  // Counts the frame's seconds off the 60 s check cycle; true (and restarted) when it ran out.
  bool MinutePassed();
  void OnLimitTimingFinish(int32_t id);
  bool CheckPropGiftShow(ELimitGiftT t) const;
  bool IsNextForceMega() const;
  bool LastPropShowPropLimit(ELimitGiftT& id) const;
  void NewCurLimitConfig(ELimitGiftT t);
  void CheckForPromotionalGift(int32_t) {}

  // "$" and cents / 100 as the shortest single-precision text: 199 -> "$1.99", 100 -> "$1".
  static std::string PriceText(int32_t cents);

 private:
  void PickLastGift();
  void BuildShopItemMap();
  void OnPurchase(PurchaseSignal& signal);
  engine::Routine Countdown();
  static void Overlay(const LimitGiftEntity& offer, ShopConfigData& row);
  void Save(const LimitGiftEntity& offer);

  engine::SignalBus* _signalBus = nullptr;
  GlobalDataController* _globalDataController = nullptr;
  ShopConfig* _shopConfig = nullptr;
  engine::store::Collection<LimitGiftEntity>* _collection = nullptr;
  ILimitGiftSource* _source = nullptr;
  WordController* _wordController = nullptr;
  IShopPurchase* _purchase = nullptr;

  std::vector<std::shared_ptr<LimitGiftEntity>> _offers;
  std::map<std::string, std::shared_ptr<LimitGiftEntity>> _limitGiftDic;
  std::map<std::string, ShopConfigData*> _shopConfigDic;
  bool _shopMapBuilt = false;
  std::shared_ptr<LimitGiftEntity> _lastGift;
  ShopConfigData* _curLimitGift = nullptr;
  int64_t _cdSixH = 21600;
  float _checkCycle = CHECKCYCLE;

  engine::SignalToken _purchaseToken;
  engine::RoutineHost _routines;  // the countdown; stopped at Dispose and with this object
};

}  // namespace tessary
