/*
 * Trades coins or a rewarded video for lives, then spends one life to start the level. OnCoinClick
 * and the reward signal both add lives before CloseToStart, which takes one back once the exit
 * animation is over. OnADClick only asks for the video; its lives come through the subscription
 * made in OnCreate. CloseSelf is the way back to the previous screen without a purchase. Both
 * closing paths check _leaving and then go through Leave, which sets it.
 */
#include "screens/revive/ui_revive.h"

#include "data/global_data_controller.h"
#include "data/hp_controller.h"
#include "data/revive_data.h"
#include "data/signals.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/port.h"
#include "screens/revive/revive_ads.h"
#include "ui/PkgCommon/UI_Btn2_ADRevive.h"
#include "ui/PkgCommon/UI_Btn2_Coin.h"
#include "ui/PkgCommon/UI_BtnClose.h"
#include "ui/PkgCommon/UI_WidgetRevive.h"
#include "ui/fgui_ex.h"
#include "ui/ui_controller.h"

namespace tessary {

namespace {
constexpr const char* kUser = "UIRevive";
}

void UIRevive::Inject(engine::Container& container) {
  _signalBus = container.TryResolve<engine::SignalBus>();
  _globalData = container.TryResolve<GlobalDataController>();
  _hp = container.TryResolve<HPController>();
  _ads = engine::ResolvePort<IReviveAds>(container, kUser, "no rewarded video: the video button is disabled");
}

void UIRevive::OnCreate(const std::shared_ptr<IUIData>& data) {
  if (auto* revive = dynamic_cast<ReviveData*>(data.get())) {
    _preUI = revive->PreUI;
    _completeAction = revive->CompleteAction;
  }
  if (_signalBus)
    _rewardToken = _signalBus->SubscribeScoped<RewardADSignal>([this](RewardADSignal& s) {
      // Signals for other placements or with another status are ignored. The _leaving check also
      // drops a repeated reward, so the lives are added once.
      if (s.ADStatus != ADStatus::REWARD || s.PlaceID != kPlace || _leaving) return;
      if (_hp) _hp->AddHP(kVideoLives);
      CloseToStart();
    });
  auto* content = m_Content;
  if (!content) {
    engine::LogWarning("Revive has no Content; nothing to bind", kUser);
    return;
  }
  if (content->m_BtnAD) {
    // Readiness is read once, here; a video that loads while the dialog is open does not enable
    // the button.
    content->m_BtnAD->SetEnabled(_ads && _ads->IsRewardADReady());
    FGUIEX::OnClickSet(content->m_BtnAD, [this] { OnADClick(); }, true);
  }
  if (content->m_BtnClose) FGUIEX::OnClickSet(content->m_BtnClose, [this] { OnCloseClick(); }, true);
  if (content->m_BtnCoin) FGUIEX::OnClickSet(content->m_BtnCoin, [this] { OnCoinClick(); }, true);
}

void UIRevive::OnShow(const std::shared_ptr<IUIData>&) { SetSortingOrder(UIController::ORDER_TUTORIAL); }

// Dropping the token ends the subscription, whose handler captures this and must not outlive the
// screen.
void UIRevive::OnClose(const std::shared_ptr<IUIData>&) { _rewardToken.Reset(); }

void UIRevive::OnCoinClick() {
  if (_leaving) return;
  // Exactly 200 coins is enough, while 199 falls through to the way back and the tip. A missing
  // profile takes that route too.
  if (_globalData && _globalData->Coin() >= kPrice) {
    _globalData->AddGold(-kPrice, "购买体力", true);
    // The life must be added before CloseToStart, which spends one: a player with 0 lives goes to
    // 1 and back to 0, and the level starts.
    if (_hp) _hp->AddHP(1);
    CloseToStart();
    return;
  }
  CloseSelf();
  if (_signalBus) _signalBus->Fire(TipSignal{"Gold Not Enough!", 1});
}

void UIRevive::OnADClick() {
  if (_leaving) return;
  if (_ads) _ads->ShowRewardedVideo(kPlace);
  else if (_signalBus) _signalBus->Fire(TipSignal{"NO ADS", 1});
}

// The first way out disables both buttons, so a second tap or a late reward does nothing.
void UIRevive::Leave(std::function<void()> then) {
  // Leave does not test the flag itself, so callers must check it first, or a second exit would
  // run its follow-up as well.
  _leaving = true;
  if (m_Content) {
    if (m_Content->m_BtnAD) m_Content->m_BtnAD->SetTouchable(false);
    if (m_Content->m_BtnCoin) m_Content->m_BtnCoin->SetTouchable(false);
    if (m_Content->m_BtnClose) m_Content->m_BtnClose->SetTouchable(false);
  }
  std::weak_ptr<engine::GObject> weak = weak_from_this();
  auto done = [weak, then = std::move(then)] {
    // If the screen was destroyed during the animation, the follow-up is dropped: no life is spent
    // and no signal is fired.
    if (!weak.expired()) then();
  };
  if (m_Content) FGUIEX::UIExitScale(m_Content, {}, done);
  else done();
}

void UIRevive::CloseToStart() {
  if (_leaving) return;
  // The follow-up gets copies instead of this, so it can go on firing after the close signal, when
  // the screen may already be gone.
  engine::SignalBus* bus = _signalBus;
  HPController* hp = _hp;
  GlobalDataController* global = _globalData;
  std::string preUI = _preUI;
  std::function<void()> complete = _completeAction;
  Leave([bus, hp, global, preUI, complete] {
    if (!bus) return;
    // UseHP both tests and spends, so it is called once, and before either signal. When it fails,
    // the player returns to the previous screen and no level starts.
    if (!hp || !hp->UseHP()) {
      engine::LogWarning("no life could be spent after the purchase; back to \"" + preUI + "\"", kUser);
      bus->Fire(UISignal(std::string(UIController::UI_REVIVE), EState::EClose));
      if (!preUI.empty()) bus->Fire(UISignal(preUI, EState::EShow));
      return;
    }
    bus->Fire(UISignal(std::string(UIController::UI_REVIVE), EState::EClose));
    // An action handed over by the opener replaces the normal start, so GameStartSignal is not
    // fired as well.
    if (complete) complete();
    else bus->Fire(GameStartSignal(global ? global->CurrentLevel() : GameStartSignal::kCurrentLevel, GameType::Common, false));
  });
}

void UIRevive::CloseSelf() {
  if (_leaving) return;
  engine::SignalBus* bus = _signalBus;
  std::string preUI = _preUI;
  Leave([bus, preUI] {
    if (!bus) return;
    bus->Fire(UISignal(std::string(UIController::UI_REVIVE), EState::EClose));
    if (!preUI.empty()) bus->Fire(UISignal(preUI, EState::EShow));
  });
}

}  // namespace tessary
