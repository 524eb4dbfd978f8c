/*
 * Drives the single-target view: it shows the balance, the distance to the first configured target
 * and two cash-out buttons. The constructor finds the child objects and wires the taps; Init then
 * runs at each show and works out canCash, which decides the button state, the tips and whether
 * ClickCashOut opens the form. The owning QoCenterCanvas calls in through the interface, and this
 * class calls back to open the form or close the center. Objects that were not found stay null and
 * are skipped wherever they are used.
 */
#include "cashreward/frontend/qo_amount_target_impl.h"

#include "cashreward/qo_base.h"
#include "engine/gui/gcomponent.h"

namespace tessary {

namespace {

// Replaces the first '$' only: "need $ more" with "2.50" gives "need 2.50 more". A text without
// '$' comes back unchanged, and a '$' inside value is not searched again.
std::string ReplaceDollar(std::string text, const std::string& value) {
  if (size_t at = text.find('$'); at != std::string::npos) text.replace(at, 1, value);
  return text;
}

// Touch and grey state change together, so a button that looks off also ignores taps.
void SetInteractable(engine::GObject* button, bool on) {
  if (!button) return;
  button->SetTouchable(on);
  button->SetGrayed(!on);
}

}  // namespace

QoAmountTargetImpl::QoAmountTargetImpl(engine::GComponent& view, QoCenterCanvas& canvas)
    : _view(view), qoCenterCanvas(&canvas) {
  rulePanel = view.GetChild<engine::GComponent>("RulePanel");
  amountText = view.GetChild("AmountText");
  middleTips = view.GetChild("MiddleTips");
  middleTipsText = view.GetChild("MiddleTipsText");
  tipsAmountText = view.GetChild("TipsAmountText");
  paypalCashOutButton = view.GetChild("PaypalCashOutButton");
  awsCashOutButton = view.GetChild("AwsCashOutButton");
  // Both buttons lead to the same ClickCashOut, which is not told which one was tapped. Their
  // captions are fixed brand names, so they are not registered for language changes.
  if (paypalCashOutButton) {
    paypalCashOutButton->SetText("PayPal");
    paypalCashOutButton->onClick.Add([this] { ClickCashOut(); });
  }
  if (awsCashOutButton) {
    awsCashOutButton->SetText("Amazon");
    awsCashOutButton->onClick.Add([this] { ClickCashOut(); });
  }
  if (auto* rule = view.GetChild("RuleButton")) {
    rule->onClick.Add([this] { OpenRule(); });
    _texts.push_back(
        std::make_unique<LanguageText>(view.ShareChild(rule), "CenterCanvas_TargetAmount_RuleTitle"));
  }
  if (auto* top = view.GetChild<engine::GComponent>("Top")) {
    // The handler reads qoCenterCanvas at the tap, so it follows the pointer that Init stores.
    if (auto* back = top->GetChild("ReturnButton"))
      back->onClick.Add([this] { qoCenterCanvas->CloseCenter(); });
    topTitle = top->GetChild("Title");
  }
  if (rulePanel) {
    if (auto* close = rulePanel->GetChild("CloseButton")) close->onClick.Add([this] { CloseRule(); });
    if (auto* title = rulePanel->GetChild("Title"))
      _texts.push_back(std::make_unique<LanguageText>(rulePanel->ShareChild(title),
                                                      "CenterCanvas_TargetAmount_RuleTitle"));
    if (auto* content = rulePanel->GetChild("Content"))
      _texts.push_back(std::make_unique<LanguageText>(rulePanel->ShareChild(content),
                                                      "CenterCanvas_TargetAmount_RuleContent"));
  }
}

void QoAmountTargetImpl::Start() {
  for (auto& text : _texts) text->Start();
}

void QoAmountTargetImpl::Init(QoCenterCanvas& canvas, const QoConfig& config) {
  qoCenterCanvas = &canvas;
  // Only the address is kept: the configuration has to outlive this view's use of it, because
  // GetSubmitItem reads it again when the form is submitted.
  qoConfig = &config;
  _view.SetVisible(true);
  // Both views show this title, so it is set at each show rather than registered.
  if (topTitle) topTitle->SetText(QoLanguage::GetText("CenterCanvas_TargetAmount_TopTitle"));
  if (rulePanel) rulePanel->SetVisible(false);
  const QoItem* first = GetSubmitItem();
  const int32_t balance = QoBalance();
  // No target: nothing to reach, cash-out stays off.
  const int32_t target = first ? first->value : 0;
  // A balance equal to the target is enough. The test for first matters, since without a target
  // the 0 above would be reached by a balance of 0.
  canCash = first && balance >= target;
  SetInteractable(paypalCashOutButton, canCash);
  SetInteractable(awsCashOutButton, canCash);
  // With a target of 1000 and a balance of 750, the middle tip gets the text for the missing 250
  // cents and the amount tip the text for 1000. Without a target the middle tip is hidden and the
  // amount tip emptied, so no words from an earlier show remain.
  if (!canCash) {
    if (middleTips) middleTips->SetVisible(first != nullptr);
    if (middleTipsText && first)
      middleTipsText->SetText(ReplaceDollar(QoLanguage::GetText("CenterCanvas_TargetAmount_MiddleTips"),
                                            QoBase::CentToString(target - balance)));
    if (tipsAmountText)
      tipsAmountText->SetText(first
                                  ? ReplaceDollar(QoLanguage::GetText("CenterCanvas_TargetAmount_TipsAmount"),
                                                  QoBase::CentToString(target))
                                  : std::string());
  } else {
    if (middleTips) middleTips->SetVisible(false);
    if (tipsAmountText)
      tipsAmountText->SetText(QoLanguage::GetText("CenterCanvas_TargetAmount_TipsAmount_Success"));
  }
}

// Gives the first item whether or not the balance reaches it; ClickCashOut does that check. The
// pointer leads into the configuration's own vector, so it is valid only while that vector is
// unchanged.
const QoItem* QoAmountTargetImpl::GetSubmitItem() {
  return qoConfig && !qoConfig->items.empty() ? &qoConfig->items.front() : nullptr;
}

// Init does not write the balance text, so this has to follow it at each show. It leaves canCash
// and the tips as Init set them.
void QoAmountTargetImpl::UpdateAmount() {
  if (amountText) amountText->SetText(QoBase::CentToString(QoBalance()));
}

void QoAmountTargetImpl::ClickCashOut() {
  // canCash is tested here too, because this method is public and can be called without a tap on
  // an enabled button.
  if (canCash && qoCenterCanvas) qoCenterCanvas->ShowQoPanel();
}

void QoAmountTargetImpl::OpenRule() {
  if (rulePanel) rulePanel->SetVisible(true);
}

void QoAmountTargetImpl::CloseRule() {
  if (rulePanel) rulePanel->SetVisible(false);
}

}  // namespace tessary
