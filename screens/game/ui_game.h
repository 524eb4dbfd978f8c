/*
 * Widens the generated layout class with the state and the steps of one level on screen.
 * ShowResult starts the level end: in the modes with a list transition it moves the word list
 * first, then EnterResult makes the result panel and hangs the list in it. HideResultAfter takes
 * the list back, runs the transition in reverse and disposes of the panel. Services are plain
 * pointers held from outside, while the panel, the pop gift's tween, the timers and the effect
 * holders belong to the screen. Four timers pace the praise countdown, the search tip, the result
 * text and the pop gift check.
 */
#pragma once
// The in-level screen ("Game"): the answer list, the level title, the bonus-word button and
// panel, the praise texts and the level end around the board. It reacts to the board's
// signals and drives the board's stage for hints.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/cloud_data.h"
#include "data/game_type.h"
#include "ui/widget_top_type.h"
#include "engine/di/signal_bus.h"
#include "framework/ui_types.h"
#include "screens/game/screen_timer.h"
#include "ui/PkgGame/UI_Game.h"
#include "ui/ingame/scene_effect_holder.h"
#include "ui/ingame/ui_widget_result.h"

namespace engine {
class GObject;
class GTweener;
class Transition;
}  // namespace engine

namespace tessary {

class AudioController;
class ConfigController;
class GlobalDataController;
class GlobalUIController;
class IGameScreenAds;
class IGameScreenTutorial;
class IInGameAds;
class IInGameCash;
class IInGameReports;
class IWidgetPanelTop;
struct RewardADSignal;
struct TutorialSignal;
class LevelDataController;
class StageController;
class UI_WidgetBonus;
class UI_WidgetCustomTxt;
class UI_WidgetGetIt;
class UI_WidgetWorldVerList;

class UIGame : public PkgGame::UI_Game, public ILayout, public IResultOwner {
 public:
  static constexpr int32_t PRISEWORDTIMER = 10;
  static constexpr int32_t BTNAD_UNLOCK_LEVEL = 9;
  static constexpr int32_t kSearchTipSeconds = 31;
  static constexpr float kResultTextPeriod = 3.5f;
  static constexpr size_t kThemeNameMax = 28;
  static constexpr float kThemeFontMin = 28;
  int32_t unlockProp1Level = 3;
  int32_t unlockProp2Level = 25;
  int32_t unlockProp3Level = 6;

  // Fills the service pointers below, which start null. The effects test keeps this order: child
  // widgets injected, then the screen, then OnCreate and OnShow.
  void Inject(engine::Container& container);
  void OnCreate(const std::shared_ptr<IUIData>& data) override;
  void OnShow(const std::shared_ptr<IUIData>& data) override;
  void OnLanguage() override;
  void OnHide(const std::shared_ptr<IUIData>& data) override;
  void OnClose(const std::shared_ptr<IUIData>& data) override;
  void OnBackClick() override;

  void onBtnReturn();
  void SetThemName(const std::string& teamName);
  engine::Vec3 GetBtnWordLibPos() const;
  void BlockDropEnd();
  void RefreshBonudNum(float prog);
  void BonusRewardAnim(int32_t coin);
  void ShowWordLib();
  void ShowResult();
  void EnterResult();
  void HideResultAfter() override;
  engine::GObject* ResultOwnerView() override { return this; }

  // Props.
  void ShowProps();
  void CheckBottomBtnShow();
  void CheckPropBtnShow();
  void onBtnReset();
  void onBtnTip();
  void onBtnSearch();
  void onBtnParrot();
  void UseProp1(int32_t coin);
  void UseProp2(int32_t coin);
  void UseProp3(int32_t coin);
  void UseProp4(int32_t coin);
  void ShowPropAD(int32_t propType);
  void OnPropTipADClick();
  void OnGoldTipStoreClick();
  void ADTipDismiss(bool touchable);
  void CheckBtnADPlay();
  void OnGameADClick();
  void ShowCoinAnim(int32_t goldNum);
  void ShowParrotDesc(bool first);
  void ParrotCon(bool isShow);
  void RefreshClues(const std::string& tipinfo);
  void ChangeBtnParrotBg(bool isSelected);

  // Pop gift and cash button.
  void CheckShowFlyGift();
  void ShowFlyPopGift();
  void ShowRandomGift(bool showPP);
  void ShowPopGift(const CloudData& popData);
  void ClickPopGift(CloudData data);
  void ShowPaypal();
  // The screen keeps ownership. The pointer is null before the first gift and goes stale when the
  // next gift's tween replaces the old one.
  engine::GTweener* PopGiftTween() const { return _popGiftTween.get(); }

  // Timed routines.
  void ShakeCompent(engine::GObject* com, bool scaleTween, float amplitu, float duration);
  // Ticks counted so far towards kSearchTipSeconds; a shake of the search button sets it back to
  // zero.
  int32_t SearchTipProgress() const { return _tipHasProg; }
  bool PraiseRunning() const { return _praiseTimer.Running(); }
  bool SearchTipRunning() const { return _searchTipTimer.Running(); }
  bool ResultTextRunning() const { return _resultTextTimer.Running(); }
  bool PopGiftCheckRunning() const { return _popGiftCheck.Running(); }

  // Particle effects hosted in the screen's graphs.
  const SceneEffectHolder& Fireworks() const { return _gowrapperSuahua; }
  const SceneEffectHolder& FireworksBurst() const { return _gowrapperBoom; }
  const SceneEffectHolder& FeatherTrail() const { return _goWrapperYumao; }
  const SceneEffectHolder& CashParticle() const { return _paypalPar; }
  const SceneEffectHolder& BonusReward() const { return _uiRewardBounds; }
  // Returns copies of the handles, so a caller can still ask IsAlive after a burst has ended and
  // its holder has been erased.
  std::vector<engine::NodeHandle> GainEffects() const;

