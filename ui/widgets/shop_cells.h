#pragma once
// The shop's cells, one class per kind of item, all of PkgShop and all IUIShopItem:
// UI_WidgetAds (ad removal), UI_WidgetCommonGift (gift pack), UI_WidgetSub (the coin item),
// UI_WidgetLimitGift (a limited-time offer). The shop makes each cell, injects it, calls one
// Init and Show. A click anywhere on a cell asks the store to buy the cell's row; a cell
// without a row (an offer whose product is no shop row) buys nothing and logs.
//
// They read from the container (Inject): LanSystem, IShopStore (unbound: the price is
// the row's Defaultprice and a buy does nothing), and for the offer cell the signal bus and
// ILimitOfferSource (unbound: no row, so the cell stays empty).
#include <functional>
#include <memory>
#include <string>

#include "data/limit_gift_entity.h"
#include "data/shop_config.h"
#include "engine/di/signal_bus.h"
#include "framework/ui_types.h"
#include "ui/PkgShop/UI_WidgetAds.h"
#include "ui/PkgShop/UI_WidgetCommonGift.h"
#include "ui/PkgShop/UI_WidgetLimitGift.h"
#include "ui/PkgShop/UI_WidgetSub.h"

namespace engine {
class GButton;
class GList;
}  // namespace engine

namespace tessary {

class IShopStore;
class ILimitOfferSource;
class LanSystem;

class IUIShopItem : public IUIElementEx {
 public:
  using BuyAction = std::function<void(engine::GObject*)>;
  virtual const BuyAction& OnBuyAction() const = 0;
  virtual void SetOnBuyAction(BuyAction action) = 0;
  virtual void Init(const ShopConfigData& shopConfig) = 0;
  virtual void Init(const LimitGiftEntity& giftInfo) = 0;
  virtual void Show() = 0;
};

// What every cell shares: the row, the store, the click.
class ShopCellCore {
 public:
  void Inject(engine::Container& container, const char* cell);
  std::string Price() const;
  void Buy(const char* cell) const;
  std::string Lan(const std::string& id) const;

  std::shared_ptr<ShopConfigData> _shopConfig;
  IUIShopItem::BuyAction _onBuyAction;

 private:
  IShopStore* _purchase = nullptr;
  LanSystem* _lan = nullptr;
};

template <class View>
class ShopCell : public View, public IUIShopItem {
 public:
  void Inject(engine::Container& container) override { _core.Inject(container, CellName()); }
  void Initialize() override {}
  const BuyAction& OnBuyAction() const override { return _core._onBuyAction; }
  void SetOnBuyAction(BuyAction action) override { _core._onBuyAction = std::move(action); }
  void Init(const ShopConfigData& shopConfig) override {
    _core._shopConfig = std::make_shared<ShopConfigData>(shopConfig);
  }
  void Init(const LimitGiftEntity&) override {}
  const ShopConfigData* Row() const { return _core._shopConfig.get(); }

  void OnConstruct() override {
    View::OnConstruct();
    this->onClick.Add([this] { OnClick(); });
  }

 protected:
  virtual const char* CellName() const = 0;
  virtual void OnClick() { _core.Buy(CellName()); }
  ShopCellCore _core;
};

class UI_WidgetAds : public ShopCell<PkgShop::UI_WidgetAds> {
 public:
  void Show() override;

 protected:
  const char* CellName() const override { return "UI_WidgetAds"; }
};

// The three prop count buttons of the gift-pack and offer cells, taken from "ListProp".
struct PropButtons {
  engine::GButton* prop[3] = {nullptr, nullptr, nullptr};
  // order: the list child of Prop1, Prop2, Prop3.
  void Take(engine::GList* list, const int (&order)[3], const char* cell);
  void Fill(const ShopConfigData& row);
};

class UI_WidgetCommonGift : public ShopCell<PkgShop::UI_WidgetCommonGift> {
 public:
  void OnConstruct() override;
  void Show() override;
  PropButtons props;

 protected:
  const char* CellName() const override { return "UI_WidgetCommonGift"; }
};

class UI_WidgetSub : public ShopCell<PkgShop::UI_WidgetSub> {
 public:
  void Show() override;

 protected:
  const char* CellName() const override { return "UI_WidgetSub"; }
};

class UI_WidgetLimitGift : public ShopCell<PkgShop::UI_WidgetLimitGift> {
 public:
  void Inject(engine::Container& container) override;
  void OnConstruct() override;
  void Init(const LimitGiftEntity& giftInfo) override;
  void Show() override;
  void Dispose() override;
  // The countdown (at Show and every UILimitedPerMinSignal).
  void ShowRemainTime();
  PropButtons props;

 protected:
  const char* CellName() const override { return "UI_WidgetLimitGift"; }
  void OnClick() override;

 private:
  engine::SignalBus* _bus = nullptr;
  ILimitOfferSource* _limitGift = nullptr;
  std::shared_ptr<LimitGiftEntity> _limitGiftEntity;
  engine::ScopedSignalToken _perSecond;
};

}  // namespace tessary
