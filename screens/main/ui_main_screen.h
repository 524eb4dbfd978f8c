#pragma once
// The home screen: the start button with the next level, the daily challenge, themes, the
// word library, coins for a rewarded video, and the top bar in its home layout. Its first
// show of a run greets a returning player, offers the daily gift box or asks for a limited
// offer. It fades out while a window screen is open over it and back in when that returns.
// The back key quits the game. The start button acts once per screen object, so a second
// tap during the exit spends no second life.
#include <cstdint>
#include <memory>

#include "engine/di/signal_bus.h"
#include "framework/ui_types.h"
#include "screens/main/ui_main_data.h"
#include "ui/PkgMain/UI_Main.h"

namespace engine {
class Container;
class EventContext;
class GTweener;
class Input;
}  // namespace engine

namespace tessary {

class ADController;
class AnalysisController;
class AudioController;
class DailyDataController;
class GiftController;
class GlobalDataController;
class GlobalUIController;
class HPController;
class ICoinFlight;
class IWidgetPanelTop;
class InduceController;
class InfoController;
class LimitGiftController;
class QoController;
class TutorialController;
class UI_WidgetSpecicalGoldReward;

class UIMain : public PkgMain::UI_Main, public ILayout {
 public:
  static constexpr const char* kPlaceHomeCoin = "home_coin";
  static constexpr const char* kMusic = "Assets/AssetBundle/Audio/bg_main.ogg";
  static constexpr const char* kAddGoldAudio = "Assets/AssetBundle/Audio/add_gold.ogg";
  static constexpr int32_t kDailyLevel = 21;  // the daily challenge opens at this level
  static constexpr float kFadeTime = 0.3f;

  void Inject(engine::Container& container);
  void OnCreate(const std::shared_ptr<IUIData>& data) override;
  void OnShow(const std::shared_ptr<IUIData>& data) override;
  void OnLanguage() override;
  void OnHide(const std::shared_ptr<IUIData>&) override {}
  void OnClose(const std::shared_ptr<IUIData>& data) override;
  void OnBackClick() override;

  void OnStartClick();
  void OnThemeClick();
  void OnWordLibClick();
  void OnAdGoldClick();
  void OnDailyClick();
  void OnPanelSwitch(const struct UIPanelSwitchWindowSignal& signal);
  void OnMainFade(bool fadeOut);
  void OnRewardAD(const struct RewardADSignal& signal);

  bool IsStarting() const { return _starting; }
  // The returning-player popup of the first show, while it is up.
  UI_WidgetSpecicalGoldReward* RegressPopup() const;

 private:
  void FirstShowOffers();
  void AfterRegress();
  void RequestOpenOffer();
  void ShowDailyButton();
  void Leave();
  void FadeTo(float alpha, float duration, bool linear);

  engine::SignalBus* _signalBus = nullptr;
  engine::Container* _container = nullptr;
  engine::Input* _input = nullptr;
  GlobalDataController* _globalData = nullptr;
  AudioController* _audio = nullptr;
  AnalysisController* _analysis = nullptr;
  GlobalUIController* _globalUi = nullptr;
  ADController* _ads = nullptr;
  ICoinFlight* _coinFlight = nullptr;
  DailyDataController* _daily = nullptr;
  TutorialController* _tutorial = nullptr;
  GiftController* _gift = nullptr;
  InfoController* _info = nullptr;
  InduceController* _induce = nullptr;
  LimitGiftController* _limitGift = nullptr;
  QoController* _qo = nullptr;
  HPController* _hp = nullptr;
  MainRunState* _run = nullptr;
  std::unique_ptr<MainRunState> _ownRun;  // when the scene binds none

  IWidgetPanelTop* _uiWidgetPanelTop = nullptr;
  std::shared_ptr<engine::GTweener> _tweenerFade;
  std::weak_ptr<engine::GObject> _regressPopup;
  engine::ScopedSignalToken _switchToken, _rewardToken, _fadeToken;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  bool _starting = false;  // the start or daily button has been taken: the screen is leaving
};

}  // namespace tessary
