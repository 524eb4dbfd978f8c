/*
 * Runs the home screen: Inject gathers the services, OnCreate wires the buttons and subscribes to
 * three signals, and OnShow refreshes what can change between shows. Inject must come first, since
 * OnShow uses _run unchecked. The start and daily buttons share _starting and Leave(), whose exit
 * transition ends in this screen's close signal. Window switches and the fade signal share one
 * tween, so a new fade first finishes the old one. Callbacks that may run after the screen has
 * gone check _alive, which OnClose turns false.
 */
#include "screens/main/ui_main_screen.h"

#include <optional>
#include <string>

#include "board/audio_controller.h"
#include "data/daily_data_controller.h"
#include "data/global_data_controller.h"
#include "data/hp_controller.h"
#include "data/signals.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/gui/controller.h"
#include "engine/gui/gbutton.h"
#include "engine/gui/gimage.h"
#include "engine/gui/groot.h"
#include "engine/gui/gtext_field.h"
#include "engine/gui/gtween.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/transition.h"
#include "engine/input/input.h"
#include "framework/fgui_pos_util.h"
#include "screens/main/ui_main_data.h"
#include "services/ad_controller.h"
#include "services/analysis_controller.h"
#include "services/gift_controller.h"
#include "services/induce_controller.h"
#include "services/info_controller.h"
#include "services/limit_gift_controller.h"
#include "services/qo_controller.h"
#include "services/tutorial_controller.h"
#include "ui/PkgCommon/UI_Btn2_Start.h"
#include "ui/PkgCommon/UI_BtnIcon_big.h"
#include "ui/PkgCommon/UI_BtnPaypalNav.h"
#include "ui/PkgMain/UI_Btn2_Daily.h"
#include "ui/PkgMain/UI_BtnAd.h"
#include "ui/fgui_ex.h"
#include "ui/global_ui_controller.h"
#include "ui/ingame/create_widget.h"
#include "ui/ui_controller.h"
#include "ui/widget_panel_top.h"
#include "ui/widgets/day_cells.h"
#include "ui/widgets/gold_reward_popup.h"
#include "ui/widgets/widget_ports.h"

