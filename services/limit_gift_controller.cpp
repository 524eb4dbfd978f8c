/*
 * Runs the limited offers: it asks for one, writes it over the matching shop row, stores it, and
 * retires it when bought. Stored offers are loaded at start and laid over the shop table, so the
 * shop shows them again after a restart. A reply is checked completely before it changes anything,
 * then updates the row, the stored offer and the latest offer, and finally opens the panel. Offers
 * and shop rows are matched by product id. The offer list and the offer map share the same
 * objects, so a change through one is seen through the other.
 */
#include "services/limit_gift_controller.h"

#include <array>
#include <charconv>

#include "data/global_data_controller.h"
#include "data/signals.h"
#include "data/time_helper.h"
#include "data/word_controller.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/port.h"
#include "engine/routine/frame_waits.h"
#include "services/limit_gift_ports.h"

// [SECTION] set-up   [SECTION] requests and replies   [SECTION] purchases   [SECTION] lookups
// [SECTION] operations the game does not call

namespace tessary {

namespace {

constexpr const char* kLog = "LimitGiftController";

// This id is the key of both maps, so a reply's sku has to equal it for an offer to reach its row.
// The reference lives only as long as the row.
const std::string& ProductId(const ShopConfigData& row) { return row.androidid; }

// The first negative field of a reply, or null when there is none.
const char* NegativeField(const GiftInfo& info) {
  // The order decides which field is named when several are negative. Zero is accepted.
  const std::array<std::pair<const char*, int32_t>, 8> fields = {{{"coins", info.coins},
                                                                  {"shuffle", info.shuffle},
                                                                  {"get_start", info.get_start},
                                                                  {"lightning", info.lightning},
                                                                  {"cost", info.cost},
                                                                  {"duration", info.duration},
                                                                  {"cd_seconds", info.cd_seconds},
                                                                  {"min_level", info.min_level}}};
  for (const auto& [name, value] : fields) {
    if (value < 0) return name;
  }
  return nullptr;
}

}  // namespace

// [SECTION] set-up

void LimitGiftController::Inject(engine::Container& container) {
  _signalBus = container.Resolve<engine::SignalBus>();
  _globalDataController = container.Resolve<GlobalDataController>();
  _shopConfig = container.Resolve<ShopConfig>();
  _collection = container.Resolve<engine::store::Collection<LimitGiftEntity>>();
  // A bound offer source takes precedence. The word service is resolved only as the fallback, and
  // RequestGiftInfo follows the same order.
  _source = container.TryResolve<ILimitGiftSource>();
  if (!_source) _wordController = container.Resolve<WordController>();
  _purchase = engine::ResolvePort<IShopPurchase>(container, kLog, "limited offers cannot be bought");
}

void LimitGiftController::Initialize() {
  _offers.clear();
  _limitGiftDic.clear();
  if (_collection) {
    for (LimitGiftEntity& doc : _collection->FindAll()) {
      _offers.push_back(std::make_shared<LimitGiftEntity>(std::move(doc)));
    }
  }
  if (_signalBus) _purchaseToken = _signalBus->Subscribe<PurchaseSignal>(this, &LimitGiftController::OnPurchase);
  // The order matters: PickLastGift fills the offer map from the loaded list, and BuildShopItemMap
  // then looks in that map for offers to lay over the rows.
  PickLastGift();
  BuildShopItemMap();
  _routines.StartRoutine(Countdown());
}

void LimitGiftController::Dispose() {
  if (_signalBus && _purchaseToken) _signalBus->TryUnsubscribe(_purchaseToken);
  _purchaseToken = {};
  _routines.StopAllRoutines();
}

engine::Routine LimitGiftController::Countdown() {
  // Fires once as soon as the routine runs and again after each delay. The loop has no exit of its
  // own; Dispose stops it.
  while (true) {
    if (_signalBus) _signalBus->Fire(UILimitedPerMinSignal(true));
    co_await engine::Delay(kCountdownMillis);
  }
}

void LimitGiftController::PickLastGift() {
  // Cleared first, so that once every offer is bought there is none.
  _lastGift = nullptr;
  // Bought offers still enter the map, but cannot become the latest. With request times 100, 300
  // (bought) and 200, the one at 200 is picked. On equal times the earlier in the list stays.
  for (const auto& offer : _offers) {
    if (offer->PurchaseID.empty()) continue;
    _limitGiftDic[offer->PurchaseID] = offer;
    if (offer->BuyStatus) continue;
    if (!_lastGift || _lastGift->RequestTime < offer->RequestTime) _lastGift = offer;
  }
}

void LimitGiftController::BuildShopItemMap() {
  _shopConfigDic.clear();
  if (!_shopConfig) return;
  for (ShopConfigData& row : _shopConfig->dataArray) {
    // The map points into dataArray, so that vector must not grow or be replaced while the map is
    // in use. If two rows share a product id, the later one is kept.
    _shopConfigDic[ProductId(row)] = &row;
    auto offer = _limitGiftDic.find(ProductId(row));
    if (offer != _limitGiftDic.end()) Overlay(*offer->second, row);
  }
  // Set only when there was a shop table. Until then ProcessGiftInfo ignores offers.
  _shopMapBuilt = true;
}

// Changes the shared shop table in place, so other readers of the row see the offer's contents and
// price.
void LimitGiftController::Overlay(const LimitGiftEntity& offer, ShopConfigData& row) {
  row.prop1 = offer.Prop1;
  row.prop2 = offer.Prop2;
  row.prop3 = offer.Prop3;
  row.gold = offer.Gold;
  row.defaultprice = PriceText(offer.Cost);
  row.discount = offer.Badge + offer.Badge2;
  row.name = offer.Name;
}

std::string LimitGiftController::PriceText(int32_t cents) {
  std::array<char, 64> digits{};
  const float dollars = static_cast<float>(cents) / 100.0f;
  // Without a precision, to_chars writes the shortest text that reads back as the same float, so
  // no zeros are padded: 499 gives $4.99, 450 gives $4.5 and 500 gives $5. If the conversion
  // fails, whole dollars are shown.
  auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), dollars, std::chars_format::fixed);
  if (error != std::errc()) return "$" + std::to_string(cents / 100);
  return "$" + std::string(digits.data(), end);
}

