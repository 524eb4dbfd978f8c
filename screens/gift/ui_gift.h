#pragma once
// The daily gift box ("Gift"): three closed boxes; the tapped one moves to the middle, grows
// and opens, and the reward the daily gift service draws rises out of it. The player claims
// it, or, from the second daily gift on, watches the video "GAME_LOGIN" for twice the
// amount. A cash gift goes to the cash-reward module instead. Then the popup shrinks away and
// closes itself; the home screen behind it is faded while it is up.
//
// [SECTION] Rules
//  - One grant per show: the claim and the video's reward each clear _canCollected, so a
//    second claim, a reward after a claim, or a second reward grants nothing.
//  - The popup always ends: props and any kind the table does not know close right after
//    the claim; coins at the first landing of their flight (or when the flight ends or
//    sends none); a cash gift once the cash module's daily reward is done, or after
//    kCashWaitSeconds at the latest.
//  - Hide runs once and fires "Gift" EClose last; tween completions and flights reach the
//    popup only through a weak pointer, and coins still flying count the counter up after
//    it is gone.
//
// Inject reads: the signal bus, GlobalUIController, GlobalDataController, GiftController
// (not bound: the gift is an empty row, which grants nothing), ADController (not bound: "NO
// ADS"), InfoController (not bound: no analytics), and the ports IGiftCashReward (not bound:
// the cash module is closed) and ICoinFlight (not bound: the coins land at once).
#include <cstdint>
#include <memory>
#include <string>

#include "data/gift_config.h"
#include "data/signals.h"
#include "engine/core/math.h"
#include "engine/di/signal_bus.h"
#include "engine/routine/routine_host.h"
#include "engine/routine/task.h"
#include "framework/ui_types.h"
#include "ui/widgets/small_views.h"

namespace tessary {

class ADController;
class GiftController;
class GlobalDataController;
class GlobalUIController;
class ICoinFlight;
class IGiftCashReward;
class InfoController;
namespace PkgGift {
class UI_GiftItem;
}

class UIGift : public UI_Gift, public ILayout {
 public:
  static constexpr const char* kPlace = "GAME_LOGIN";
  static constexpr const char* kCoinReason = "每日礼包";
  static constexpr float kCashWaitSeconds = 30.0f;
  static constexpr float kHideSeconds = 0.3f;

  void Inject(engine::Container& container);
  void OnCreate(const std::shared_ptr<IUIData>& data) override;
  void OnShow(const std::shared_ptr<IUIData>& data) override;
  void OnLanguage() override {}
  void OnHide(const std::shared_ptr<IUIData>&) override {}
  void OnClose(const std::shared_ptr<IUIData>& data) override;
  void OnBackClick() override {}

  void ShowGiftItems();
  void OnShowTweenComplete();
  void OnGift1Click() { OnGiftClick(1); }
  void OnGift2Click() { OnGiftClick(2); }
  void OnGift3Click() { OnGiftClick(3); }
  void OnRewardAnim();
  void OnClaimClick();
  void OnBtnCollection();
  void OnRewardADHandler(const RewardADSignal& signal);
  void ProcessGiftReward(bool isAdGain);
  // "+{Count} {name}" of the reward table; an unknown type has an empty name.
  static std::string GetPropNumText(int32_t num, int32_t type);
  // The PkgCommon icon item of a reward type ("reward_coin" for coins and unknown types).
  static const char* IconName(int32_t type);
  void ShowCoinAnim(int32_t goldNum);
  void Hide();

  bool CanCollected() const { return _canCollected; }
  bool GiftClicked() const { return _giftClicked; }
  bool Hiding() const { return _hiding; }
  const GiftConfigData& ConfigData() const { return _configData; }
  PkgGift::UI_GiftItem* SelectedGift() const { return _selectedGift; }
  PkgGift::UI_GiftItem* Box(int index) const;

  static constexpr engine::Vec2 centerPos{378, 215};
  static constexpr float moveDuration = 0.333f;
  static constexpr float moveScale = 1.222f;
  static constexpr float fadeDuration = 0.333f;

 private:
  void OnGiftClick(int index);
  void FadeGift(int index);
  void DrawGift();
  void OnOpenBoxComplete(int index);
  engine::Routine WaitForCash(engine::Task<> reward);
  std::function<void()> WhileAlive(std::function<void(UIGift&)> f);

  engine::SignalBus* _signalBus = nullptr;
  GlobalUIController* _globalUI = nullptr;
  GlobalDataController* _globalData = nullptr;
  GiftController* _gift = nullptr;
  ADController* _ads = nullptr;
  InfoController* _info = nullptr;
  IGiftCashReward* _cash = nullptr;
  ICoinFlight* _flight = nullptr;

  engine::ScopedSignalToken _rewardToken;
  engine::RoutineHost _routines;  // the cash wait; stopped with the popup
  bool _canCollected = true;
  bool _giftClicked = false;
  bool _hiding = false;
  PkgGift::UI_GiftItem* _selectedGift = nullptr;
  GiftConfigData _configData;
};

}  // namespace tessary
