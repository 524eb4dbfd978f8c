#pragma once
// UI_WidgetInduceAd: the panel that presents what a rewarded placement gives (a prop, free
// coins or a coin amount: an icon page and a large "x" amount). The top overlay and the
// shop each hold one as their child "WidgetInduceAd". It grants nothing itself.
//
// The panel is open from Show until its close: closing (claim, close, collect, or the
// RewardADSignal of its placement) runs once per show; a close trigger while it is closed
// does nothing. It locks the board with a BoardLock, so its close unlocks only what it
// locked.
#include <functional>
#include <memory>
#include <string>

#include "data/signals.h"
#include "engine/di/signal_bus.h"
#include "framework/ui_types.h"
#include "ui/PkgCommon/UI_WidgetInduceAd.h"
#include "ui/board_lock.h"

namespace tessary {

class GlobalUIController;
class IWidgetPanelTop;
struct CloudData;

class UI_WidgetInduceAd : public PkgCommon::UI_WidgetInduceAd, public IUIElementEx {
 public:
  static constexpr const char* kTipTemplate = "[size=70] [color=#D264DC][b]x{value=100}[/b][/color][/size]";

  void Inject(engine::Container& container) override;
  void Initialize() override;
  void Dispose() override;

  void Show(const UIInduceAdPanelSignal& signal, std::function<void()> onViewCloseAnimFinish, bool isPublic,
            std::function<void()> callback);
  void InternalHide();
  void OnInduceClaimClick() { InternalHide(); }
  void OnInduceCloseClick() { InternalHide(); }
  void OnInduceAdClick() {}
  void OnCollectionClick();
  void OnAdRewardHandler(const RewardADSignal& adSignal);
  // Flies goldNum coins from the centre of the UI root onto the top bar's counter.
  void ShowCoinAnim(int goldNum);

  bool IsOpen() const { return _open; }
  const std::string& AdId() const { return _adId; }

  // The amount an offer shows: the pop gift's fallbacks (25 coins, 1 prop) when its setting
  // is 0, else the setting's amount.
  static int32_t GetPopGiftAmount(const CloudData& data);

 private:
  engine::SignalBus* _bus = nullptr;
  GlobalUIController* _global = nullptr;
  IWidgetPanelTop* _widgetPanelTop = nullptr;
  std::string _adId;
  bool _isPublic = false;
  bool _open = false;
  std::unique_ptr<UIInduceAdPanelSignal> _signal;
  std::function<void()> _onViewCloseAnimFinish;
  BoardLock _lock;
  engine::ScopedSignalToken _rewardToken;
};

}  // namespace tessary