void LimitGiftController::Save(const LimitGiftEntity& offer) {
  // A failed write is only logged. The offer in memory keeps its new values for the rest of the
  // session.
  if (_collection && !_collection->Upsert(offer)) {
    engine::LogError("offer " + std::to_string(offer.Id) + " could not be saved", kLog);
  }
}

// [SECTION] requests and replies

std::shared_ptr<GiftInfo> LimitGiftController::RequestGiftInfo(const std::string& behavior, int32_t levelId,
                                                                const std::string& propId) {
  nlohmann::ordered_json message;
  message["behavior"] = behavior;
  const GlobalDataController* profile = _globalDataController;
  message["current_coins"] = profile ? profile->Coin() : int64_t(0);
  nlohmann::ordered_json props;
  // The prop numbers do not follow the order of the names: shuffle is 1, lightning 2, get_start 3
  // and parrot 4. The counts are sent as a JSON string inside the message, not as a nested object.
  props["parrot"] = profile ? profile->Prop4() : 0;
  props["get_start"] = profile ? profile->Prop3() : 0;
  props["shuffle"] = profile ? profile->Prop1() : 0;
  props["lightning"] = profile ? profile->Prop2() : 0;
  message["current_props"] = props.dump();
  message["level_id"] = levelId;
  if (!propId.empty()) message["used_prop"] = propId;

  std::string reply;
  if (_source) {
    reply = _source->GetGiftInfo(message);
  } else if (_wordController) {
    reply = _wordController->GetGiftInfo(message);
  }
  if (reply.empty()) return nullptr;

  // With exceptions turned off, malformed text yields a discarded value instead of throwing. Valid
  // JSON that is not an object, such as a list, is refused too.
  auto json = nlohmann::json::parse(reply, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    engine::LogError("the offer reply to \"" + behavior + "\" is not a JSON object; no offer", kLog);
    return nullptr;
  }
  auto info = std::make_shared<GiftInfo>();
  // Reading the fields can still throw, for instance when a number arrives as text.
  try {
    json.get_to(*info);
  } catch (const nlohmann::json::exception& e) {
    engine::LogError("the offer reply to \"" + behavior + "\" cannot be read (" + e.what() + "); no offer", kLog);
    return nullptr;
  }
  if (const char* field = NegativeField(*info)) {
    engine::LogError("the offer reply to \"" + behavior + "\" has a negative \"" + field + "\"; no offer", kLog);
    return nullptr;
  }
  // Reached only by a reply that passed the checks, so a refused one leaves the shop row and the
  // stored offer untouched. The info is returned even if its sku matches no shop row.
  ProcessGiftInfo(*info);
  return info;
}