  UI_WidgetWorldVerList* WordList() const;
  UI_WidgetBonus* Bonus() const;
  // Null until EnterResult has made the panel, and null again once HideResultAfter has moved it
  // out, so don't keep the pointer across a level change.
  UI_WidgetResult* Result() const { return _widgetResult.get(); }
  bool NeedRevert() const { return _isNeedRevert; }
  GameType Mode() const { return _eGameMode; }
  const std::vector<std::string>& BonusWords() const { return _listBonusWords; }
  int32_t PraisePage() const { return _priseWordTipIndex; }

 private:
  void OnCorrectWordAnimStart();
  void OnCorrectWordAnimEnd();
  void OnCollectBonus(const std::string& word);
  void OnGameEnd(bool success);
  void OnRewardADHandler(const RewardADSignal& obj);
  void OnTutorialHandler(const TutorialSignal& obj);
  void OnPropTutorialGotIt(const TutorialSignal& obj);
  void OnParrotHandler(int32_t status);
  void PlayBtnADAnim(bool show);
  // Type 1 bursts on the reset button, 2 on the tip button and 3 on the search button; another
  // value does nothing.
  void ShowGainEff(int32_t type);
  void PopGiftTweener(engine::GObject* gift);
  void StartPraise();
  void StartSearchTip();
  void StartResultText();
  void StopTimers();
  void ResultTransition(bool reverse, std::function<void()> done);
  engine::Transition* ResultListTransition() const;
  bool RevertPlaying() const;
  IWidgetPanelTop* ShowTop(EWidgetTopType type);
  int32_t Level() const;
  void OnPanelSwitch(bool isMainToWindow, bool isForceWindow);
  void EnterResultTween();
  void ExitResultTween();
  void ShowResultPreview();
  void CheckBonusShow();
  void SetViewTouchable(bool touchable);
  void PlaceGroupResult();
  void MakeEffects();
  void PlayResultEffects();
  void StopFireworks();
  void PlayFeatherTrail(bool play);
  void CheckShowPartical(bool isvisible);
  void StopCashParticle();
  void DisposeEffects();

  // The services are not owned. The level end, gift and timer code tests them for null and leaves
  // out the step that needs a missing one.
  engine::SignalBus* _signalBus = nullptr;
  engine::Container* _container = nullptr;
  GlobalDataController* _globalData = nullptr;
  LevelDataController* _levelData = nullptr;
  StageController* _stage = nullptr;
  ConfigController* _config = nullptr;
  AudioController* _audio = nullptr;
  GlobalUIController* _globalUi = nullptr;
  IGameScreenAds* _ads = nullptr;
  IGameScreenTutorial* _tutorial = nullptr;
  IInGameAds* _inAds = nullptr;
  IInGameCash* _cash = nullptr;
  IInGameReports* _reports = nullptr;
  IWidgetPanelTop* _widgetPanelTop = nullptr;
  std::vector<engine::ScopedSignalToken> _tokens;

  GameType _eGameMode = static_cast<GameType>(0);
  std::vector<engine::GObject*> _viewObjects;
  float InitEnterThemeFontSize = 0;
  float _bottomY = 0, _boundsY = 0, _goldTipY = 0;
  bool _isForceWindow = false;
  bool _returning = false;
  int32_t _priseWordTipIndex = 0;
  int32_t _priseWordTipTimer = PRISEWORDTIMER;
  std::vector<std::string> _listBonusWords;
  int32_t _adPropType = 0;
  int32_t _tipHasProg = 0;
  engine::GObject* _tutorialPropButton = nullptr;
  std::shared_ptr<UI_WidgetResult> _widgetResult;
  // Raised by ShowResult before the list moves and lowered only when the reverse transition has
  // ended, so it also covers the time the result stands. A Daily level end leaves it false.
  bool _isNeedRevert = false;
  // Where the word list stood when its forward transition began; the reverse one sets the list
  // there at its end.
  engine::Vec2 _listDesignXY;
  // Work held back until the list has returned. The end of the reverse transition runs it once and
  // clears it; empty means nothing waits.
  std::function<void()> _resultTweenComplete;
  // Kept so that the next gift can kill the running flight before starting its own on the same
  // widget.
  std::shared_ptr<engine::GTweener> _popGiftTween;
  // Seconds between two checks for a pop gift; CheckShowFlyGift draws a new value on each call.
  int32_t _popGiftDelay = 5;
  // StopTimers names these four one by one, so a timer added here needs its stop there too.
  ScreenTimer _praiseTimer, _searchTipTimer, _resultTextTimer, _popGiftCheck;
  SceneEffectHolder _gowrapperSuahua, _gowrapperBoom, _goWrapperYumao;  // fireworks loop, burst, gift trail
  SceneEffectHolder _paypalPar;       // the cash button's particle, made on first need
  SceneEffectHolder _uiRewardBounds;  // the bonus reward's burst on the bonus button
  // Held by unique_ptr so that a holder keeps its address while the vector grows or shrinks: the
  // end callback of a burst finds its own entry by that address.
  std::vector<std::unique_ptr<SceneEffectHolder>> _gainEffects;  // prop bursts until they end
  // The callbacks of the result, the gift check and the bursts hold a weak_ptr to it and return
  // when that has expired. They look at its lifetime, not at the bool's value.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // callbacks held elsewhere check it
};

}  // namespace tessary
