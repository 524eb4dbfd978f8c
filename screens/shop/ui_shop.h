#pragma once
// The shop ("Shop"): the running limited offers first, then the shop table's rows, one cell
// each; a tap on a cell buys its row through the store, and a bought item (PurchaseSignal)
// updates the list in place. Leaving while a rewarded video is ready first offers coins
// for watching one ("shop_close_coin"); the offer ends by its close button, by the video's
// reward (coins credited, then flown to the top bar's counter) or by the rich panel's own
// close, and each way scales the offer away and leaves the shop, once.
//
// [SECTION] Rules
//  - Leaving fires UISignal "Shop" EClose last; after it the shop touches nothing of itself.
//    Tween completions reach the shop only through a weak pointer, and the coin flight's
//    landings hold only the signal bus, so coins still flying count the counter up after the
//    shop is gone.
//  - The reward counts once, only for a video asked for from the offer: a second REWARD, or
//    one without an offer, grants nothing. While that video runs the shop does not leave
//    (the rich panel closes itself when its video starts); it leaves at the outcome.
//  - An offer whose product is no shop row is listed empty; a tap on it buys nothing (logged).
//
// Inject reads: the signal bus, the container (it injects the cells), GlobalUIController,
// GlobalDataController, the ShopConfig table, ADController (not bound: no video is ready,
// so there is no close offer), InduceController (not bound: the built-in settings of the
// placement, 50 coins), LimitGiftController (not bound: no offer is listed), InfoController
// and AnalysisController (not bound: no analytics), and the port ICoinFlight (not bound: the
// coins land at once).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/cloud_data.h"
#include "data/signals.h"
#include "engine/di/signal_bus.h"
#include "framework/ui_types.h"
#include "ui/PkgShop/UI_Shop.h"
#include "ui/board_lock.h"

namespace tessary {

class ADController;
class AnalysisController;
class GlobalDataController;
class GlobalUIController;
class ICoinFlight;
class IWidgetPanelTop;
class InduceController;
class InfoController;
class LimitGiftController;
struct ShopConfig;

class UIShop : public PkgShop::UI_Shop, public ILayout {
 public:
  static constexpr int32_t kSortingOrder = 5000;
  static constexpr const char* kPlace = "shop_close_coin";
  static constexpr const char* kAdReason = "商城广告";
  static constexpr const char* kShopSucAudio = "Assets/AssetBundle/Audio/ShopSuc.ogg";
  static constexpr float kCellPopSeconds = 0.1f;

  void Inject(engine::Container& container);
  void OnCreate(const std::shared_ptr<IUIData>& data) override;
  void OnShow(const std::shared_ptr<IUIData>& data) override;
  void OnLanguage() override {}
  void OnHide(const std::shared_ptr<IUIData>& data) override;
  void OnClose(const std::shared_ptr<IUIData>& data) override;
  void OnBackClick() override { OnBtnReturn(); }

  void CreateList();
  void OnBtnReturn();
  void OnADClick();
  void OnADCloseClick();
  void HideWidgetAD();
  void ShowCoinAnim(int32_t goldNum);
  void OnPurchaseHandler(const PurchaseSignal& signal);
  void OnRewardADHandler(const RewardADSignal& signal);

  // The close offer is up (from its pop-up until it is scaled away).
  bool OfferShown() const { return _offerShown; }
  bool IsLeaving() const { return _leaving; }
  engine::GObject* RemoveADSCell() const { return _removeADS; }
  engine::GObject* LimitPackage() const { return _limitPackage; }
  // The close placement's settings: the ad service's, else the built-in ones.
  CloudData ShopClose() const;

 private:
  void TweenFade(const std::vector<engine::GObject*>& objects, bool toZero, std::function<void()> callback);
  void PopInCells();
  void Leave();
  engine::GObject* OfferWidget() const;
  // Runs f on this shop when it is still alive and not disposed.
  std::function<void()> WhileAlive(std::function<void(UIShop&)> f);

  engine::SignalBus* _signalBus = nullptr;
  engine::Container* _container = nullptr;
  GlobalUIController* _globalUI = nullptr;
  GlobalDataController* _globalData = nullptr;
  const ShopConfig* _shopConfig = nullptr;
  ADController* _ads = nullptr;
  InduceController* _induce = nullptr;
  LimitGiftController* _limitGift = nullptr;
  InfoController* _info = nullptr;
  AnalysisController* _analysis = nullptr;
  ICoinFlight* _flight = nullptr;

  std::vector<engine::ScopedSignalToken> _tokens;
  BoardLock _lock;
  std::vector<engine::GObject*> _fadeObj;
  std::vector<engine::GObject*> _tweenObj;
  double _openTime = 0;
  engine::GObject* _removeADS = nullptr;
  engine::GObject* _limitPackage = nullptr;
  IWidgetPanelTop* _uiWidgetPanelTop = nullptr;
  std::string _preUI;
  bool _isPaid = false;
  bool _offerShown = false;
  bool _offerHiding = false;
  bool _videoPending = false;   // the offer's video was asked for and has no outcome yet
  bool _leaveDeferred = false;  // the offer went away while its video ran
  bool _granted = false;
  bool _leaving = false;
};

}  // namespace tessary
