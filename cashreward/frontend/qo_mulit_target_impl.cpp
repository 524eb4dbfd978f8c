/*
 * Runs the view where a player picks one of six cash-out targets and sees what is still needed for
 * it. Init fills the target buttons from the config; a tap goes to ClickDH, which stores the
 * index, and on to ShowItemDetailPanel, which weighs the balance and achievements against that
 * item. GetSubmitItem reads the same index, so the item submitted is the one last tapped. Init has
 * to come before a detail can open, since it supplies the config.
 */
#include "cashreward/frontend/qo_mulit_target_impl.h"

#include "cashreward/qo_achievement_manager.h"
#include "cashreward/qo_base.h"
#include "cashreward/qo_sdk.h"
#include "engine/gui/gcomponent.h"
#include "engine/gui/grich_text_field.h"

namespace tessary {

std::string ToToolkitMarkup(std::string_view text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    // The prefix has 8 characters and 6 colour digits must follow, so the length test keeps the
    // colour from being cut short. Of #00FF01FF the digits 00FF01 are kept, and the jump past the
    // closing bracket drops the final FF, the alpha.
    if (text.substr(i).starts_with("<color=#") && i + 8 + 6 <= text.size()) {
      size_t close = text.find('>', i);
      // A tag without its closing bracket falls through and is copied as plain text.
      if (close != std::string_view::npos) {
        out += "[color=#" + std::string(text.substr(i + 8, 6)) + "]";
        i = close + 1;
        continue;
      }
    }
    if (text.substr(i).starts_with("</color>")) {
      out += "[/color]";
      i += 8;
      continue;
    }
    if (text[i] == '[') out += '[';  // a literal bracket
    out += text[i++];
  }
  return out;
}

// The result is still in the tag form that ToToolkitMarkup reads, so it goes through that function
// before it reaches a label, as in SetItemDetailCondition.
std::string QoMulitTargetImpl::ConditionTail(const std::string& now, const std::string& target, bool pass) {
  return "(<color=" + std::string(pass ? "#00FF01FF" : "#F70707FF") + ">" + now + "</color>/" + target + ")";
}

std::string QoMulitTargetImpl::ConditionHead(std::string text, const std::string& name,
                                             const std::string& target) {
  // $name has to go before the lone $. With name "level" and target "5", "$name: $" becomes
  // "level: 5"; in the other order it would become "5name: 5". Each search resumes after the
  // inserted text, so a name that contains $name cannot keep the loop running.
  for (size_t at = text.find("$name"); at != std::string::npos; at = text.find("$name", at + name.size()))
    text.replace(at, 5, name);
  for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + target.size()))
    text.replace(at, 1, target);
  return text;
}

// Finds the view's children by name and skips those the layout lacks. The click handlers hold
// this, so the object has to live as long as the view can be clicked.
QoMulitTargetImpl::QoMulitTargetImpl(engine::GComponent& view, QoCenterCanvas& canvas)
    : _view(view), qoCenterCanvas(&canvas) {
  amountText = view.GetChild("AmountText");
  buttons = view.GetChild<engine::GComponent>("Buttons");
  itemDetailPanel = view.GetChild<engine::GComponent>("ItemDetailPanel");
  for (int i = 0; buttons && i < kTargets; ++i) {
    if (auto* button = buttons->GetChild("g" + std::to_string(i))) {
      button->onClick.Add([this, button] { ClickDH(button->Name()); });
    }
  }
  if (auto* top = view.GetChild<engine::GComponent>("Top")) {
    topTitle = top->GetChild("Title");
    if (auto* back = top->GetChild("ReturnButton"))
      back->onClick.Add([this] { qoCenterCanvas->CloseCenter(); });
  }
  if (itemDetailPanel) {
    if (auto* click = itemDetailPanel->GetChild("ClickButton")) {
      click->onClick.Add([this] { qoCenterCanvas->ShowQoPanel(); });
      // Held in _texts so that the label stays registered, and follows SetLanguage, for as long as
      // this object lives.
      _texts.push_back(std::make_unique<LanguageText>(itemDetailPanel->ShareChild(click),
                                                      "CenterCanvas_ItemDetail_ClickButton"));
    }
    if (auto* unclick = itemDetailPanel->GetChild("UnClickButton")) unclick->SetTouchable(false);
    if (auto* top = itemDetailPanel->GetChild("TopText"))
      _texts.push_back(std::make_unique<LanguageText>(itemDetailPanel->ShareChild(top),
                                                      "CenterCanvas_ItemDetail_TopText"));
    if (auto* close = itemDetailPanel->GetChild("CloseButton"))
      close->onClick.Add([this] { itemDetailPanel->SetVisible(false); });
  }
}

void QoMulitTargetImpl::Start() {
  for (auto& text : _texts) text->Start();
}

