/*
 * Runs the rating dialog from its opening to its disposal. Inject must come first, since
 * Initialize uses what it resolved to record the request and change the top bar before it wires
 * the buttons. Star taps update StarCount, OK closes and may open the store, and both ways out
 * share onBtnClose, where _closing lets the close happen once.
 */
#include "ui/widgets/widget_evaluate.h"

#include "data/global_data_controller.h"
#include "engine/di/port.h"
#include "engine/gui/gbutton.h"
#include "engine/gui/glist.h"
#include "engine/gui/groot.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/transition.h"
#include "framework/ui_system.h"
#include "ui/PkgCommon/UI_WidgetRateContent.h"
#include "ui/fgui_ex.h"
#include "ui/global_ui_controller.h"
#include "ui/widgets/widget_ports.h"

namespace tessary {

namespace {
constexpr std::string_view kContext = "UI_WidgetEvaluate";
}

void UI_WidgetEvaluate::Inject(engine::Container& container) {
  _container = &container;
  _global = container.TryResolve<GlobalUIController>();
  _profile = container.TryResolve<GlobalDataController>();
  _rating = engine::ResolvePort<IStoreRating>(container, kContext, "a rating above three stars opens nothing");
}

void UI_WidgetEvaluate::Initialize() {
  engine::GRoot& root = engine::Gui().Root();
  if (Parent() != &root) FGUIEX::AddChild_ShowDynamicCreateWin(&root, shared_from_this(), true);
  if (_profile) _profile->SetRate();
  if (_container) UISystem::GetChildsInject(*this, *_container);
  if (m_EffScale) m_EffScale->Play();
  if (_global) _global->ShowPanelTopWidget(EWidgetTopType::ENone);
  if (!m_Content) return;
  FGUIEX::OnClickSet(m_Content->m_BtnClose, [this] { onBtnClose(); }, true);
  FGUIEX::OnClickSet(m_Content->m_BtnOK, [this] { onBtnOk(); }, true);
  btnStars.clear();
  if (!m_Content->m_ListStar) return;
  for (int i = 0; i < 5; ++i) {
    auto* star = m_Content->m_ListStar->AddItemFromPool();
    auto* button = star ? star->As<engine::GButton>() : nullptr;
    if (!button) continue;
    button->onClick.Set([this, i] { onBtnStar(i); });
    // The stars start selected to match StarCount's initial 5, so OK without a tap counts as five
    // stars.
    button->SetSelected(true);
    btnStars.push_back(button);
  }
}

void UI_WidgetEvaluate::onBtnStar(int index) {
  if (_closing) return;
  // A tap on index 2 gives 3 stars: buttons 0 to 2 are selected, 3 and 4 are not.
  StarCount = index + 1;
  for (int i = 0; i < static_cast<int>(btnStars.size()); ++i) btnStars[i]->SetSelected(i <= index);
}

void UI_WidgetEvaluate::onBtnOk() {
  if (_closing) return;
  const int stars = StarCount;
  onBtnClose();
  // Four or five stars open the store page; three or fewer just close the dialog.
  if (stars > 3 && _rating) _rating->OpenAppStoreForRate();
}

void UI_WidgetEvaluate::onBtnClose() {
  if (_closing) return;
  _closing = true;
  SetTouchable(false);
  // The reverse animation can outlast the dialog, so finish checks the weak pointer before it
  // touches any member, and IsDisposed keeps it from disposing twice.
  std::weak_ptr<engine::GObject> self = weak_from_this();
  auto finish = [this, self] {
    if (self.expired() || IsDisposed()) return;
    if (_global) _global->ShowPanelTopWidget(EWidgetTopType::EShopAndReturn);
    Dispose();
  };
  if (m_EffScale)
    m_EffScale->PlayReverse(finish);
  else
    finish();
}

}  // namespace tessary
