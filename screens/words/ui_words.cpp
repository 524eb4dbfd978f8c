/*
 * Draws a map of word groups as a list and moves between the list, one group's popup and the exit.
 * The map is the single source: ShowLibrary replaces it, FillList rebuilds the rows from it, and a
 * tapped row sends back only its key, which onItemClick looks up again. Two page controllers are
 * involved, the window's for library or detail and the content's for empty or list. Inject comes
 * before OnCreate, and OnCreate before OnShow, as each uses pointers the one before has set. Parts
 * absent from the tree are skipped, mostly with a logged warning.
 */
#include "screens/words/ui_words.h"

#include "data/signals.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/signal_bus.h"
#include "engine/gui/glist.h"
#include "engine/gui/gtext_field.h"
#include "engine/gui/gui_context.h"
#include "ui/PkgCommon/UI_WidgetReturn.h"
#include "ui/PkgWords/UI_ItemCountInfo.h"
#include "ui/PkgWords/UI_WidgetContent.h"
#include "ui/fgui_ex.h"
#include "ui/select_page.h"
#include "ui/ui_controller.h"
#include "ui/widgets/btn_icon_small.h"
#include "ui/widgets/small_views.h"

namespace tessary {

namespace {

constexpr const char* kUser = "UIWords";
constexpr const char* kEnterAudio = "Assets/AssetBundle/Audio/panel_enter.ogg";
constexpr const char* kExitAudio = "Assets/AssetBundle/Audio/panel_exit.ogg";

}  // namespace

void UIWords::Inject(engine::Container& container) { _signalBus = container.TryResolve<engine::SignalBus>(); }

void UIWords::OnCreate(const std::shared_ptr<IUIData>&) {
  _widgetContent = m_WidgetContent;
  _dicArr.clear();
  if (m_WidgetReturn && m_WidgetReturn->m_BtnReturn) FGUIEX::OnClickSet(m_WidgetReturn->m_BtnReturn, [this] { onBtnReturn(); }, true);
  else engine::LogWarning("Words has no WidgetReturn.BtnReturn; only the back key leaves", kUser);
  // The offset is added to the current position, so running OnCreate twice on one tree would push
  // the group down twice.
  if (m_GroupTop) m_GroupTop->SetY(m_GroupTop->Y() + FGUIEX::HeightLiuHai());
  if (!_widgetContent) engine::LogWarning("Words has no WidgetContent; the library is not shown", kUser);
}

void UIWords::OnShow(const std::shared_ptr<IUIData>&) {
  // Pairs with the false that onBtnReturn fires when the window starts to leave.
  if (_signalBus) _signalBus->Fire(UIPanelSwitchWindowSignal(true));
  if (_widgetContent) FGUIEX::UIEnterScale(_widgetContent, {m_WidgetReturn});
  engine::Gui().PlaySound(kEnterAudio, 1.0f);
  SelectPage(m_CState, kLibraryPage);
  // Draws whatever the map holds by now, so groups given before the window is shown appear too.
  FillList();
}

void UIWords::OnHide(const std::shared_ptr<IUIData>&) {
  engine::Gui().PlaySound(kExitAudio, 1.0f);
  if (_signalBus) _signalBus->Fire(GameLockSignal(true));
}

void UIWords::ShowLibrary(std::map<int32_t, WordInfo> groups) {
  _dicArr = std::move(groups);
  FillList();
}

// One row per group in key order; an empty library shows the content's empty page.
void UIWords::FillList() {
  if (!_widgetContent) return;
  // The page is chosen before the list is looked up, so the empty page still shows when the list
  // is absent.
  SelectPage(_widgetContent->m_CState, _dicArr.empty() ? kEmptyPage : kListPage);
  engine::GList* list = _widgetContent->m_ListWordsCount;
  if (!list) {
    if (!_dicArr.empty()) engine::LogWarning("Words has no ListWordsCount; the groups are not listed", kUser);
    return;
  }
  // Old rows go back first; otherwise a second fill would append to them and list groups twice.
  list->RemoveChildrenToPool();
  for (const auto& [key, info] : _dicArr) {
    engine::GObject* made = list->AddItemFromPool();
    auto* row = made ? made->As<PkgWords::UI_ItemCountInfo>() : nullptr;
    if (!row) {
      engine::LogWarning("the library's row item is not a group row; group " + std::to_string(key) + " is skipped", kUser);
      // The unusable item is returned at once so that no blank row stays among the groups.
      if (made) list->RemoveChildToPool(made);
      continue;
    }
    // The label takes the length from the group's record, not from the map key. A group of length
    // 5 with two words found and one locked reads "5-Letter Words" and "2/3".
    if (row->m_TxtDec) row->m_TxtDec->SetText(std::to_string(info.WordLength) + "-Letter Words");
    if (row->m_TxtCount) row->m_TxtCount->SetText(std::to_string(info.Count()) + "/" + std::to_string(info.TotalCount()));
    // The click keeps the key by value, because a reference into the map would dangle once
    // ShowLibrary replaces it.
    const int32_t k = key;
    FGUIEX::OnClickSet(row, [this, k] { onItemClick(k); }, true);
  }
}

void UIWords::onBtnReturn() {
  // The flag is set on the first call and not cleared here, so a back key pressed during the exit
  // animation fires no second switch or close.
  if (_leaving) return;
  _leaving = true;
  engine::SignalBus* bus = _signalBus;
  if (bus) bus->Fire(UIPanelSwitchWindowSignal(false));
  // The callback may run after the window is gone, and the close signal may dispose the window
  // while it is being fired. So it captures a weak pointer and the bus, not this, and stays silent
  // once the window has expired.
  std::weak_ptr<engine::GObject> weak = weak_from_this();
  auto done = [weak, bus] {
    if (!weak.expired() && bus) bus->Fire(UISignal(std::string(UIController::UI_WORDS), EState::EClose));
  };
  if (_widgetContent) FGUIEX::UIExitScale(_widgetContent, {m_WidgetReturn}, done);
  else done();
}

void UIWords::onItemClick(int32_t key) {
  auto it = _dicArr.find(key);
  // Both checks come before the page changes, so a failed lookup or an absent popup leaves the
  // library page showing.
  if (it == _dicArr.end()) {
    engine::LogWarning("the library has no word group " + std::to_string(key) + "; nothing opens", kUser);
    return;
  }
  if (!m_WidgetDetail) {
    engine::LogWarning("Words has no WidgetDetail; group " + std::to_string(key) + " is not shown", kUser);
    return;
  }
  SelectPage(m_CState, kDetailPage);
  m_WidgetDetail->Show([this] { onDetailClose(); }, it->second);
}

void UIWords::onDetailClose() { SelectPage(m_CState, kLibraryPage); }

}  // namespace tessary
