/*
 * Keeps the front end's strings in two languages and puts the right one into GUI objects. A
 * LanguageText ties one GUI object to a text id and enters itself in QoLanguage's static registry;
 * Start gives it its first text, and SetLanguage later calls Apply on the registered labels.
 * Making a LanguageText only registers it, so the object shows no new text until Start or the next
 * SetLanguage. Table, registry and current language are static and shared by the whole program.
 */
#include "cashreward/frontend/qo_language.h"

#include "cashreward/qo_base.h"
#include "engine/core/log.h"
#include "engine/gui/gobject.h"
#include "engine/gui/gtext_input.h"

namespace tessary {

// Built at the first call and constant after that. std::less<> lets GetText look up a string_view
// without making a std::string. An id may stand in English alone:
// CenterCanvas_TargetAmount_RuleTitle has no Chinese entry, so GetText gives "Rule" for it in both
// languages. The $ in CenterCanvas_ConditionText_Amount is a placeholder that
// QoMulitTargetImpl::ConditionHead replaces with the target, so a translation has to keep it.
const std::map<QO_LANGUAGE, std::map<std::string, std::string, std::less<>>>& QoLanguage::config() {
  static const std::map<QO_LANGUAGE, std::map<std::string, std::string, std::less<>>> table = {
      {QO_LANGUAGE::en,
       {
           {"CenterCanvas_ItemDetail_TopText", "It will be delivered within 72h"},
           {"CenterCanvas_ItemDetail_ClickButton", "Redeem"},
           {"CenterCanvas_QoPanel_Title", "Redeem"},
           {"CenterCanvas_QoPanel_Text", "Please enter your PayPal account and email address"},
           {"CenterCanvas_QoPanel_Account_Placeholder", "PayPal Account"},
           {"CenterCanvas_QoPanel_Email_Placeholder", "Email Address"},
           {"CenterCanvas_QoPanel_SubmitButton", "Submit"},
           {"CenterCanvas_SuccessPanel_Title", "Submitted"},
           {"CenterCanvas_SuccessPanel_Text", "Your redeem request has been submitted"},
           {"CenterCanvas_FailPanel_SubmitError_Title", "Fail to submit"},
           {"CenterCanvas_FailPanel_ServerNoResponse", "Server not responding"},
           {"CenterCanvas_FailPanel_InputError", "Input error"},
           {"CenterCanvas_FailPanel_PayPalFormatError",
            "Incorrect PayPal account format. It should be user@example.com aaa"},
           {"CenterCanvas_FailPanel_EmailFormatError",
            "Incorrect email address format. It should be user@example.com"},
           {"CollectCanvas_TopText", "Congratulations"},
           {"CollectCanvas_Adbutton", "Collect"},
           {"CollectCanvas_NoThanks", "No, thanks"},
           {"CenterCanvas_ConditionText_Amount", "cash need to reached $"},
           {"CenterCanvas_TargetAmount_TipsAmount", "You need to have $ USD to cash out."},
           {"CenterCanvas_TargetAmount_TipsAmount_Success", "You can cash out right now."},
           {"CenterCanvas_TargetAmount_MiddleTips", "$ more to cash out"},
           {"CenterCanvas_TargetAmount_TopTitle", "BANLANCE"},
           {"CenterCanvas_TargetAmount_RuleTitle", "Rule"},
           {"CenterCanvas_TargetAmount_RuleContent",
            "1. A certain amount of cash will be rewarded when reached the required level.\n\n2. Cash "
            "rewards remain "
            "accumulation and can be cashed out or redeemed for Amazon gift cards when aggregate of cash "
            "reaches a "
            "certain amount.\n\n3. The cash rewards can be cashed out by PayPal or exchanged into Amazon "
            "Gift Card "
            "after it reaches the cash-out standard.\n\n4. We own the right of final interpretation and the "
            "cash "
            "reward supplies by relevant Game App. Apple (Apple Inc) is not a sponsor."},
       }},
      {QO_LANGUAGE::zh,
       {
           {"CenterCanvas_ItemDetail_TopText", "将会在72小时内送达"},
           {"CenterCanvas_ItemDetail_ClickButton", "兑 换"},
           {"CenterCanvas_QoPanel_Title", "兑 换"},
           {"CenterCanvas_QoPanel_Text", "请输入PayPal账号和联系邮箱"},
           {"CenterCanvas_QoPanel_Account_Placeholder", "Paypal账号邮箱"},
           {"CenterCanvas_QoPanel_Email_Placeholder", "联系邮箱"},
           {"CenterCanvas_QoPanel_SubmitButton", "提交"},
           {"CenterCanvas_SuccessPanel_Title", "提 交 成 功"},
           {"CenterCanvas_SuccessPanel_Text", "你的兑换请求已经提交"},
           {"CenterCanvas_FailPanel_SubmitError_Title", "提 交 失 败"},
           {"CenterCanvas_FailPanel_ServerNoResponse", "服务器没响应"},
           {"CenterCanvas_FailPanel_InputError", "输 入 错 误"},
           {"CenterCanvas_FailPanel_PayPalFormatError", "paypal账号格式不正确，要求格式为 user@example.com"},
           {"CenterCanvas_FailPanel_EmailFormatError", "Email格式不正确，要求格式为 user@example.com"},
           {"CollectCanvas_TopText", "恭 喜 大 吉"},
           {"CollectCanvas_Adbutton", "收 集"},
           {"CollectCanvas_NoThanks", "谢 谢 不 用 了"},
           {"CenterCanvas_ConditionText_Amount", "需要金钱达到$"},
           {"CenterCanvas_TargetAmount_TipsAmount", "你需要 $ USD 才能提取."},
           {"CenterCanvas_TargetAmount_TipsAmount_Success", "你现在就可以提取!!"},
           {"CenterCanvas_TargetAmount_MiddleTips", "你还需要 $ 才能提取"},
           {"CenterCanvas_TargetAmount_TopTitle", "兑 换"},
           {"CenterCanvas_TargetAmount_RuleContent", "1. 中文xxxx\n2.xxxx\n3.xxx"},
       }},
  };
  return table;
}

void QoLanguage::SetLanguage(QO_LANGUAGE language) {
  // Has to change first, because GetLanguage and GetText below both read it.
  lang = language;
  QoBase::SetLanguageName(GetLanguage());
  // A label may register or leave while being re-texted: walk a copy.
  auto labels = languageText;
  for (auto& [id, label] : labels) {
    // An Apply earlier in this loop may have destroyed or replaced a label that the copy still
    // lists. Only a pointer still registered under the same id is called; a stale one is compared
    // but not followed.
    auto still = languageText.find(id);
    if (still != languageText.end() && still->second == label) label->Apply(GetText(id));
  }
}

std::string QoLanguage::GetText(std::string_view id) {
  const auto& table = config();
  // With zh set this looks in the Chinese table, then the English one; with en set it looks in the
  // English one twice, which does no harm. The text is returned as a copy, so a caller may edit
  // it, as ConditionHead does.
  for (QO_LANGUAGE language : {lang, QO_LANGUAGE::en}) {
    auto texts = table.find(language);
    if (texts == table.end()) continue;
    auto text = texts->second.find(id);
    if (text != texts->second.end()) return text->second;
  }
  engine::LogWarning("qo: no text for the id " + std::string(id));
  return std::string(id);
}

// A language added to QO_LANGUAGE would be named "en" until this line handles it.
std::string QoLanguage::GetLanguage() { return lang == QO_LANGUAGE::zh ? "zh" : "en"; }

void QoLanguage::AddText(const std::string& id, LanguageText* label) { languageText[id] = label; }

// The pointer test matters when two labels share an id: if A registers and B then replaces it,
// destroying A must leave B's entry in place.
void QoLanguage::RemoveText(const std::string& id, const LanguageText* label) {
  auto it = languageText.find(id);
  if (it != languageText.end() && it->second == label) languageText.erase(it);
}

// Gives null when no label holds the id. The registry does not own the label, so the pointer is
// good only while that LanguageText lives.
LanguageText* QoLanguage::RegisteredText(std::string_view id) {
  auto it = languageText.find(id);
  return it == languageText.end() ? nullptr : it->second;
}

LanguageText::LanguageText(std::shared_ptr<engine::GObject> label, std::string id)
    : _label(label), textId(std::move(id)) {
  // Takes the member textId, since the parameter id has already been moved from.
  QoLanguage::AddText(textId, this);
}

LanguageText::~LanguageText() { QoLanguage::RemoveText(textId, this); }

void LanguageText::Start() {
  std::string text = QoLanguage::GetText(textId);
  QoBase::Log("set language with " + textId + " " + text);
  Apply(text);
}

void LanguageText::Apply(const std::string& text) {
  // The object is held weakly, so a label does not keep it alive. lock gives null once it is gone,
  // while a disposed object may still be held elsewhere, hence the two tests.
  auto label = _label.lock();
  if (!label || label->IsDisposed()) return;
  // For an input the text becomes the prompt, and what the user has typed is set back unchanged.
  if (auto* input = label->As<engine::GTextInput>()) {
    input->SetPromptText(text);
    input->SetText(input->Text());  // lays the prompt out again
    return;
  }
  label->SetText(text);
}

}  // namespace tessary
