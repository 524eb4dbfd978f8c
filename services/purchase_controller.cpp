/*
 * Sells the shop's rows through the store and hands out what was bought. Initialize indexes the
 * sellable rows by product id and registers them with the store. Purchase and PurchaseByGift only
 * record what was asked for and start the store's flow; the grant waits until the store's listener
 * reaches OnStoreResult. A bought result goes to Complete, which grants through
 * ProcessPurchaseResult, fires PurchaseSignal and then writes the "shop" event. The index holds
 * pointers into the ShopConfig table, so its row array must not be resized or replaced while the
 * controller is in use.
 */
#include "services/purchase_controller.h"

#include <string>

#include "data/coin_reasons.h"
#include "data/global_data_controller.h"
#include "data/profile_services.h"
#include "data/signals.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/port.h"
#include "engine/di/signal_bus.h"
#include "services/ad_controller.h"
#include "services/service_ports.h"

namespace tessary {

namespace {
constexpr const char* kLog = "PurchaseController";
}

void PurchaseController::Inject(engine::Container& container) {
  _signalBus = container.Resolve<engine::SignalBus>();
  _globalDataController = container.Resolve<GlobalDataController>();
  _shopConfig = container.TryResolve<ShopConfig>();
  if (!_shopConfig) engine::LogError("no ShopConfig table is bound; the shop sells nothing", kLog);
  _store = container.TryResolve<engine::AppStore>();
  if (!_store) engine::LogError("no store is bound; purchases cannot be made", kLog);
  _adController = container.TryResolve<ADController>();
  _trace = engine::ResolvePort<IServiceTrace>(container, kLog, "purchase records are skipped");
  _eventLog = engine::ResolvePort<IEventLog>(container, kLog, "\"shop\" events are dropped");
  _limitGift = engine::ResolvePort<ILimitGiftPurchase>(container, kLog, "limited packs are not marked bought");
  _playInfo = engine::ResolvePort<IPlayInfo>(container, kLog, "bought coins are not in the play record");
}

void PurchaseController::Initialize() {
  _shopConfigDatas.clear();
  if (_shopConfig) {
    for (ShopConfigData& row : _shopConfig->dataArray) {
      if (row.androidid.empty()) {
        engine::LogWarning("shop row " + std::to_string(row.id) + " has no product id; not sold", kLog);
        continue;
      }
      // emplace leaves an existing entry alone, so of two rows sharing an id only the first is
      // indexed and added to the store.
      if (!_shopConfigDatas.emplace(row.androidid, &row).second) {
        engine::LogWarning("shop row " + std::to_string(row.id) + " repeats the product id " + row.androidid +
                               "; the first row is kept",
                           kLog);
        continue;
      }
      if (_store) _store->AddProduct(row.androidid, row.defaultprice);
    }
  }
  if (_store) _store->SetListener([this](const engine::PurchaseResult& result) { OnStoreResult(result); });
}

void PurchaseController::Dispose() {
  // The listener captures this, so it has to be gone before the controller is.
  if (_store) _store->SetListener(nullptr);
}

ShopConfigData* PurchaseController::Row(const std::string& productId) const {
  auto it = _shopConfigDatas.find(productId);
  return it == _shopConfigDatas.end() ? nullptr : it->second;
}

std::string PurchaseController::GetPriceString(const ShopConfigData& item) const {
  if (_store) {
    // An empty optional means the store has no price for the product; the table's text is used
    // then.
    if (auto price = _store->Price(item.androidid)) return *price;
  }
  return item.defaultprice;
}

void PurchaseController::Purchase(const ShopConfigData& item) {
  if (_adController) _adController->HideInstAD();
  _currentShopConfig = std::make_shared<ShopConfigData>(item);
  // With no offer set, Complete attaches the bought row to the signal; PurchaseByGift sets the
  // offer, and the signal carries that instead.
  _giftInfo = nullptr;
  if (_store) _store->Purchase(item.androidid);
}

void PurchaseController::PurchaseByGift(const GiftInfo& offer) {
  if (_adController) _adController->HideInstAD();
  _currentShopConfig = nullptr;
  _giftInfo = std::make_shared<GiftInfo>(offer);
  if (_store) _store->Purchase(offer.sku);
}

void PurchaseController::OnStoreResult(const engine::PurchaseResult& result) {
  switch (result.outcome) {
    case engine::PurchaseOutcome::Bought:
      Complete(result.productId, result.transactionId);
      break;
    case engine::PurchaseOutcome::Cancelled:
      engine::Log("purchase of " + result.productId + " cancelled; nothing granted", kLog);
      break;
    case engine::PurchaseOutcome::Failed:
      engine::LogWarning("purchase of " + result.productId + " failed; nothing granted", kLog);
      break;
  }
}

void PurchaseController::Complete(const std::string& productId, const std::string& transactionId) {
  if (_trace) _trace->IAPEventLog(productId);
  PurchaseSignal signal;
  signal.ProductID = productId;
  signal.GiftInfo = _giftInfo;
  // The row granted is the one the store names, also when another item was asked for.
  if (!_giftInfo) {
    if (ShopConfigData* row = Row(productId)) signal.ShopConfigData = std::make_shared<ShopConfigData>(*row);
  }
  // Read before the grant because T0E reports both balances: a pack of 100 coins on an empty
  // balance gives before 0 and after 100.
  const int64_t before = _globalDataController ? _globalDataController->Coin() : 0;
  const bool granted = ProcessPurchaseResult(productId);
  // Fired after the grant so that handlers read the new balance, and ahead of the early return so
  // that an unmatched product is still announced.
  if (_signalBus) _signalBus->Fire(signal);
  if (!granted) return;
  const int64_t after = _globalDataController ? _globalDataController->Coin() : 0;
  if (_eventLog) {
    const std::string currency = _store ? _store->Currency(productId).value_or("") : "";
    // Row cannot be null here: granted is true only if ProcessPurchaseResult found this id, and
    // only Initialize changes the index.
    const std::string price = GetPriceString(*Row(productId));
    _eventLog->Log("shop", {{"currency", currency}, {"price", price}, {"itemid", productId}});
  }
  if (_trace) _trace->T0E(productId, transactionId, after, before);
}

bool PurchaseController::ProcessPurchaseResult(const std::string& productId) {
  ShopConfigData* row = Row(productId);
  if (!row) {
    engine::LogError("a bought product " + productId + " matches no shop row; nothing granted", kLog);
    return false;
  }
  // This also happens for an offer, so after one is granted both the current row and _giftInfo are
  // set.
  _currentShopConfig = std::make_shared<ShopConfigData>(*row);
  // The grant works from a copy, so a change to the table row during the calls below cannot alter
  // the remaining steps.
  const ShopConfigData item = *row;
  AddGold(item.gold);
  if (_globalDataController) {
    _globalDataController->AddProp1(item.prop1);
    // The prop events are written for zero amounts too: a pack with coins alone still produces
    // four of them.
    if (_trace) _trace->GamePropEventLog("got_shuffle", "iap", item.prop1);
    _globalDataController->AddProp2(item.prop2);
    if (_trace) _trace->GamePropEventLog("got_lightning", "iap", item.prop2);
    _globalDataController->AddProp3(item.prop3);
    if (_trace) _trace->GamePropEventLog("got_get_start", "iap", item.prop3);
    _globalDataController->AddProp4(item.prop4);
    if (_trace) _trace->GamePropEventLog("got_parrot", "iap", item.prop4);
    if (item.removeads == 1) _globalDataController->SetRemoveADs(true);
  }
  if (item.shoptype == 1 && _limitGift) _limitGift->PurchasingSuc(item);
  return true;
}

void PurchaseController::AddGold(int32_t gold) {
  if (!_globalDataController) return;
  _globalDataController->AddGold(gold, CoinReason::BuyCoins, false);
  // Coin() is read after the addition, so the record carries the new balance.
  if (_trace) _trace->T0G(std::string(CoinReason::BuyCoins), 1, gold, _globalDataController->Coin(), 0);
  if (_playInfo) _playInfo->GameCoinEventLog(gold, "iap");
}

}  // namespace tessary
