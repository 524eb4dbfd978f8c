#pragma once
// UI_WidgetPanelTop: the one bar across the top of every screen (settings, return, level
// chooser on the left; shop with the coin counter, lives with the recovery countdown and
// the cash balance on the right). Made once by the global UI, which injects it and calls
// Initialize; it lives as long as the game scene.
//
// Coin counter: a bare UICoinSignal shows the stored balance; a count-up step adds AddNum to
// the number shown (read as a 64-bit decimal; a title that is not one shows the balance).
// The lives countdown restarts at every HPSignal and never shows less than 0 seconds; it
// is a toolkit timer owned by the bar, so it ends with it. Flights outliving the bar fire
// their counter signals but never touch it.
//
// It reads from the container (Inject): the signal bus, GlobalDataController,
// HPController, and the ports ILimitOfferSource, ICashBridge, ICoinFlight, IBottomStrip
// (widget_ports.h; each logged once and given its safe answer when unbound).
#include <functional>
#include <memory>

#include "engine/di/signal_bus.h"
#include "ui/PkgCommon/UI_WidgetPanelTop.h"
#include "ui/widget_panel_top.h"

namespace engine {
class GTweener;
}

namespace tessary {

class GlobalDataController;
class HPController;
class ILimitOfferSource;
class ICashBridge;
class ICoinFlight;
class IBottomStrip;
struct PurchaseSignal;

class UI_WidgetPanelTop : public PkgCommon::UI_WidgetPanelTop, public IWidgetPanelTop {
 public:
  static constexpr const char* kAddGoldAudio = "Assets/AssetBundle/Audio/add_gold.ogg";

  void Inject(engine::Container& container) override;
  void Initialize() override;
  void Dispose() override;

  void ShowInitData(EWidgetTopType type) override;
  engine::GObject* GetCoinAnimTarget() override;
  engine::GObject* GetPaypalAnimTarget() override;
  void RefreshCoin(const UICoinSignal* signal) override;
  void ShowCoinAnim(engine::Vec3 start, int64_t goldNum) override;
  void ShowPaypal(bool show) override;
  void SetBtnReturnCallback(std::function<void()> action) override;
  void SetBtnShopCallBack(std::function<void()> action, bool touchable) override;
  void SetBtnShopTouch(bool touchable) override;
  void SetBtnReturnTouch(bool touchable) override;
  void SetTouch(bool touchable) override { SetTouchable(touchable); }
  void DisableAllButtons() override { SetThreeTouch(false); }
  void EnableAllButtons() override { SetThreeTouch(true); }
  EWidgetTopType TopType() const override { return _eWidgetTopType; }
  bool IsTouch() const override { return Touchable(); }
  engine::GObject* GetTopChild(std::string_view name) override { return GetChild(name); }

  void ShowHP();
  void SetExistsLimitGift(bool has);
  void onBtnSet();
  void onBtnLevelChoose();
  void onBtnShop();
  // The lives countdown is running.
  bool CountdownRunning() const;

 private:
  void DoShowRecoveryDuration();
  void OnPurchaseHandler(PurchaseSignal& signal);
  void OnQoCashRefreshHandler();
  void OnQoCollectHandler(bool success);
  void SetThreeTouch(bool touchable);
  engine::Vec3 RootCentre() const;

  engine::SignalBus* _bus = nullptr;
  engine::Container* _container = nullptr;
  GlobalDataController* _global = nullptr;
  HPController* _hp = nullptr;
  ILimitOfferSource* _limitGift = nullptr;
  ICashBridge* _cash = nullptr;
  ICoinFlight* _flight = nullptr;
  IBottomStrip* _bottom = nullptr;
  EWidgetTopType _eWidgetTopType = EWidgetTopType::EMain;
  std::vector<engine::ScopedSignalToken> _tokens;
  std::shared_ptr<engine::GTweener> _countdown;
};

}  // namespace tessary
