/*
 * Fills three small views: a gift that pulses in scale, a word list with a close button, and a
 * title.
 */
#include "ui/widgets/small_views.h"

#include "engine/gui/gbutton.h"
#include "engine/gui/glist.h"
#include "engine/gui/gtext_field.h"
#include "engine/gui/gtween.h"
#include "ui/fgui_ex.h"

namespace tessary {

// Stopping does not restore the scale, so it is set to 1 before each start; the tween repeats
// without end until StopNormalAnim kills it.
void UI_Gift::ShowNormalAnim() {
  StopNormalAnim();
  SetScale(1, 1);
  auto tween = TweenScale({1.1f, 1.1f}, 0.2f);
  tween->SetEase(engine::Ease::Linear)->SetRepeat(-1, true);
  _normalTweener = tween;
}

void UI_Gift::StopNormalAnim() {
  if (_normalTweener) _normalTweener->Kill();
  _normalTweener.reset();
}

bool UI_Gift::Pulsing() const { return _normalTweener && _normalTweener->IsActive(); }

void UI_WidgetWords::OnConstruct() {
  PkgWords::UI_WidgetWords::OnConstruct();
  if (!m_ListWord) return;
  m_ListWord->SetVirtual();
  m_ListWord->itemRenderer = [this](int index, engine::GObject* item) {
    // The virtual list asks for rows as it needs them, so this reads the stored _wordInfo and
    // ignores an index outside it.
    if (!item || !_wordInfo.Words || index < 0 || index >= _wordInfo.Count()) return;
    item->SetText((*_wordInfo.Words)[static_cast<size_t>(index)]);
  };
}

void UI_WidgetWords::Show(std::function<void()> onclose, const WordInfo& info) {
  // Stored before SetNumItems below, because the item renderer reads it.
  _wordInfo = info;
  if (m_TxtDec) {
    m_TxtDec->SetVar("value", std::to_string(info.WordLength));
    m_TxtDec->FlushVars();
  }
  if (m_TxtCount) m_TxtCount->SetText(std::to_string(info.Count()) + "/" + std::to_string(info.TotalCount()));
  if (m_BtnClose) {
    FGUIEX::OnClickSet(m_BtnClose, [] {}, true);
    m_BtnClose->onClick.Add([onclose = std::move(onclose)] {
      if (onclose) onclose();
    });
  }
  if (m_ListWord) {
    m_ListWord->SetNumItems(info.Count());
    // An empty list has no item 0 to scroll to.
    if (info.Count() > 0) m_ListWord->ScrollToView(0);
  }
}

void UI_TitleComp::Show(const std::string& msg) {
  if (m_title) m_title->SetText(msg);
}

}  // namespace tessary