void LimitGiftController::ProcessGiftInfo(const GiftInfo& giftInfo) {
  if (!_shopMapBuilt) return;
  auto item = _shopConfigDic.find(giftInfo.sku);
  if (item == _shopConfigDic.end()) return;
  engine::Log("ShopConfig count : " + std::to_string(_shopConfigDic.size()) + ", contains " + giftInfo.sku +
                  " : True",
              kLog);
  // A reference to the live row, so the shop table itself changes.
  ShopConfigData& row = *item->second;
  row.prop1 = giftInfo.shuffle;
  row.gold = giftInfo.coins;
  row.prop2 = giftInfo.lightning;
  row.prop3 = giftInfo.get_start;
  row.discount = giftInfo.badge + giftInfo.badge2;
  row.name = giftInfo.description;
  row.defaultprice = PriceText(giftInfo.cost);

  // Indexing creates an empty slot for a new sku, and since this is a reference, filling it also
  // fills the map. A known sku reuses its object, so whoever holds that offer sees the new values.
  std::shared_ptr<LimitGiftEntity>& offer = _limitGiftDic[giftInfo.sku];
  if (!offer) {
    offer = std::make_shared<LimitGiftEntity>();
    offer->Id = row.id;
    offer->PurchaseID = giftInfo.sku;
    // Kept in the offer list as well, so that it counts when LastGift is picked again.
    _offers.push_back(offer);
  }
  const int64_t now = TimeHelper::GetTimeStamp(true);
  offer->Gold = row.gold;
  offer->Prop1 = row.prop1;
  offer->Prop2 = row.prop2;
  offer->Prop3 = row.prop3;
  offer->Name = row.name;
  offer->Badge = giftInfo.badge;
  offer->Badge2 = giftInfo.badge2;
  // Counted from the moment of the reply: with now at 1000 and a duration of 3600 the offer
  // expires at 4600.
  offer->ExpireTime = now + giftInfo.duration;
  offer->ShowInterval = giftInfo.cd_seconds;
  offer->PurchaseID = giftInfo.sku;
  offer->Cost = giftInfo.cost;
  offer->MinLevel = giftInfo.min_level;
  offer->RequestTime = now;
  // An offer bought earlier is open for purchase again once a new reply brings it back.
  offer->BuyStatus = false;
  // Saved and made the latest before the panel signal goes out, so its receivers find the state
  // complete.
  Save(*offer);

  _lastGift = offer;
  if (_signalBus) _signalBus->Fire(UISignal("LimitGiftPanel", EState::EShow, offer));
}

void LimitGiftController::OnFocus() {
  // The returned info is not needed, as a usable reply has already been applied and announced.
  // Without a profile the level is sent as 0.
  RequestGiftInfo("resume", _globalDataController ? _globalDataController->CurrentLevel() : 0, "");
}

// [SECTION] purchases

void LimitGiftController::OnPurchase(PurchaseSignal& signal) {
  if (!signal.ShopConfigData) return;
  auto offer = _limitGiftDic.find(ProductId(*signal.ShopConfigData));
  if (offer != _limitGiftDic.end()) {
    // Expiry is moved to now and the offer marked bought before PickLastGift runs below, so it
    // cannot be picked again. Products without an offer skip this, but still send the tip signal.
    offer->second->ExpireTime = TimeHelper::GetTimeStamp(true);
    offer->second->BuyStatus = true;
    Save(*offer->second);
  }
  if (_signalBus) _signalBus->Fire(UILimitedTipSignal(false, false));
  PickLastGift();
}

void LimitGiftController::EnterLimitPurchasing(ELimitGiftT) {
  // The purchase takes the offer on show, not the kind passed in.
  if (!_curLimitGift) {
    engine::LogWarning("-----> PURCHASE EnterLimitPurchasing with no offer on show; nothing bought", kLog);
    return;
  }
  engine::Log("-----> PURCHASE EnterLimitPurchasing " + std::to_string(_curLimitGift->id), kLog);
  if (_purchase) _purchase->Purchase(*_curLimitGift);
}

// [SECTION] lookups

ShopConfigData* LimitGiftController::GetShopConfigData(const std::string& purchaseID) {
  // The result is the live row in the shop table, not a copy. An unknown id is logged and gives
  // null.
  auto item = _shopConfigDic.find(purchaseID);
  if (item == _shopConfigDic.end()) {
    engine::LogError("LimitGift _shopConfigDic not contains : " + purchaseID, kLog);
    return nullptr;
  }
  return item->second;
}

