/*
 * Connects the ports used by the board and the widgets to the controllers that do the work. Most
 * adapters only test a pointer found in Inject and forward the call. Two do more:
 * CoinFlightAdapter converts points to the UI camera's world and counts landings so that the
 * finish callback runs at the right time, and WordLookupAdapter turns the dictionary's shared
 * reply event into one answer per lookup. BindServiceAdapters registers them all, together with
 * the in-level adapters.
 */
#include "ui/service_adapters.h"
#include "ui/ingame_service_adapters.h"

#include <limits>

#include "board/background_controller.h"
#include "board/camera_controller.h"
#include "board/reward_animation.h"
#include "engine/core/log.h"
#include "framework/fgui_pos_util.h"
#include "data/shop_config.h"
#include "engine/di/container.h"
#include "services/dictionary_controller.h"
#include "services/limit_gift_controller.h"
#include "services/purchase_controller.h"
#include "services/qo_controller.h"
#include "services/tool_controller.h"
#include "ui/global_ui_controller.h"
#include "ui/ui_controller.h"
#include "ui/widget_panel_top.h"

namespace tessary {

void ScreenStateAdapter::Inject(engine::Container& container) { _ui = container.TryResolve<UIController>(); }

bool ScreenStateAdapter::HasUI(std::string_view name) const { return _ui && _ui->HasUI(name); }

void TopBarTouchAdapter::Inject(engine::Container& container) {
  _global = container.TryResolve<GlobalUIController>();
}

// The bar is asked for at each call and not kept in Inject, since it may be made later than this
// adapter.
void TopBarTouchAdapter::SetTouch(bool istouch) {
  if (IWidgetPanelTop* top = _global ? _global->WidgetPanelTop() : nullptr) top->SetTouch(istouch);
}

void ShopStoreAdapter::Inject(engine::Container& container) {
  _purchase = container.TryResolve<PurchaseController>();
}

std::string ShopStoreAdapter::GetPriceString(const ShopConfigData& row) {
  return _purchase ? _purchase->GetPriceString(row) : row.Defaultprice();
}

void ShopStoreAdapter::Purchase(const ShopConfigData& row) {
  if (_purchase) _purchase->Purchase(row);
}

void LimitOfferAdapter::Inject(engine::Container& container) {
  _limitGift = container.TryResolve<LimitGiftController>();
}

// Copies the row, so the caller's object stays valid whatever the service does with its own; an
// unknown id gives null.
std::shared_ptr<ShopConfigData> LimitOfferAdapter::GetShopConfigData(const std::string& purchaseId) {
  const ShopConfigData* row = _limitGift ? _limitGift->GetShopConfigData(purchaseId) : nullptr;
  return row ? std::make_shared<ShopConfigData>(*row) : nullptr;
}

std::shared_ptr<LimitGiftEntity> LimitOfferAdapter::LastGift() {
  return _limitGift ? _limitGift->LastGift() : nullptr;
}

void CashBridgeAdapter::Inject(engine::Container& container) { _qo = container.TryResolve<QoController>(); }

bool CashBridgeAdapter::HasQo() const { return _qo && _qo->HasQo(); }

// Falls back to an empty text, whereas the in-level cash adapter asks NoInGameCash for its
// default.
std::string CashBridgeAdapter::CashStr(bool withDollar) const { return _qo ? _qo->CashStr(withDollar) : ""; }

void CashBridgeAdapter::ShowTixian() {
  if (_qo) _qo->ShowTixian();
}

void StoreRatingAdapter::Inject(engine::Container& container) { _tool = container.TryResolve<ToolController>(); }

void StoreRatingAdapter::OpenAppStoreForRate() {
  if (_tool) _tool->OpenAppStoreForRate();
}

void BottomStripAdapter::Inject(engine::Container& container) {
  _background = container.TryResolve<BackgroundController>();
}

void BottomStripAdapter::HideBottom(bool hide) {
  if (_background) _background->HideBottom(hide);
}

void CoinFlightAdapter::Inject(engine::Container& container) {
  _coins = container.TryResolve<RewardAnimation>();
  _cash = container.TryResolve<PaypalAnimation>();
  _camera = container.TryResolve<engine::Camera>(CameraController::kUICameraId);
}

// Drops z and dereferences _camera unchecked; both flight methods test the camera before they get
// here.
engine::Vec3 CoinFlightAdapter::World(engine::Vec3 root) const {
  return FGUIPosUtil::LogicGloablPosToWorld({root.x, root.y}, *_camera);
}

// The counter is shared because std::function may be copied, and all copies must count down
// together. With count 3, the third call takes it from 1 to 0 and runs onFinish after its own
// onLanding; a fourth call returns at once. A count of 0 would never run onFinish, so PlayCoinAnim
// handles that case itself.
std::function<void(int32_t)> CoinFlightAdapter::CountLandings(int32_t count, std::function<void(int64_t)> onLanding,
                                                              std::function<void()> onFinish) {
  auto left = std::make_shared<int32_t>(count);
  return [left, onLanding = std::move(onLanding), onFinish = std::move(onFinish)](int32_t share) {
    if (*left <= 0) return;
    if (onLanding) onLanding(share);
    if (--*left == 0 && onFinish) onFinish();
  };
}

void CoinFlightAdapter::PlayCoinAnim(engine::Vec3 from, engine::Vec3 to, int64_t amount, float radius, int style,
                                     std::function<void(int64_t share)> onLanding, std::function<void()> onFinish) {
  if (amount > std::numeric_limits<int32_t>::max()) {
    engine::LogWarning("a flight of " + std::to_string(amount) + " coins is too large to show; they land at once",
                       "CoinFlightAdapter");
  }
  // The range test must come before the cast to int32_t. An amount of 3000000000 is above
  // 2147483647, so fly is false, count is 0 and onLanding gets the whole amount in one call.
  const bool fly = _coins && _camera && amount <= std::numeric_limits<int32_t>::max();
  const int32_t count = fly ? CoinFlight::SplitAmount(int32_t(amount)).count : 0;
  if (count == 0) {
    if (amount > 0 && onLanding) onLanding(amount);
    // Runs even when nothing landed, so a caller waiting for the end of the flight is not left
    // hanging.
    if (onFinish) onFinish();
    return;
  }
  // count has to equal the number of landings the flight reports: with fewer landings onFinish
  // would not run, and any extra ones are ignored.
  _coins->PlayCoinAnim(World(from), World(to), int32_t(amount), radius,
                       CountLandings(count, std::move(onLanding), std::move(onFinish)), style);
}

// onLanding takes no share and runs at each step the flight reports, but only once when no flight
// is possible. There is no finish callback.
void CoinFlightAdapter::PlayPaypalAnim(engine::Vec3 from, engine::Vec3 to, int count, float radius, int style,
                                       std::function<void()> onLanding) {
  if (!_cash || !_camera || CoinFlight::SplitAmount(count).count == 0) {
    if (count > 0 && onLanding) onLanding();
    return;
  }
  _cash->PlayPaypalAnim(World(from), World(to), count, radius, [onLanding = std::move(onLanding)](int32_t) {
    if (onLanding) onLanding();
  }, style);
}

void WordLookupAdapter::Inject(engine::Container& container) {
  _dictionary = container.TryResolve<DictionaryController>();
}

void WordLookupAdapter::Translate(const std::string& word, Answer answer) {
  if (!_dictionary) {
    if (answer) answer(word, false, DictionaryController::kNetworkError);
    return;
  }
  // The id, not the word, is the key, so two lookups of the same word can wait side by side.
  const uint64_t id = _nextId++;
  Lookup& lookup = _pending[id];
  lookup.word = word;
  lookup.answer = std::move(answer);
  // The listener is added before the request goes out, so a reply given during Translate is still
  // caught. It captures this, so the adapter must not move while lookups are pending.
  lookup.listener =
      _dictionary->OnGetData.Add([this, id](bool success, const std::string& content) { Finish(id, success, content); });
  _dictionary->Translate(word);
}

void WordLookupAdapter::Finish(uint64_t id, bool success, const std::string& content) {
  auto it = _pending.find(id);
  if (it == _pending.end()) return;
  // Word and answer are moved out first because the erase destroys the entry. Erasing before the
  // answer runs also lets the answer start a new lookup without meeting this one in _pending.
  const std::string word = std::move(it->second.word);
  Answer answer = std::move(it->second.answer);
  _pending.erase(it);  // removes its listener: this lookup answers once
  if (answer) answer(word, success, content);
}

// WordLookupAdapter keeps its waiting lookups in the instance, so its users share one _pending map
// through AsSingle.
void BindServiceAdapters(engine::Container& container) {
  container.Bind<ScreenStateAdapter>().As<IScreenState>().AsSingle();
  container.Bind<TopBarTouchAdapter>().As<ITopBarTouch>().AsSingle();
  container.Bind<ShopStoreAdapter>().As<IShopStore>().AsSingle();
  container.Bind<LimitOfferAdapter>().As<ILimitOfferSource>().AsSingle();
  container.Bind<CashBridgeAdapter>().As<ICashBridge>().AsSingle();
  container.Bind<StoreRatingAdapter>().As<IStoreRating>().AsSingle();
  container.Bind<BottomStripAdapter>().As<IBottomStrip>().AsSingle();
  container.Bind<WordLookupAdapter>().As<IWordLookup>().AsSingle();
  container.Bind<CoinFlightAdapter>().As<ICoinFlight>().AsSingle();
  BindInGameServiceAdapters(container);
}

}  // namespace tessary
