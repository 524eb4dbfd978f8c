/*
 * Runs the cash-out screen by showing and hiding panels over one of two target views. ShowCenter
 * clears the panels, picks the view and fills it; from then on the view is reached only through
 * currentInterface. SubmitInfo checks the form, takes the target from that view and sends the
 * review, whose answer comes back to SubmitSuccess or SubmitFail to replace the wait panel with a
 * result. Before the first ShowCenter there is no current view or callback manager, so no review
 * can be sent.
 */
#include "cashreward/frontend/qo_center_canvas.h"

#include "cashreward/frontend/qo_amount_target_impl.h"
#include "cashreward/frontend/qo_mulit_target_impl.h"
#include "cashreward/frontend/qo_ui_widgets.h"
#include "cashreward/qo_achievement_manager.h"
#include "cashreward/qo_base.h"
#include "cashreward/qo_callback_manager.h"
#include "cashreward/qo_sdk.h"
#include "engine/gui/gcomponent.h"
#include "engine/gui/gtext_input.h"

namespace tessary {

int32_t QoBalance() {
  // The manager is asked for at each call and nothing is cached, so callers read the current
  // balance.
  QoAchievementManager* achievements = QoSdk::GetAchievementManager();
  return achievements ? achievements->GetCash() : 0;
}

QoCenterCanvas::QoCenterCanvas(engine::GComponent& canvas) : _canvas(canvas) {
  auto* amountView = canvas.GetChild<engine::GComponent>("AmountTarget");
  auto* mulitView = canvas.GetChild<engine::GComponent>("MulitTarget");
  qoPanel = canvas.GetChild<engine::GComponent>("QoPanel");
  waitPanel = canvas.GetChild<engine::GComponent>("WaitPanel");
  successPanel = canvas.GetChild<engine::GComponent>("SuccessPanel");
  failPanel = canvas.GetChild<engine::GComponent>("FailPanel");
  // The view receives this center while it is still being built, so its constructor may store the
  // reference but must not call into the center yet.
  if (amountView) amountTarget = std::make_unique<QoAmountTargetImpl>(*amountView, *this);
  if (mulitView) mulitTarget = std::make_unique<QoMulitTargetImpl>(*mulitView, *this);
  if (qoPanel) {
    emailInput = qoPanel->GetChild<engine::GTextInput>("EmailInput");
    accountInput = qoPanel->GetChild<engine::GTextInput>("AccountInput");
    if (auto* submit = qoPanel->GetChild("SubmitButton")) submit->onClick.Add([this] { SubmitInfo(); });
    Text(qoPanel, "Title", "CenterCanvas_QoPanel_Title");
    Text(qoPanel, "Text", "CenterCanvas_QoPanel_Text");
    Text(qoPanel, "AccountInput", "CenterCanvas_QoPanel_Account_Placeholder");
    Text(qoPanel, "EmailInput", "CenterCanvas_QoPanel_Email_Placeholder");
    Text(qoPanel, "SubmitButton", "CenterCanvas_QoPanel_SubmitButton");
  }
  if (successPanel) {
    Text(successPanel, "Title", "CenterCanvas_SuccessPanel_Title");
    Text(successPanel, "Text", "CenterCanvas_SuccessPanel_Text");
  }
  if (waitPanel) spinner = waitPanel->GetChild("Spinner");
  // waitPanel is left out on purpose of this list: it gets no close handler here and goes away
  // when the answer arrives or when Init hides the panels.
  for (engine::GComponent* panel : {qoPanel, successPanel, failPanel}) {
    if (!panel) continue;
    if (auto* close = panel->GetChild("CloseButton")) {
      // close is captured by value, because the variable ends with the if while the handler lives
      // on.
      close->onClick.Add([this, close] { CloseParent(close); });
    }
  }
}

// The lambdas given to SendReview hold a bare this, so the token has to be cancelled before the
// members are destroyed.
QoCenterCanvas::~QoCenterCanvas() { _alive.Cancel(); }

// Registers a child's text for translation and skips a child that does not exist. parent itself is
// not checked, so callers test it first.
void QoCenterCanvas::Text(engine::GComponent* parent, std::string_view child, std::string id) {
  if (parent->GetChild(child))
    _texts.push_back(
        std::make_unique<LanguageText>(parent->ShareChild(parent->GetChild(child)), std::move(id)));
}

void QoCenterCanvas::Start() {
  for (auto& text : _texts) text->Start();
  if (amountTarget) amountTarget->Start();
  if (mulitTarget) mulitTarget->Start();
  QoUICenterCanvas::Start(_canvas);
}

bool QoCenterCanvas::Shown() const { return _canvas.Visible(); }

// Everything is hidden before the chosen view's Init, because that call makes the view visible
// again; hiding afterwards would leave an empty center. Panels left open by an earlier show are
// closed here as well.
void QoCenterCanvas::Init(CenterCanvasType type, const QoConfig& config, QoCallbackManager& callbacks) {
  for (engine::GComponent* panel : {qoPanel, waitPanel, successPanel, failPanel})
    if (panel) panel->SetVisible(false);
  qoConfig = &config;
  qoCallbackManager = &callbacks;
  if (amountTarget) amountTarget->View().SetVisible(false);
  if (mulitTarget) mulitTarget->View().SetVisible(false);
  // The casts give both branches one pointer type. A view that was not built yields null, and the
  // calls through currentInterface are then skipped.
  currentInterface = type == CenterCanvasType::AmountTarget
                         ? static_cast<QoCenterCanvasInterface*>(amountTarget.get())
                         : static_cast<QoCenterCanvasInterface*>(mulitTarget.get());
  if (currentInterface) currentInterface->Init(*this, config);
}

void QoCenterCanvas::ShowCenter(CenterCanvasType type, const QoConfig& config, QoCallbackManager& callbacks) {
  Init(type, config, callbacks);
  // Has to come after Init, which selects the view this call goes to. The canvas is shown last,
  // once its contents are filled in.
  UpdateAmount();
  _canvas.SetVisible(true);
}

// Changes visibility only: a review under way is not cancelled, and its answer still reaches
// SubmitSuccess or SubmitFail.
void QoCenterCanvas::CloseCenter() { _canvas.SetVisible(false); }

void QoCenterCanvas::CloseParent(engine::GObject* clicked) {
  // Only the direct parent is hidden, so a close button has to sit directly in its panel and not
  // in a nested group.
  if (clicked && clicked->Parent()) clicked->Parent()->SetVisible(false);
}

void QoCenterCanvas::ShowQoPanel() {
  // Lets the view prepare before the form appears; the single-target view has nothing to do here.
  if (currentInterface) currentInterface->BeforeShowQoPanel();
  if (qoPanel) qoPanel->SetVisible(true);
}

void QoCenterCanvas::SubmitInfo() {
  const QoItem* item = currentInterface ? currentInterface->GetSubmitItem() : nullptr;
  const std::string email = emailInput ? emailInput->Text() : std::string();
  const std::string account = accountInput ? accountInput->Text() : std::string();
  // The checks run in order and stop at the first failure, so when both fields are wrong only the
  // e-mail error shows. The form is still open at this point, and closing the fail panel returns
  // the player to what was typed.
  if (!QoBase::CheckEmail(email)) {
    ShowFailWithTextID("CenterCanvas_FailPanel_InputError", "CenterCanvas_FailPanel_EmailFormatError");
    return;
  }
  // The account goes through the same format check as the e-mail, so it has to be an e-mail
  // address too.
  if (!QoBase::CheckEmail(account)) {
    ShowFailWithTextID("CenterCanvas_FailPanel_InputError", "CenterCanvas_FailPanel_PayPalFormatError");
    return;
  }
  if (!item || !qoCallbackManager) {
    QoBase::Log("no target to cash out");
    return;
  }
  // Hiding the form takes the submit button away while the review is pending, so a second tap
  // cannot send another one.
  if (qoPanel) qoPanel->SetVisible(false);
  if (waitPanel) waitPanel->SetVisible(true);
  qoCallbackManager->SendReview(
      _alive.Token(), email, account, *item, [this](std::string reviewId) { SubmitSuccess(reviewId); },
      [this](int64_t code, std::string message) { SubmitFail(code, message); });
}

void QoCenterCanvas::ShowFailWithTextID(const std::string& titleId, const std::string& textId) {
  if (!failPanel) return;
  if (auto* title = failPanel->GetChild("Title")) title->SetText(QoLanguage::GetText(titleId));
  if (auto* text = failPanel->GetChild("Text")) text->SetText(QoLanguage::GetText(textId));
  failPanel->SetVisible(true);
}

void QoCenterCanvas::SubmitSuccess(const std::string& reviewId) {
  if (waitPanel) waitPanel->SetVisible(false);
  if (successPanel) {
    // The id is written before the panel is shown, and the balance is read again in between.
    if (auto* id = successPanel->GetChild("ReviewId")) id->SetText(reviewId);
  }
  UpdateAmount();
  if (successPanel) successPanel->SetVisible(true);
}

void QoCenterCanvas::SubmitFail(int64_t code, const std::string& message) {
  if (waitPanel) waitPanel->SetVisible(false);
  QoBase::Log("submit faile " + std::to_string(code) + " " + message);
  // The code and message go to the log only; the player sees this same text for each failure.
  ShowFailWithTextID("CenterCanvas_FailPanel_SubmitError_Title", "CenterCanvas_FailPanel_ServerNoResponse");
}

void QoCenterCanvas::UpdateAmount() {
  if (currentInterface) currentInterface->UpdateAmount();
}

void QoCenterCanvas::Update(float deltaTime) {
  // The spinner turns only while the wait panel is visible, so a hidden panel costs no work per
  // frame.
  if (spinner && waitPanel && waitPanel->Visible()) _spin.Update(*spinner, deltaTime);
}

}  // namespace tessary