namespace tessary {

namespace {
constexpr const char* kUser = "UIMain";
}

void UIMain::Inject(engine::Container& container) {
  _container = &container;
  _signalBus = container.TryResolve<engine::SignalBus>();
  _input = container.TryResolve<engine::Input>();
  _globalData = container.TryResolve<GlobalDataController>();
  _audio = container.TryResolve<AudioController>();
  _analysis = container.TryResolve<AnalysisController>();
  _globalUi = container.TryResolve<GlobalUIController>();
  _ads = container.TryResolve<ADController>();
  _coinFlight = container.TryResolve<ICoinFlight>();
  _daily = container.TryResolve<DailyDataController>();
  _tutorial = container.TryResolve<TutorialController>();
  _gift = container.TryResolve<GiftController>();
  _info = container.TryResolve<InfoController>();
  _induce = container.TryResolve<InduceController>();
  _limitGift = container.TryResolve<LimitGiftController>();
  _qo = container.TryResolve<QoController>();
  _hp = container.TryResolve<HPController>();
  _run = container.TryResolve<MainRunState>();
  // The fallback keeps _run non-null. It lives and dies with this object, so the first-show offers
  // come again with each new home screen.
  if (!_run) {
    engine::LogWarning("no run state is bound: every home screen object counts as the run's first", kUser);
    _ownRun = std::make_unique<MainRunState>();
    _run = _ownRun.get();
  }
}

// [SECTION] life cycle

void UIMain::OnCreate(const std::shared_ptr<IUIData>&) {
  // Adds to the current position, so a second run on the same object would shift the group again.
  if (m_GroupBottom)
    m_GroupBottom->SetY(m_GroupBottom->Y() + FGUIEX::GetBottomY(_globalData && _globalData->ShowBanner()));
  if (m_BtnAdGold && m_BtnAdGold->m_txt_num) m_BtnAdGold->m_txt_num->SetVar("value", "50")->FlushVars();
  if (_signalBus) {
    // The handlers capture this, so the tokens are kept as members and OnClose resets them.
    _switchToken = _signalBus->SubscribeScoped<UIPanelSwitchWindowSignal>(
        [this](UIPanelSwitchWindowSignal& s) { OnPanelSwitch(s); });
    _rewardToken = _signalBus->SubscribeScoped<RewardADSignal>([this](RewardADSignal& s) { OnRewardAD(s); });
    _fadeToken = _signalBus->SubscribeScoped<UIMainFadeSignal>([this](UIMainFadeSignal& s) { OnMainFade(s.FadeOut); });
  }
  if (_audio) _audio->PlayMusic(kMusic, true);
  FGUIEX::OnClickSet(m_BtnStart, [this] { OnStartClick(); }, true);
  FGUIEX::OnClickSet(m_BtnWordLib, [this] { OnWordLibClick(); }, true);
  FGUIEX::OnClickSet(m_BtnTheme, [this] { OnThemeClick(); }, true);
  FGUIEX::OnClickSet(m_BtnAdGold, [this] { OnAdGoldClick(); }, true);
  FGUIEX::OnClickSet(m_BtnDaily, [this](engine::EventContext&) { OnDailyClick(); }, true);
  if (_globalUi) _uiWidgetPanelTop = _globalUi->ShowPanelTopWidget(EWidgetTopType::EMain);
  if (m_BtnPayal) {
    FGUIEX::OnClickSet(m_BtnPayal, [this] {
      if (_qo) _qo->ShowTixian();
    }, true);
    m_BtnPayal->SetVisible(false);
  }
}

void UIMain::OnShow(const std::shared_ptr<IUIData>& data) {
  // Runs before ShowDailyButton, which reads the daily state for its "new" marker.
  if (_daily) _daily->CheckDailyData();
  if (_run->firstEnterMain) {
    // Cleared before the offers run, so a show that arrives during them cannot start them twice.
    _run->firstEnterMain = false;
    FirstShowOffers();
  }
  // Undoes the alpha of 0 that a switch to a window leaves behind.
  SetAlpha(1);
  // Null data or data of another type gives null here, and the return effect is simply not played.
  auto* back = dynamic_cast<UIMainData*>(data.get());
  if (back && back->IsBackMainAnim && m_EffBackMain) m_EffBackMain->Play();
  ShowDailyButton();
  if (m_BtnDaily && m_BtnDaily->m_Daily) {
    // The day widget gets its services before Show uses it.
    if (_container) _container->Inject(*m_BtnDaily->m_Daily);
    m_BtnDaily->m_Daily->Show(false);
  }
  if (_uiWidgetPanelTop) _uiWidgetPanelTop->ShowPaypal(true);
}

void UIMain::OnLanguage() {
  if (m_BtnStart) m_BtnStart->SetTitle("LEVEL " + std::to_string(_globalData ? _globalData->UnlockMaxLevel() : 1));
}

void UIMain::OnClose(const std::shared_ptr<IUIData>&) {
  // Signals are cut first, so none can start a new fade after the running one is killed. The
  // _alive flag is needed besides the weak pointers to it: the object can outlive its close, and
  // then only the flag tells late callbacks to do nothing.
  _switchToken.Reset();
  _rewardToken.Reset();
  _fadeToken.Reset();
  if (_tweenerFade) _tweenerFade->Kill(false);
  _tweenerFade.reset();
  *_alive = false;
}

void UIMain::OnBackClick() {
  engine::Log("the back key on the home screen quits the game", kUser);
  if (_input) _input->RequestQuit();
}

// [SECTION] first show of the run

void UIMain::FirstShowOffers() {
  // CheckRegress fills this in for a returning player. Such a player sees the popup first, and the
  // gift box waits for AfterRegress; anyone else gets the gift box or, failing that, the offer
  // request at once.
  int32_t reward = 0;
  const bool regress = _globalData && _globalData->CheckRegress(reward);
  if (!regress) {
    if (_gift && _gift->ShowGift()) {
      if (_signalBus) _signalBus->Fire(UISignal(std::string(UIController::UI_GIFT), EState::EShow));
    } else {
      RequestOpenOffer();
    }
    return;
  }
  if (_uiWidgetPanelTop) _uiWidgetPanelTop->DisableAllButtons();
  std::shared_ptr<UI_WidgetSpecicalGoldReward> popup =
      CreateWidget<UI_WidgetSpecicalGoldReward>("PkgCommon", "WidgetSpecicalGoldReward");
  if (popup) {
    if (_container) _container->Inject(*popup);
    // Held weakly, so this screen does not keep the popup alive after the GUI tree lets it go.
    _regressPopup = popup;
    std::weak_ptr<bool> alive = _alive;
    // The popup hangs on the GUI root and not on this screen, so it can finish after the home
    // screen has closed; the check then skips AfterRegress.
    popup->ShowRegress(reward, [this, alive] {
      if (!alive.expired() && *alive.lock()) AfterRegress();
    });
    popup->MakeFullScreen();
    engine::GRoot& root = engine::Gui().Root();
    root.AddChild(popup);
    popup->SetXY({0, 0});
  } else {
    engine::LogWarning("no returning-player popup: the coins were credited without it", kUser);
    // No popup means no callback to follow, so the buttons disabled above are turned on again
    // here.
    if (_uiWidgetPanelTop) _uiWidgetPanelTop->EnableAllButtons();
  }
  RequestOpenOffer();
}

// Continues the first show once the popup is done. Without a gift it fires the switch back to
// home, which this screen's own OnPanelSwitch answers by restoring the top bar and fading in.
void UIMain::AfterRegress() {
  if (_gift && _gift->ShowGift()) {
    if (_signalBus) _signalBus->Fire(UISignal(std::string(UIController::UI_GIFT), EState::EShow));
    if (_uiWidgetPanelTop) _uiWidgetPanelTop->ShowInitData(EWidgetTopType::EMain);
    return;
  }
  if (_signalBus) _signalBus->Fire(UIPanelSwitchWindowSignal(false));
}

void UIMain::RequestOpenOffer() {
  if (_limitGift) _limitGift->RequestGiftInfo("open", _globalData ? _globalData->CurrentLevel() : 0, "");
}

UI_WidgetSpecicalGoldReward* UIMain::RegressPopup() const {
  auto popup = _regressPopup.lock();
  // A popup already taken off its parent counts as gone even if something still holds it.
  return popup && popup->Parent() ? static_cast<UI_WidgetSpecicalGoldReward*>(popup.get()) : nullptr;
}

// [SECTION] buttons

void UIMain::Leave() {
  // The closure holds copies and not this, because the transition may end after the screen has
  // gone. Without a transition the close fires inside this call.
  std::weak_ptr<bool> alive = _alive;
  engine::SignalBus* bus = _signalBus;
  auto close = [alive, bus] {
    if (!alive.expired() && *alive.lock() && bus) bus->Fire(UISignal(std::string(UIController::UI_MAIN), EState::EClose));
  };
  if (m_EffExitMain) {
    m_EffExitMain->Play(close);
  } else {
    engine::LogWarning("Main has no EffExitMain; it closes at once", kUser);
    close();
  }
}

void UIMain::OnStartClick() {
  // The first tap leaves; a second one during the exit would spend another life.
  if (_starting) return;
  // Never set back, so a new home screen object is needed before start or daily works again.
  _starting = true;
  if (_uiWidgetPanelTop) _uiWidgetPanelTop->DisableAllButtons();
  if (_analysis) {
    _analysis->T08();
    _analysis->T06("开始游戏");
  }
  engine::SignalBus* bus = _signalBus;
  const int32_t level = _globalData ? _globalData->UnlockMaxLevel() : GameStartSignal::kCurrentLevel;
  Leave();
  // UseHP spends the life and reports whether there was one. The exit is already under way by now,
  // so home leaves in either case; with no life left the revive window opens and no level starts.
  if (!_hp || !_hp->UseHP()) {
    if (_hp) _hp->ShowUIRevive(std::string(UIController::UI_MAIN), nullptr);
    else engine::LogWarning("no lives service: no level starts", kUser);
    return;
  }
  engine::Log("level " + std::to_string(level) + " starts from home", kUser);
  if (bus) bus->Fire(GameStartSignal(level, GameType::Common, false));
}

void UIMain::OnThemeClick() {
  if (_analysis) _analysis->T06("游戏主题");
  if (!_signalBus) return;
  // The switch goes out first, so this screen begins to fade before the theme window is opened.
  // OnWordLibClick keeps the same order.
  _signalBus->Fire(UIPanelSwitchWindowSignal(true));
  _signalBus->Fire(UISignal(std::string(UIController::UI_THEME), EState::EShow));
}

void UIMain::OnWordLibClick() {
  if (_analysis) _analysis->T06("免费金币");
  if (!_signalBus) return;
  _signalBus->Fire(UIPanelSwitchWindowSignal(true));
  _signalBus->Fire(UISignal(std::string(UIController::UI_WORDS), EState::EShow));
}

void UIMain::OnAdGoldClick() {
  if (!_ads) {
    if (_signalBus) _signalBus->Fire(TipSignal{"NO ADS", 1});
    return;
  }
  // Stays empty when there is no home-coin setting. The place id passed below comes back in the
  // reward signal, where OnRewardAD matches it.
  std::optional<CloudData> settings;
  if (_induce && _induce->HomeCoin()) settings = *_induce->HomeCoin();
  _ads->ShowRewardedVideo(kPlaceHomeCoin, settings, true, false);
}

void UIMain::OnRewardAD(const RewardADSignal& signal) {
  // Rewards for other places and states other than REWARD pass through here too and must not pay.
  if (signal.ADStatus != ADStatus::REWARD || signal.PlaceID != kPlaceHomeCoin) return;
  const int32_t amount = _induce && _induce->HomeCoin() ? _induce->HomeCoin()->amount : 50;
  // Credited before the animation, so closing the screen in mid-flight costs the player nothing.
  // The flight only reports shares to the coin display.
  if (_globalData) _globalData->AddGold(amount, "主页面广告", false);
  if (_info) _info->GameCoinEventLog(amount, "ad");
  engine::SignalBus* bus = _signalBus;
  // Captures the bus and not the screen, since coins may land after home has closed.
  auto land = [bus](int64_t share) {
    engine::Gui().PlaySound(kAddGoldAudio, 1.0f);
    if (bus) bus->Fire(UICoinSignal(true, share));
  };
  engine::GObject* target = _uiWidgetPanelTop ? _uiWidgetPanelTop->GetCoinAnimTarget() : nullptr;
  if (!_coinFlight || !target || !m_BtnAdGold) {
    // With no flight to show, the whole amount lands in one piece.
    land(amount);
    return;
  }
  const engine::Vec2 from = FGUIPosUtil::LocalToLogicPos(m_BtnAdGold, true);
  const engine::Vec2 to = FGUIPosUtil::LocalToLogicPos(target, true);
  _coinFlight->PlayCoinAnim({from.x, from.y, 0}, {to.x, to.y, 0}, amount, 0.5f, 0, land, nullptr);
}

// [SECTION] daily button

void UIMain::ShowDailyButton() {
  if (!m_BtnDaily) return;
  const int32_t unlocked = _globalData ? _globalData->UnlockMaxLevel() : 1;
  m_BtnDaily->SetVisible(true);
  // Index 1 is the locked look: level 20 gives 1, level 21 gives 0.
  if (m_BtnDaily->m_DailyStatus) m_BtnDaily->m_DailyStatus->SetSelectedIndex(unlocked < kDailyLevel ? 1 : 0);
  if (m_BtnDaily->m_DailyTitle) m_BtnDaily->m_DailyTitle->SetText("DAILY");
  if (m_DailyNew) m_DailyNew->SetVisible(unlocked >= kDailyLevel && _daily && _daily->HasUnCompletedDaily());
}

void UIMain::OnDailyClick() {
  // The refusals come before _starting is set, so a tap below level 21 or without a calendar
  // leaves both buttons working.
  if (_starting) return;
  const int32_t unlocked = _globalData ? _globalData->UnlockMaxLevel() : 1;
  if (unlocked < kDailyLevel) {
    if (_signalBus)
      _signalBus->Fire(TipSignal{"Reach [b][color=#D264DC]level 21[/color][/b] to unlock Daily Challenge.", 2});
    return;
  }
  if (!_daily) {
    engine::LogWarning("no daily calendar: the daily button does nothing", kUser);
    return;
  }
  if (_tutorial) _tutorial->DailyTutorial2();
  if (_analysis) _analysis->T06("Daily");
  // Today's record and the bus are taken into locals before Leave(), which may close this screen
  // at once; nothing after it reads a member.
  const DailyInfo info = _daily->GetTodayDailyInfo();
  _starting = true;
  engine::SignalBus* bus = _signalBus;
  Leave();
  if (!bus) return;
  // Status 1 opens the daily screen; any other status starts today's level directly.
  if (info.DailyStatus == 1) {
    bus->Fire(UISignal(std::string(UIController::UI_DAILY), EState::EShow));
    return;
  }
  GameStartSignal start(info.LevelNo, info.GameType, false);
  // The first ten characters of an ISO date are its year, month and day, without the time.
  start.StartDate = info.DailyDate.ToIso().substr(0, 10);
  bus->Fire(start);
}

// [SECTION] fades

void UIMain::FadeTo(float alpha, float duration, bool linear) {
  // Finishing the old fade first leaves a single tween writing the alpha.
  if (_tweenerFade) _tweenerFade->Kill(true);
  _tweenerFade = TweenFade(alpha, duration);
  if (_tweenerFade && linear) _tweenerFade->SetEase(engine::Ease::Linear);
}

void UIMain::OnPanelSwitch(const UIPanelSwitchWindowSignal& signal) {
  // An earlier switch's fade ends at its end value first.
  if (_tweenerFade) _tweenerFade->Kill(true);
  // Dropped here because an immediate switch sets the alpha directly and makes no new tween.
  _tweenerFade.reset();
  if (!signal.IsMainToWindow) {
    // Asks for the home layout again on each return, as a window may have changed the top bar, and
    // takes the pointer anew.
    if (_globalUi) _uiWidgetPanelTop = _globalUi->ShowPanelTopWidget(EWidgetTopType::EMain);
    if (signal.IsImmediately) SetAlpha(1);
    else FadeTo(1, FGUIEX::TWEEN_TIME_DEFAULT * 0.5f, true);
    if (_uiWidgetPanelTop) _uiWidgetPanelTop->ShowPaypal(true);
    return;
  }
  if (signal.IsImmediately) SetAlpha(0);
  else FadeTo(0, FGUIEX::TWEEN_TIME_DEFAULT * 0.5f, true);
}

// Uses the tween's default easing, unlike the linear window switches.
void UIMain::OnMainFade(bool fadeOut) { FadeTo(fadeOut ? 0 : 1, kFadeTime, false); }

}  // namespace tessary
