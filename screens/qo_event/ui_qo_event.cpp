/*
 * Carries a cash offer popup from its offer record to its close. OnCreate needs the services from
 * Inject; it takes the event and the amount from the record and wires the buttons and the collect
 * signal. OnShow locks the board, fills in the variant and plays the enter scale, whose end starts
 * the no-thanks wait. The clicks that close and the collect signal meet in Leave, where _leaving
 * turns away later ones and the end of the exit scale fires the close. OnClose then sets _closed,
 * which stops callbacks that come late.
 */
#include "screens/qo_event/ui_qo_event.h"

#include "board/game_manager.h"
#include "data/signals.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/gui/controller.h"
#include "engine/gui/gloader.h"
#include "engine/routine/frame_waits.h"
#include "services/ad_controller.h"
#include "services/qo_controller.h"
#include "ui/PkgCommon/UI_BtnQoAD.h"
#include "ui/PkgCommon/UI_BtnText.h"
#include "ui/PkgCommon/UI_WidgetQoEventContent.h"
#include "ui/PkgCommon/UI_WidgetQoFreeEventContent.h"
#include "ui/fgui_ex.h"
#include "ui/ui_controller.h"

namespace tessary {

namespace {
constexpr const char* kUser = "UIQoEvent";

// Tells the offers whose board Leave must unlock even in the ad variant. For "AirDrop" closed by
// no thanks, freeVariant is false but this is true, so the board is unlocked; for "LEVEL_COMPLETE"
// both are false and it stays locked.
bool IsInLevelOffer(const std::string& event) {
  return event == QoController::LEVEL_CARD || event == QoController::AIR_DROP;
}
}  // namespace

void UIQoEvent::Inject(engine::Container& container) {
  _signalBus = container.TryResolve<engine::SignalBus>();
  _gameManager = container.TryResolve<GameManager>();
  _qoController = container.TryResolve<QoController>();
  _ad = container.TryResolve<ADController>();
  if (!_gameManager) engine::LogWarning("no game manager: the no-thanks wait runs on the screen", kUser);
  if (!_qoController) engine::LogWarning("no cash-reward bridge: the collect buttons do nothing", kUser);
}

void UIQoEvent::OnCreate(const std::shared_ptr<IUIData>& data) {
  SetSortingOrder(UIController::ORDER_TOP);
  // The cast gives null both for a missing record and for one of another type, so either ends in
  // the warning with _result and _currentEvent left at their defaults.
  if (auto* event = dynamic_cast<QoEventData*>(data.get())) {
    _result = event->Result;
    _currentEvent = event->EventName;
  } else {
    engine::LogWarning("opened without an offer record; nothing can be collected", kUser);
  }
  // A fresh source, so the coming wait does not start on a token that was already cancelled.
  _cancellationTokenSource = engine::CancellationTokenSource();
  if (_signalBus)
    _collectToken = _signalBus->SubscribeScoped<QoCollectSignal>([this](QoCollectSignal& s) { OnQoCollectHandler(s); });

  if (auto* content = m_Content) {
    if (content->m_BtnNoThanks) {
      // Stays hidden until NoThanksAfterDelay shows it.
      content->m_BtnNoThanks->SetVisible(false);
      // A plain listener: the no-thanks button has no click sound.
      content->m_BtnNoThanks->onClick.Add([this](engine::EventContext&) { OnCloseClick(); });
    }
    if (content->m_BtnAD) FGUIEX::OnClickSet(content->m_BtnAD, [this] { OnADClick(); }, true);
  }
  if (auto* free = m_ContentFree) {
    if (free->m_Title) {
      auto target = _qoController ? _qoController->FirstTargetValue() : std::nullopt;
      if (target) {
        free->m_Title->SetText("Win $" + QoController::CentToString(*target) + " to Cash out");
      } else {
        engine::LogWarning("the rules hold no cash-out target; the free offer shows none", kUser);
        // Clears whatever text the packaged item carries, so no wrong target is shown.
        free->m_Title->SetText("");
      }
    }
    if (free->m_BtnAD) FGUIEX::OnClickSet(free->m_BtnAD, [this] { OnFreeClick(); }, true);
  }
}

void UIQoEvent::OnShow(const std::shared_ptr<IUIData>&) {
  // The flag means touchable, so false locks the board.
  if (_signalBus) _signalBus->Fire(GameLockSignal(false));
  const std::string money = "$" + QoController::CentToString(_result.value);
  if (m_Content && m_Content->m_Money) m_Content->m_Money->SetText(money);
  if (m_ContentFree && m_ContentFree->m_Money) m_ContentFree->m_Money->SetText(money);
  // Outside the ad variant the button is always enabled; within it, an unbound ad service counts
  // as no ad ready.
  if (m_Content && m_Content->m_BtnAD) {
    // Looked at once: an ad that becomes ready later does not enable it.
    const bool ready = !IsAdVariant() || (_ad && _ad->IsRewardADReady());
    m_Content->m_BtnAD->SetEnabled(ready);
  }
  if (m_ContentFree && m_ContentFree->m_BtnAD && m_ContentFree->m_BtnAD->m_Icon)
    m_ContentFree->m_BtnAD->m_Icon->SetVisible(false);
  if (m_Collect) m_Collect->SetSelectedIndex(IsAdVariant() ? 1 : 0);

  engine::GObject* content = IsAdVariant() ? static_cast<engine::GObject*>(m_Content) : m_ContentFree;
  std::weak_ptr<engine::GObject> weak = weak_from_this();
  // Uses this only after the weak pointer has locked, since the screen may be gone when the tween
  // ends. _closed covers a screen that is closed but still held by someone.
  auto entered = [this, weak] {
    auto self = weak.lock();
    if (self && !_closed) ShowNoThanks();
  };
  // With no content widget there is no tween to call back, so the wait starts at once.
  if (content) FGUIEX::UIEnterScale(content, {}, entered);
  else entered();
}

void UIQoEvent::OnClose(const std::shared_ptr<IUIData>&) {
  if (_gameManager) _gameManager->ShowLevelPaypal = false;
  // The wait must be stopped on the host that started it. A null host means it never started.
  if (_delayHost) _delayHost->StopRoutine(_delayEnumerator);
  _delayHost = nullptr;
  _collectToken.Reset();
  // A close may also come from outside without passing through Leave; this makes later clicks
  // return early then too.
  _leaving = true;
  _closed = true;  // an exit tween that still ends finds the screen gone
}

void UIQoEvent::ShowNoThanks() {
  // The player may have collected while the enter scale was still playing; no wait is started
  // then.
  if (_leaving) return;
  _delayHost = _gameManager ? static_cast<engine::RoutineHost*>(_gameManager) : &_ownHost;
  _delayEnumerator = _delayHost->StartRoutine(NoThanksAfterDelay(weak_from_this(), _cancellationTokenSource.Token()));
}

// The wait runs on another host: it holds the screen only weakly.
engine::Routine UIQoEvent::NoThanksAfterDelay(std::weak_ptr<engine::GObject> screen, engine::CancellationToken token) {
  // Counts from the end of the enter scale, not from the opening: the popup's test finds the
  // button still hidden 3.1 seconds after showing and visible at 3.4.
  co_await engine::WaitSeconds(kNoThanksDelay, token);
  auto self = std::dynamic_pointer_cast<UIQoEvent>(screen.lock());
  if (!self || self->_closed) co_return;
  if (self->m_Content && self->m_Content->m_BtnNoThanks) self->m_Content->m_BtnNoThanks->SetVisible(true);
}

// The ad path leaves _leaving unset, so no thanks can still close the popup while the ad runs.
void UIQoEvent::OnADClick() {
  if (_leaving || !_qoController) return;
  if (IsAdVariant()) {
    // The popup stays open; the collect signal closes it once the ad paid.
    _qoController->TryToPlayAd(_currentEvent);
    return;
  }
  _qoController->CollectCash();
  Leave(m_Content, false);
}

void UIQoEvent::OnFreeClick() {
  if (_leaving || !_qoController) return;
  // The credit's own collect signal comes some frames later; by then Leave has set _leaving and
  // OnQoCollectHandler ignores it.
  _qoController->CollectCash();
  Leave(m_ContentFree, true);
}

void UIQoEvent::OnCloseClick() {
  if (_leaving) return;
  _cancellationTokenSource.Cancel();
  Leave(m_Content, false);
}

void UIQoEvent::OnQoCollectHandler(QoCollectSignal&) {
  if (_leaving) return;  // the close this collect came from is already running
  Leave(IsAdVariant() ? static_cast<engine::GObject*>(m_Content) : m_ContentFree, !IsAdVariant());
}

// Does not test _leaving itself; each caller must do so first, or the end would run twice.
void UIQoEvent::Leave(engine::GObject* content, bool freeVariant) {
  _leaving = true;
  auto untouchable = [](engine::GObject* button) {
    if (button) button->SetTouchable(false);
  };
  if (m_Content) {
    untouchable(m_Content->m_BtnAD);
    untouchable(m_Content->m_BtnNoThanks);
  }
  if (m_ContentFree) untouchable(m_ContentFree->m_BtnAD);

  engine::SignalBus* bus = _signalBus;
  GameManager* game = _gameManager;
  QoController* qo = _qoController;
  const std::string event = _currentEvent;
  std::weak_ptr<engine::GObject> weak = weak_from_this();
  // Apart from _closed, the callback works on its own copies. The locked pointer keeps the screen
  // alive until the last signal has been fired.
  auto done = [this, weak, bus, game, qo, event, freeVariant] {
    auto self = weak.lock();
    if (!self || _closed || !bus) return;
    // PPLevelSuccess is asked only for the level card, and PreSuccess runs only if it says yes.
    if (event == QoController::LEVEL_CARD && qo && qo->PPLevelSuccess() && game) game->PreSuccess();
    if (freeVariant || IsInLevelOffer(event)) bus->Fire(GameLockSignal(true));
    bus->Fire(UISignal(std::string(UIController::UI_QOEVENT), EState::EClose));
  };
  if (content) FGUIEX::UIExitScale(content, {}, done);
  else done();
}

}  // namespace tessary
