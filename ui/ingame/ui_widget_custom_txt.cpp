/*
 * Builds a row of letter tiles the first time it is asked to play, then restarts their pop effects
 * on later calls. The list owns the tiles, while _labChars keeps raw pointers for the play and
 * stop code, so the array is emptied before the tiles are disposed.
 */
#include "ui/ingame/ui_widget_custom_txt.h"

#include "engine/di/container.h"
#include "engine/gui/glist.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/transition.h"
#include "ui/PkgCommon/UI_theme_LabBlock.h"
#include "ui/PkgGame/UI_LabChar.h"
#include "ui/ui_controller.h"

namespace tessary {

void UI_WidgetCustomTxt::Inject(engine::Container& container) { _uiController = container.TryResolve<UIController>(); }

void UI_WidgetCustomTxt::PlayTween(bool playSound, bool isFade) {
  // Fewer than eight children means the row is not built yet, so leftovers are removed and all
  // tiles made anew. A full row is reused.
  if (m_ListZi && m_ListZi->NumChildren() < kLetters) {
    _labChars = {};
    m_ListZi->RemoveChildren(0, -1, true);
    for (int i = 0; i < kLetters; ++i) {
      auto tile = PkgGame::UI_LabChar::CreateInstance();
      if (!tile) break;
      if (tile->m_Lab) {
        tile->m_Lab->SetText(std::string(1, TEXT_CONGRATES[i]));
        if (auto* skin = dynamic_cast<IUIElementEx*>(tile->m_Lab); skin && _uiController)
          _uiController->DynamicItemInject(*skin);
      }
      _labChars[i] = tile.get();
      m_ListZi->AddChild(tile);
    }
  }
  Anim3(isFade);
  if (playSound) engine::Gui().PlaySound(kSound, 1.0f);
}

void UI_WidgetCustomTxt::Anim3(bool isFade) {
  if (IsDisposed()) return;
  auto popLetters = [this] {
    // Delays grow by 1/15 s per letter: the first tile pops at once, the last after 7/15, about
    // 0.47 s.
    for (int i = 0; i < kLetters; ++i)
      if (_labChars[i] && _labChars[i]->m_Eff) _labChars[i]->m_Eff->Play(1, kLetterDelay * static_cast<float>(i));
  };
  if (isFade && m_EffFade) m_EffFade->Play(popLetters);
  else popLetters();
}

void UI_WidgetCustomTxt::ResetTween() {
  for (auto* tile : _labChars)
    if (tile && tile->m_Eff) tile->m_Eff->Stop(true, true);
}

void UI_WidgetCustomTxt::Dispose() {
  for (auto* tile : _labChars)
    if (tile && tile->m_Eff) tile->m_Eff->Stop(true, false);
  _labChars = {};
  PkgGame::UI_WidgetCustomTxt::Dispose();
}

}  // namespace tessary
