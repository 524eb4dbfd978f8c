#pragma once
// The limited gift pack ("LimitGiftPanel"): one limited-time offer (its LimitGiftEntity is
// the screen's data): name, badges, price, the coins and props it holds, the time left. The
// price button buys the offer's shop row; any bought item, the offer's expiry or the close
// button closes the popup. The router routes nothing for this key, so the game never shows
// it; the class answers the screen manager like every other screen.
//
// [SECTION] Rules
//  - The offer's texts are shown as plain text, never as rich text or text templates.
//  - An offer whose product is no shop row shows, but its price button buys nothing (logged).
//  - Data that is not an offer: logged, and the popup closes at its show.
//  - It closes once: the first way out starts the exit and later ones do nothing; the exit's
//    end fires "LimitGiftPanel" EClose last and reaches the popup only through a weak pointer.
//
// Inject reads: the signal bus, LimitGiftController (not bound: no shop row for the offer)
// and PurchaseController (not bound: the price button buys nothing).
#include <memory>

#include "data/limit_gift_entity.h"
#include "data/signals.h"
#include "engine/di/signal_bus.h"
#include "framework/ui_types.h"
#include "ui/PkgCommon/UI_LimitGiftPanel.h"
#include "ui/board_lock.h"

namespace tessary {

class LimitGiftController;
class PurchaseController;
struct ShopConfigData;

class UILimitGiftPanel : public PkgCommon::UI_LimitGiftPanel, public ILayout {
 public:
  static constexpr float kSingleItemScale = 1.5f;

  void Inject(engine::Container& container);
  void OnCreate(const std::shared_ptr<IUIData>& data) override;
  void OnShow(const std::shared_ptr<IUIData>& data) override;
  void OnLanguage() override {}
  void OnHide(const std::shared_ptr<IUIData>&) override {}
  void OnClose(const std::shared_ptr<IUIData>& data) override;
  void OnBackClick() override {}

  void ShowGift();
  void ShowDuration();
  void ClosePanel();
  void OnLimitedTimeRefresh(const UILimitedPerMinSignal& signal);
  void OnPurchaseHandler(const PurchaseSignal& signal);
  void OnCollectClick();

  bool Closing() const { return _closing; }
  const ShopConfigData* ShopConfig() const { return _shopConfig; }

 private:
  engine::SignalBus* _signalBus = nullptr;
  LimitGiftController* _limitGift = nullptr;
  PurchaseController* _purchase = nullptr;
  std::shared_ptr<LimitGiftEntity> _limitGiftEntity;
  const ShopConfigData* _shopConfig = nullptr;
  std::vector<engine::ScopedSignalToken> _tokens;
  BoardLock _lock;
  bool _closing = false;
};

}  // namespace tessary
