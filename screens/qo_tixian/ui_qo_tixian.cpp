/*
 * Compares the player's balance with the first cash-out target and routes the player on to the
 * checkout, the rules or out. Inject has to come first, because OnCreate copies target and balance
 * from the controller it resolves, and OnShow works from those copies alone. Every exit, back key
 * included, goes through Leave, whose _leaving flag lets one of them through. Leave plays the exit
 * scale, fires the close signal, then runs the follow-up it was given.
 */
#include "screens/qo_tixian/ui_qo_tixian.h"

#include "data/signals.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/gui/controller.h"
#include "engine/gui/grich_text_field.h"
#include "services/qo_controller.h"
#include "ui/PkgCommon/UI_BtnClose.h"
#include "ui/PkgCommon/UI_BtnFanxian.h"
#include "ui/PkgCommon/UI_BtnHelp.h"
#include "ui/PkgCommon/UI_WidgetFanxianContent.h"
#include "ui/fgui_ex.h"
#include "ui/ui_controller.h"

namespace tessary {

namespace {
constexpr const char* kUser = "UIQoTixian";
}

void UIQoTixian::Inject(engine::Container& container) {
  _signalBus = container.TryResolve<engine::SignalBus>();
  _qoController = container.TryResolve<QoController>();
  if (!_qoController) engine::LogWarning("no cash-reward bridge: balance 0 and no target", kUser);
}

void UIQoTixian::OnCreate(const std::shared_ptr<IUIData>&) {
  // Both values are read before the Content check, so CurrentCash is right even when there is
  // nothing to bind.
  _target = _qoController ? _qoController->FirstTargetValue() : std::nullopt;
  _currentCash = _qoController ? _qoController->Cash() : 0;
  auto* content = m_Content;
  if (!content) {
    engine::LogWarning("QoTixian has no Content; nothing to bind", kUser);
    return;
  }
  if (content->m_BtnPaypal) FGUIEX::OnClickSet(content->m_BtnPaypal, [this] { OnPaypalClick(); }, true);
  if (content->m_BtnAmazon) FGUIEX::OnClickSet(content->m_BtnAmazon, [this] { OnAmazonClick(); }, true);
  if (content->m_BtnClose) FGUIEX::OnClickSet(content->m_BtnClose, [this] { OnCloseClick(); }, true);
  if (content->m_BtnHelp) FGUIEX::OnClickSet(content->m_BtnHelp, [this] { OnHelpClick(); }, true);
  if (content->m_BtnAmazon && content->m_BtnAmazon->m_CShow) content->m_BtnAmazon->m_CShow->SetSelectedIndex(1);
}

void UIQoTixian::OnShow(const std::shared_ptr<IUIData>&) {
  auto* content = m_Content;
  if (!content) return;
  if (content->m_Money) content->m_Money->SetText(QoController::CentToString(_currentCash));
  if (!_target) engine::LogWarning("the rules hold no cash-out target; cash-out is off", kUser);
  else engine::Log("------> targetValue : " + std::to_string(*_target), kUser);
  // Both sides are in cents and equality counts: with a target of 1000, a balance of 999 gives
  // false and 1000 gives true. An empty target gives false at any balance.
  const bool reached = _target && _currentCash >= *_target;
  if (content->m_BtnPaypal) content->m_BtnPaypal->SetEnabled(reached);
  if (content->m_BtnAmazon) content->m_BtnAmazon->SetEnabled(reached);
  if (content->m_TxtTip1) {
    content->m_TxtTip1->SetVisible(_target.has_value());
    if (_target) content->m_TxtTip1->SetVar("value", QoController::CentToString(*_target))->FlushVars();
  }
}

bool UIQoTixian::Leave(std::function<void()> then) {
  // The false result tells OnAmazonClick that another exit already runs, so it fires no second
  // checkout.
  if (_leaving) return false;
  _leaving = true;
  if (auto* content = m_Content) {
    auto untouchable = [](engine::GObject* button) {
      if (button) button->SetTouchable(false);
    };
    untouchable(content->m_BtnPaypal);
    untouchable(content->m_BtnAmazon);
    untouchable(content->m_BtnClose);
    untouchable(content->m_BtnHelp);
  }
  engine::SignalBus* bus = _signalBus;
  std::weak_ptr<engine::GObject> weak = weak_from_this();
  auto done = [this, weak, bus, then = std::move(then)] {
    auto self = weak.lock();
    // The screen may be gone or already closed by the router when the scale ends; then neither the
    // close nor the follow-up runs. The locked self keeps it alive while the close is fired.
    if (!self || _closed || !bus) return;
    auto next = then;  // the close may end the tween that holds this callback
    bus->Fire(UISignal(std::string(UIController::UI_TIXIAN), EState::EClose));
    if (next) next();
  };
  if (m_Content) FGUIEX::UIExitScale(m_Content, {}, std::move(done));
  else done();
  return true;
}

void UIQoTixian::OnPaypalClick() {
  engine::SignalBus* bus = _signalBus;
  // No null check is needed: Leave tests the same bus pointer before it runs this follow-up, which
  // comes after the close signal.
  Leave([bus] { bus->Fire(UISignal(std::string(UIController::UI_CHECKOUT), EState::EShow)); });
}

void UIQoTixian::OnAmazonClick() {
  // The checkout opens at once, while the overview is still leaving.
  if (Leave({}) && _signalBus) _signalBus->Fire(UISignal(std::string(UIController::UI_CHECKOUT), EState::EShow));
}

void UIQoTixian::OnHelpClick() {
  QoController* qo = _qoController;
  Leave([qo] {
    // The screen passes its own name, which the rules screen receives as the one to go back to.
    if (qo) qo->OpenRule(std::string(UIController::UI_TIXIAN));
  });
}

void UIQoTixian::CloseThis() { Leave({}); }

}  // namespace tessary
