/*
 * Shows a panel of bonus words with a progress count, and opens a definition popup for a clicked
 * word. Show locks the board and onBtnClose unlocks it, so the two must stay paired. Both share
 * one scale tween, and each stops the other's before starting its own.
 */
#include "ui/ingame/ui_widget_bonus.h"

#include "data/global_data_controller.h"
#include "data/signals.h"
#include "engine/di/container.h"
#include "engine/di/port.h"
#include "engine/di/signal_bus.h"
#include "engine/gui/controller.h"
#include "engine/gui/glist.h"
#include "engine/gui/groot.h"
#include "engine/gui/gtween.h"
#include "engine/gui/gui_context.h"
#include "ui/PkgCommon/UI_BtnClose.h"
#include "ui/PkgGame/UI_ProgWordCount.h"
#include "ui/PkgGame/UI_WidgetBonusContent.h"
#include "ui/fgui_ex.h"
#include "ui/ingame/ui_widget_dictionary.h"
#include "ui/ingame/word_lookup.h"

namespace tessary {

namespace {
constexpr const char* kUser = "UI_WidgetBonus";
}

void UI_WidgetBonus::Inject(engine::Container& container) {
  _signalBus = container.TryResolve<engine::SignalBus>();
  _globalData = container.TryResolve<GlobalDataController>();
  _lookup = engine::ResolvePort<IWordLookup>(container, kUser, "definitions answer NetworkError");
}

void UI_WidgetBonus::OnConstruct() {
  PkgGame::UI_WidgetBonus::OnConstruct();
  if (m_WidgetContent && m_WidgetContent->m_BtnClose)
    FGUIEX::OnClickSet(m_WidgetContent->m_BtnClose, [this] { onBtnClose(); }, true);
}

void UI_WidgetBonus::Show(engine::Vec2 pos, const std::vector<std::string>& showWords, bool isCommon) {
  if (_signalBus) _signalBus->Fire(GameLockSignal(false));
  auto* content = m_WidgetContent;
  if (content) content->SetXY(pos);
  _isShow = true;
  engine::Gui().PlaySound("Assets/AssetBundle/Audio/panel_enter.ogg", 1.0f);
  // Page 0 needs both a common game and the global data's agreement; without that data the panel
  // uses page 1.
  bool page0 = isCommon && _globalData && _globalData->IsRunMaxUnlockLevel();
  if (content && content->m_CState) content->m_CState->SetSelectedIndex(page0 ? 0 : 1);
  SetVisible(true);
  // An exit tween may still be running, and its completion would hide the panel that was just
  // reopened.
  if (_thisScale) _thisScale->Kill(false);
  _thisScale.reset();
  if (!content) return;
  content->SetScale(0, 0);
  _thisScale = content->TweenScale({1, 1}, 0.3f);
  _thisScale->SetEase(engine::Ease::OutBack);
  if (auto* list = content->m_ListWord) {
    list->RemoveChildrenToPool();
    for (const std::string& word : showWords) {
      engine::GObject* item = list->AddItemFromPool();
      if (!item) continue;
      item->SetText(word);
      // The word is captured by copy because the handler outlives showWords.
      FGUIEX::OnClickSet(item, [this, word] { OnLabClick(word); }, false);
    }
  }
  // These values stand when there is no global data, giving a bar of 0 out of 25.
  int32_t max = 25, cur = 0;
  if (_globalData) _globalData->GetBonusWordCount(max, cur);
  if (auto* prog = content->m_ProgCount) {
    prog->SetMax(max);
    prog->SetValue(cur);
    if (prog->m_TxtMax) prog->m_TxtMax->SetText(std::to_string(max));
  }
}

void UI_WidgetBonus::onBtnClose() {
  if (_signalBus) _signalBus->Fire(GameLockSignal(true));
  _isShow = false;
  engine::Gui().PlaySound("Assets/AssetBundle/Audio/panel_exit.ogg", 1.0f);
  if (_thisScale) _thisScale->Kill(false);
  _thisScale.reset();
  if (!m_WidgetContent) {
    SetVisible(false);
    return;
  }
  _thisScale = m_WidgetContent->TweenScale({0, 0}, 0.15f);
  // The panel stays visible until the shrink ends, although _isShow is already false by then.
  _thisScale->SetEase(engine::Ease::Linear)->OnComplete([this] { SetVisible(false); });
}

void UI_WidgetBonus::OnLabClick(const std::string& word) {
  auto popup = UI_WidgetDictionary::CreateInstance();
  if (!popup) return;
  // Only a weak reference to the newest popup is kept, so this panel does not keep a closed one
  // alive.
  _widgetDictionary = popup;
  FGUIEX::AddChild_ShowDynamicCreateWin(&engine::Gui().Root(), popup, true);
  // The final true keeps the popup from unlocking the board when it closes, as the panel is still
  // open.
  popup->Show(word, _signalBus, _lookup, true);
}

void UI_WidgetBonus::CloseBonusAndWidgetDic() {
  if (auto popup = _widgetDictionary.lock(); popup && !popup->IsDisposed()) popup->OnBtnClose();
  // The check prevents a second unlock when the panel has already been closed.
  if (_isShow) onBtnClose();
}

}  // namespace tessary
