/*
 * Checks the two inputs, sends a review through QoController and turns the answer into a message
 * box and, on success, a close. Control starts at the clicks bound in OnCreate: confirm runs
 * SubmitInfo, which hands SubmitSuccess and SubmitFail to the bridge as callbacks, while close and
 * help go through Leave. The mask and the _leaving flag keep these paths apart: SubmitInfo does
 * nothing while either is set. Leave plays the exit scale and then asks for the close over the
 * signal bus; OnClose does the actual shutting down.
 */
#include "screens/checkout/ui_checkout.h"

#include "data/signals.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/gui/ggroup.h"
#include "engine/gui/gtext_input.h"
#include "engine/gui/rich_text.h"
#include "services/qo_controller.h"
#include "ui/PkgCommon/UI_Btn2_Fixsize.h"
#include "ui/PkgCommon/UI_BtnClose.h"
#include "ui/PkgCommon/UI_BtnHelp.h"
#include "ui/PkgCommon/UI_WidgetCheckout.h"
#include "ui/fgui_ex.h"
#include "ui/ui_controller.h"

namespace tessary {

namespace {
constexpr const char* kUser = "UICheckout";
constexpr int32_t kMessageBox = 2;
}  // namespace

// The review callbacks hold a bare this, so the token is cancelled here too, for a form destroyed
// without OnClose.
UICheckout::~UICheckout() { _review.Cancel(); }

void UICheckout::Inject(engine::Container& container) {
  _signalBus = container.TryResolve<engine::SignalBus>();
  _qoController = container.TryResolve<QoController>();
  if (!_qoController) engine::LogWarning("no cash-reward bridge: a submit can only fail", kUser);
}

void UICheckout::OnCreate(const std::shared_ptr<IUIData>&) {
  if (auto* content = m_Content) {
    if (content->m_BtnConfirm) FGUIEX::OnClickSet(content->m_BtnConfirm, [this] { OnConfirmClick(); }, true);
    if (content->m_BtnClose) FGUIEX::OnClickSet(content->m_BtnClose, [this] { OnCloseClick(); }, true);
    if (content->m_BtnHelp) FGUIEX::OnClickSet(content->m_BtnHelp, [this] { OnHelpHandler(); }, true);
    for (engine::GTextInput* input : {content->m_EmailInput, content->m_AccountInput})
      if (input) input->SetMaxLength(kMaxInput);
  } else {
    engine::LogWarning("Checkout has no Content; nothing to bind", kUser);
  }
  // SubmitInfo turns a click away while the mask shows, so it must be down before the first
  // confirm.
  SetMask(false);
}

void UICheckout::OnShow(const std::shared_ptr<IUIData>&) {
  if (m_Content) FGUIEX::UIEnterScale(m_Content);
}

void UICheckout::OnClose(const std::shared_ptr<IUIData>&) {
  _review.Cancel();
  // Stops an exit scale still running from firing a second close signal when something else closed
  // the form first.
  _closed = true;
  _leaving = true;
}

bool UICheckout::MaskShown() const { return m_MaskGroup && m_MaskGroup->Visible(); }

void UICheckout::SetMask(bool shown) {
  if (m_MaskGroup) m_MaskGroup->SetVisible(shown);
}

void UICheckout::Tip(std::string message) {
  if (_signalBus) _signalBus->Fire(TipSignal{std::move(message), kMessageBox});
}

void UICheckout::SubmitInfo() {
  if (_leaving || MaskShown() || !m_Content) return;
  const std::string email = m_Content->m_EmailInput ? m_Content->m_EmailInput->Text() : "";
  // The e-mail is checked before the account, so two bad inputs give one message, the e-mail's.
  if (!QoController::CheckEmail(email)) return Tip(kEmailMessage);
  const std::string account = m_Content->m_AccountInput ? m_Content->m_AccountInput->Text() : "";
  if (!QoController::CheckEmail(account)) return Tip(kAccountMessage);
  if (!_qoController || !_qoController->FirstTargetValue()) {
    engine::LogWarning("no cash-out target to submit; nothing is sent", kUser);
    return Tip(kFailMessage);
  }
  SetMask(true);
  // The callbacks run only while the form is open (the token is cancelled at close).
  _qoController->SendReview(
      _review.Token(), email, account, [this](std::string id) { SubmitSuccess(id); },
      [this](int64_t code, std::string message) { SubmitFail(code, message); });
}

void UICheckout::SubmitFail(int64_t code, const std::string& message) {
  QoController::ModuleLog("submit fail " + std::to_string(code) + " " + message);
  Tip(kFailMessage);
  SetMask(false);
}

void UICheckout::SubmitSuccess(const std::string& reviewId) {
  if (QoController::IsPlainReviewId(reviewId)) {
    Tip(kSuccessMessage + engine::EscapeMarkup(reviewId));
  } else {
    engine::LogWarning("the accepted review's id is not a plain id; it is not shown", kUser);
    Tip(kSuccessMessage);
  }
  // CloseSelf sets _leaving before the mask drops, so a confirm during the exit scale still sends
  // nothing.
  CloseSelf();
  SetMask(false);
}

bool UICheckout::Leave(std::function<void()> then) {
  // The first way out wins: a close tapped after help is dropped, and the rules screen still
  // opens.
  if (_leaving) return false;
  _leaving = true;
  engine::SignalBus* bus = _signalBus;
  std::weak_ptr<engine::GObject> weak = weak_from_this();
  // Runs when the exit scale ends, by which time the form may be gone; the weak pointer is locked
  // before any member is read, and self keeps the form alive through the close signal.
  auto done = [this, weak, bus, then = std::move(then)] {
    auto self = weak.lock();
    if (!self || _closed || !bus) return;
    auto next = then;  // the close may end the tween that holds this callback
    bus->Fire(UISignal(std::string(UIController::UI_CHECKOUT), EState::EClose));
    if (next) next();
  };
  if (m_Content) FGUIEX::UIExitScale(m_Content, {}, std::move(done));
  else done();
  return true;
}

void UICheckout::CloseSelf() { Leave({}); }

void UICheckout::OnHelpHandler() {
  QoController* qo = _qoController;
  Leave([qo] {
    if (qo) qo->OpenRule(std::string(UIController::UI_CHECKOUT));
  });
}

}  // namespace tessary