void QoMulitTargetImpl::Init(QoCenterCanvas& canvas, const QoConfig& config) {
  // Canvas and config are kept by address, so both must outlive their use here.
  qoCenterCanvas = &canvas;
  qoConfig = &config;
  _view.SetVisible(true);
  // Set directly and not through a LanguageText, so a language change reaches the title at the
  // next Init.
  if (topTitle) topTitle->SetText(QoLanguage::GetText("CenterCanvas_TargetAmount_TopTitle"));
  for (int i = 0; buttons && i < kTargets; ++i) {
    auto* button = buttons->GetChild<engine::GComponent>("g" + std::to_string(i));
    auto* text = button ? button->GetChild("Text") : nullptr;
    // A target without an item shows "-" and cannot be tapped.
    const QoItem* item = config.GetQoItemByIndex(i);
    if (text) text->SetText(item ? "$" + QoBase::CentToString(item->value) : std::string("-"));
    if (button) button->SetTouchable(item != nullptr);
  }
  if (itemDetailPanel) itemDetailPanel->SetVisible(false);
}

void QoMulitTargetImpl::UpdateAmount() {
  if (amountText) amountText->SetText("$" + QoBase::CentToString(QoBalance()));
}

// Reads the digits after the g: "g12" gives 1, then 1 * 10 + 2 = 12. A name of any other form is
// ignored and leaves the current index as it was.
void QoMulitTargetImpl::ClickDH(const std::string& buttonName) {
  QoBase::Log("click button " + buttonName);
  if (buttonName.size() < 2 || buttonName[0] != 'g') return;
  int index = 0;
  for (size_t i = 1; i < buttonName.size(); ++i) {
    // index is tested before it is multiplied, so it can reach at most 1000 * 10 + 9 = 10009 and
    // cannot overflow.
    if (buttonName[i] < '0' || buttonName[i] > '9' || index > 1000) return;
    index = index * 10 + (buttonName[i] - '0');
  }
  currentClickIndex = index;
  ShowItemDetailPanel();
}

void QoMulitTargetImpl::SetItemDetailCondition(engine::GComponent& row, const std::string& name,
                                               const std::string& text, const std::string& now,
                                               const std::string& target, bool pass) {
  row.SetVisible(true);
  if (auto* head = row.GetChild("Head")) head->SetText(ConditionHead(text, name, target));
  if (auto* tail = row.GetChild("Tail")) tail->SetText(ToToolkitMarkup(ConditionTail(now, target, pass)));
}

void QoMulitTargetImpl::ShowItemDetailPanel() {
  const QoItem* item = qoConfig ? qoConfig->GetQoItemByIndex(currentClickIndex) : nullptr;
  if (!item || !itemDetailPanel) return;
  if (auto* amount = itemDetailPanel->GetChild("TopIconAmount"))
    amount->SetText("$" + QoBase::CentToString(item->value));
  auto* center = itemDetailPanel->GetChild<engine::GComponent>("ConditionCenter");
  const int32_t balance = QoBalance();
  // Balance and value are both in cents. The cash test sets the start value, and a failing
  // condition below can only turn it false.
  bool all = balance >= item->value;
  if (auto* row = center ? center->GetChild<engine::GComponent>("Condition0") : nullptr) {
    SetItemDetailCondition(*row, "cash", QoLanguage::GetText("CenterCanvas_ConditionText_Amount"),
                           QoBase::CentToString(balance), QoBase::CentToString(item->value), all);
  }
  QoAchievementManager* achievements = QoSdk::GetAchievementManager();
  for (int i = 0; i < kConditionRows; ++i) {
    // Condition0 is the cash row, so conditions[0] goes to Condition1 and conditions[3] to
    // Condition4.
    auto* row = center ? center->GetChild<engine::GComponent>("Condition" + std::to_string(i + 1)) : nullptr;
    if (i >= static_cast<int>(item->conditions.size())) {
      // The rows are reused for each target, so those left over from an item with more conditions
      // must be hidden.
      if (row) row->SetVisible(false);
      continue;
    }
    const QoItemCondition& condition = item->conditions[i];
    // Without an achievement manager the progress counts as 0.
    const int32_t now = achievements ? achievements->GetAchievement(condition.name) : 0;
    const bool pass = QoBase::JudgeOp(now, condition.op, condition.value);
    // Stands outside the row test, so a condition counts even when the layout has no row for it.
    all = all && pass;
    if (row) {
      SetItemDetailCondition(*row, condition.name, qoConfig->textMap.GetText(condition.textId),
                             std::to_string(now), std::to_string(condition.value), pass);
    }
  }
  // all decides which of the two buttons shows, so the live one and the untouchable one are not
  // visible together.
  if (auto* click = itemDetailPanel->GetChild("ClickButton")) click->SetVisible(all);
  if (auto* unclick = itemDetailPanel->GetChild("UnClickButton")) {
    // Shares its text id with ClickButton, which holds the registration.
    unclick->SetText(QoLanguage::GetText("CenterCanvas_ItemDetail_ClickButton"));
    unclick->SetVisible(!all);
  }
  itemDetailPanel->SetVisible(true);
}

void QoMulitTargetImpl::BeforeShowQoPanel() {
  // Hides the detail but keeps currentClickIndex, which GetSubmitItem still needs.
  if (itemDetailPanel) itemDetailPanel->SetVisible(false);
}

// Null before Init or when the index has no item. Until a target is tapped the index is 0, the
// first target.
const QoItem* QoMulitTargetImpl::GetSubmitItem() {
  return qoConfig ? qoConfig->GetQoItemByIndex(currentClickIndex) : nullptr;
}

}  // namespace tessary