ShopConfigData* LimitGiftController::GetLimitGiftConfig(ELimitGiftT t) {
  const int32_t id = static_cast<int32_t>(t);
  if (id <= 0 || !_shopConfig) return nullptr;
  auto& rows = _shopConfig->dataArray;
  // Quick path for tables whose ids run 1, 2, 3 in order: id 3 is looked for at index 2. The id is
  // compared as well, so a table in another order falls through to the search.
  if (static_cast<size_t>(id) <= rows.size() && rows[id - 1].id == id) return &rows[id - 1];
  for (ShopConfigData& row : rows) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

std::string LimitGiftController::FormatDiscount(const std::string& discount) {
  std::string result;
  size_t start = 0;
  bool first = true;
  while (true) {
    const size_t cut = discount.find('%', start);
    const std::string piece = discount.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
    // The first piece gets its percent sign back and later ones go on new lines without it:
    // "50%OFF" becomes "50%", a line break and "OFF". Text without a sign gains one, so "50" gives
    // "50%".
    result += first ? piece + "%" : "\n" + piece;
    first = false;
    if (cut == std::string::npos) break;
    start = cut + 1;
  }
  return result;
}

// [SECTION] operations the game does not call

bool LimitGiftController::CheckShowLimitGiftPanel(int32_t currentLevel) {
  const int64_t now = TimeHelper::GetTimeStamp(true);
  std::shared_ptr<LimitGiftEntity> cheapest;
  for (const auto& [id, offer] : _limitGiftDic) {
    // An offer qualifies only once its next show time has passed, the player has reached its level
    // and it is not bought. Of those, the cheapest is taken.
    if (offer->NextShowTime >= now || offer->MinLevel > currentLevel || offer->BuyStatus) continue;
    if (!cheapest || offer->Cost < cheapest->Cost) cheapest = offer;
  }
  if (cheapest) ShowLimitGift(cheapest->PurchaseID);
  return false;
}

void LimitGiftController::ShowLimitGift(const std::string& purchaseID) {
  auto offer = _limitGiftDic.find(purchaseID);
  if (offer == _limitGiftDic.end()) return;
  // Only pushes back the next showing and stores it; no signal is sent. At 1000 with an interval
  // of 600 the offer qualifies again from 1601.
  offer->second->NextShowTime = TimeHelper::GetTimeStamp(true) + offer->second->ShowInterval;
  Save(*offer->second);
}

bool LimitGiftController::IsOutGiftIntervalTime() const {
  if (!_globalDataController) return false;
  return TimeHelper::GetTimeStamp(true) - _globalDataController->LastLimitGiftRecordTime() >= _cdSixH;
}

bool LimitGiftController::MinutePassed() {
  // Meant for one call per frame, since each call takes off the whole frame time. The count
  // restarts from the full cycle, and time beyond zero is not carried over.
  _checkCycle -= engine::Time().DeltaTime();
  if (_checkCycle > 0) return false;
  _checkCycle = CHECKCYCLE;
  return true;
}

void LimitGiftController::OnLimitTimingFinish(int32_t id) {
  if (_signalBus) _signalBus->Fire(UILimitedTipSignal(false, false));
  if (_globalDataController) _globalDataController->SaveLimitGift(id, false);
  _curLimitGift = nullptr;
}

bool LimitGiftController::IsNextForceMega() const {
  if (!_globalDataController) return false;
  // True needs three things: no mega offer on record, a last shown offer with one of the four ids
  // below, and a purchase recorded for that offer.
  if (_globalDataController->GetLimitGiftEntityById(ELimitGiftT::E5_MEGA)) return false;
  const int32_t last = _globalDataController->LastShowLimitGiftId();
  if (last != 1 && last != 15 && last != 16 && last != 17) return false;
  auto offer = _globalDataController->GetLimitGiftEntityById(last);
  return offer && !offer->PuchasingRecord.empty();
}

bool LimitGiftController::CheckPropGiftShow(ELimitGiftT t) const {
  if (!_globalDataController) return false;
  return !_globalDataController->GetLimitGiftEntityById(t) && !IsNextForceMega();
}

bool LimitGiftController::LastPropShowPropLimit(ELimitGiftT& id) const {
  // Zeroed first, so the caller gets a defined value whenever the result is false.
  id = static_cast<ELimitGiftT>(0);
  if (!_globalDataController) return false;
  const GlobalDataController& profile = *_globalDataController;
  const std::array<std::pair<ELimitGiftT, int32_t>, 3> kinds = {
      {{ELimitGiftT::EProp1_SHUFFLE, profile.Prop1()},
       {ELimitGiftT::EProp2_SPYGLASS, profile.Prop2()},
       {ELimitGiftT::EProp3_HINT, profile.Prop3()}}};
  // The first match wins, so shuffle goes before the other two. The position plus one is the prop
  // number for the unlock check, so the array must stay in prop order. A prop qualifies when it is
  // unlocked, used up and has no offer on record.
  for (size_t i = 0; i < kinds.size(); ++i) {
    const auto [kind, count] = kinds[i];
    if (profile.GetPropUnlock(static_cast<int32_t>(i + 1)) && count == 0 && !profile.GetLimitGiftEntityById(kind)) {
      id = kind;
      return true;
    }
  }
  return false;
}

void LimitGiftController::NewCurLimitConfig(ELimitGiftT t) {
  if (_globalDataController) _globalDataController->NewLimitGift(static_cast<int32_t>(t));
}

}  // namespace tessary
