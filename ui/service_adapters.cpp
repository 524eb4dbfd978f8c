#include "ui/service_adapters.h"

#include "board/background_controller.h"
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

std::shared_ptr<ShopConfigData> LimitOfferAdapter::GetShopConfigData(const std::string& purchaseId) {
  const ShopConfigData* row = _limitGift ? _limitGift->GetShopConfigData(purchaseId) : nullptr;
  return row ? std::make_shared<ShopConfigData>(*row) : nullptr;
}

std::shared_ptr<LimitGiftEntity> LimitOfferAdapter::LastGift() {
  return _limitGift ? _limitGift->LastGift() : nullptr;
}

void CashBridgeAdapter::Inject(engine::Container& container) { _qo = container.TryResolve<QoController>(); }

bool CashBridgeAdapter::HasQo() const { return _qo && _qo->HasQo(); }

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

void WordLookupAdapter::Inject(engine::Container& container) {
  _dictionary = container.TryResolve<DictionaryController>();
}

void WordLookupAdapter::Translate(const std::string& word, Answer answer) {
  if (!_dictionary) {
    if (answer) answer(word, false, DictionaryController::kNetworkError);
    return;
  }
  const uint64_t id = _nextId++;
  Lookup& lookup = _pending[id];
  lookup.word = word;
  lookup.answer = std::move(answer);
  lookup.listener =
      _dictionary->OnGetData.Add([this, id](bool success, const std::string& content) { Finish(id, success, content); });
  _dictionary->Translate(word);
}

void WordLookupAdapter::Finish(uint64_t id, bool success, const std::string& content) {
  auto it = _pending.find(id);
  if (it == _pending.end()) return;
  const std::string word = std::move(it->second.word);
  Answer answer = std::move(it->second.answer);
  _pending.erase(it);  // removes its listener: this lookup answers once
  if (answer) answer(word, success, content);
}

void BindServiceAdapters(engine::Container& container) {
  container.Bind<ScreenStateAdapter>().As<IScreenState>().AsSingle();
  container.Bind<TopBarTouchAdapter>().As<ITopBarTouch>().AsSingle();
  container.Bind<ShopStoreAdapter>().As<IShopStore>().AsSingle();
  container.Bind<LimitOfferAdapter>().As<ILimitOfferSource>().AsSingle();
  container.Bind<CashBridgeAdapter>().As<ICashBridge>().AsSingle();
  container.Bind<StoreRatingAdapter>().As<IStoreRating>().AsSingle();
  container.Bind<BottomStripAdapter>().As<IBottomStrip>().AsSingle();
  container.Bind<WordLookupAdapter>().As<IWordLookup>().AsSingle();
}

}  // namespace tessary
