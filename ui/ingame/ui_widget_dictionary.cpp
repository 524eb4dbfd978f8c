/*
 * Shows one word's definition in a popup that scales in, animates a loading text and replaces it
 * with the reply. Show takes the board lock, starts the dots and asks the lookup; the reply comes
 * back through OnGetData, which ends the dots. The lookup and timer callbacks hold weak pointers,
 * so a popup that is gone is skipped, and _closing stops replies and ticks during the closing
 * tween.
 */
#include "ui/ingame/ui_widget_dictionary.h"

#include "engine/core/log.h"
#include "engine/gui/gcomponent.h"
#include "engine/gui/glist.h"
#include "engine/gui/grich_text_field.h"
#include "engine/gui/groot.h"
#include "engine/gui/gtween.h"
#include "engine/gui/gui_context.h"
#include "ui/ingame/create_widget.h"
#include "ui/PkgCommon/UI_BtnClose.h"
#include "ui/PkgGame/UI_TxtContent.h"
#include "ui/PkgGame/UI_WidgetDic.h"
#include "ui/fgui_ex.h"
#include "ui/ingame/word_lookup.h"

namespace tessary {

namespace {
constexpr const char* kUser = "UI_WidgetDictionary";
constexpr const char* kEnter = "Assets/AssetBundle/Audio/panel_enter.ogg";
constexpr const char* kExit = "Assets/AssetBundle/Audio/panel_exit.ogg";
}  // namespace

std::shared_ptr<UI_WidgetDictionary> UI_WidgetDictionary::CreateInstance() {
  return CreateWidget<UI_WidgetDictionary>("PkgGame", "WidgetDictionary");
}

void UI_WidgetDictionary::OnConstruct() {
  PkgGame::UI_WidgetDictionary::OnConstruct();
  if (m_WidgetContent && m_WidgetContent->m_BtnClose)
    FGUIEX::OnClickSet(m_WidgetContent->m_BtnClose, [this] { OnBtnClose(); }, true);
  if (m_WidgetContent) m_WidgetContent->SetScale(FGUIEX::kPopScale, FGUIEX::kPopScale);
}

void UI_WidgetDictionary::Show(const std::string& word, engine::SignalBus* signalBus, IWordLookup* lookup,
                               bool isBouns) {
  _word = word;
  _isBouns = isBouns;
  _lock.SetBus(signalBus);
  _lock.Lock();
  engine::Gui().PlaySound(kEnter, 1.0f);
  if (m_WidgetContent) m_WidgetContent->TweenScale({1, 1}, _scaleInterval)->SetEase(engine::Ease::OutBack);
  _dots = "Loading";
  NextDots();
  std::weak_ptr<UI_WidgetDictionary> weak = Weak();
  if (!lookup) {
    engine::Log("no definition lookup: \"" + word + "\" answers " + kNetworkError, kUser);
    // The failure takes the same path as a real reply, so the running dots end here too.
    OnGetData(word, false, kNetworkError);
    return;
  }
  lookup->Translate(word, [weak](const std::string& w, bool ok, const std::string& text) {
    if (auto self = weak.lock()) self->OnGetData(w, ok, text);
  });
}

void UI_WidgetDictionary::NextDots() {
  // The text is shown before the next dot is added: "Loading" at once, "Loading." after 0.5 s,
  // "Loading.." after 1 s. Each tick schedules the next until an answer or a close breaks the
  // chain.
  SetContent(_dots);
  _dots += ".";
  std::weak_ptr<UI_WidgetDictionary> weak = Weak();
  _loading = engine::GTween::DelayedCall(0.5f);
  _loading->OnComplete([weak] {
    if (auto self = weak.lock(); self && !self->_answered && !self->_closing) self->NextDots();
  });
}

void UI_WidgetDictionary::OnGetData(const std::string& word, bool /*success*/, const std::string& content) {
  if (_closing || word != _word) return;
  _answered = true;
  if (_loading) _loading->Kill(false);
  _loading.reset();
  SetContent(content.size() > kMaxReply ? content.substr(0, kMaxReply) : content);
}

static engine::GRichTextField* ContentField(PkgGame::UI_WidgetDic* content) {
  if (!content || !content->m_ScrollPanel || content->m_ScrollPanel->NumChildren() == 0) return nullptr;
  auto* item = dynamic_cast<PkgGame::UI_TxtContent*>(content->m_ScrollPanel->GetChildAt(0));
  return item ? item->m_TxtContent : nullptr;
}

void UI_WidgetDictionary::SetContent(const std::string& text) {
  if (auto* field = ContentField(m_WidgetContent)) field->SetPlainText(text);
  else engine::LogWarning("the popup has no text item in ScrollPanel; text not shown", kUser);
}

std::string UI_WidgetDictionary::ContentText() const {
  auto* field = ContentField(m_WidgetContent);
  return field ? field->Text() : std::string();
}

void UI_WidgetDictionary::OnBtnClose() {
  if (_closing) return;
  _closing = true;
  // A popup shown with isBouns skips this release.
  if (!_isBouns) _lock.Unlock();
  if (_loading) _loading->Kill(false);
  _loading.reset();
  // The strong reference lives in finish, so the popup survives until the closing tween ends, even
  // when its parent drops it.
  std::shared_ptr<UI_WidgetDictionary> self = Weak().lock();
  auto finish = [self] {
    engine::Gui().PlaySound(kExit, 1.0f);
    if (auto* parent = self->Parent()) parent->RemoveChild(self.get(), true);
    else self->Dispose();
  };
  if (!m_WidgetContent) {
    finish();
    return;
  }
  m_WidgetContent->TweenScale({FGUIEX::kPopScale, FGUIEX::kPopScale}, _scaleInterval)
      ->SetEase(engine::Ease::Linear)
      ->OnComplete(finish);
}

}  // namespace tessary
