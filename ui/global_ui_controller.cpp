/*
 * Keeps two pieces of UI on the toolkit's root, apart from the screens: a tip panel made in
 * Initialize and a top bar made on demand. Inject has to come first, since it gives the tip lock
 * its signal bus and keeps the container that later injects the bar. AddTip locks the board;
 * OnGotIt, or the panel's removal from the stage, unlocks it. Dispose takes both pieces down.
 */
#include "ui/global_ui_controller.h"

#include "engine/core/log.h"
#include "engine/gui/gcomponent.h"
#include "engine/gui/groot.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/transition.h"
#include "engine/gui/ui_object_factory.h"
#include "engine/gui/ui_package.h"
#include "ui/fgui_ex.h"
#include "ui/ui_controller.h"
#include "ui/widget_panel_top.h"

namespace tessary {

namespace {

constexpr std::string_view kContext = "GlobalUIController";

}  // namespace

GlobalUIController::~GlobalUIController() {
  // The panel may outlive this controller on the root: it must not call back.
  if (_tipPanel && _tipRemovedListener) _tipPanel->onRemovedFromStage.Remove(_tipRemovedListener);
}

void GlobalUIController::Inject(engine::Container& container) {
  _signalBus = container.Resolve<engine::SignalBus>();
  _container = &container;
  _tipLock.SetBus(_signalBus);
}

void GlobalUIController::Initialize() { CreateTipPanel(); }

void GlobalUIController::Dispose() {
  if (_tipPanel) {
    // The board is released first and the listener removed next, so that disposing the panel,
    // which takes it off the stage, does not call back into this controller.
    _tipLock.Unlock();
    if (_tipRemovedListener) _tipPanel->onRemovedFromStage.Remove(_tipRemovedListener);
    _tipRemovedListener = 0;
    _tipPanel->Dispose();
    _tipPanel.reset();
  }
  if (_widgetPanelTop) {
    _widgetPanelTop->Dispose();  // the bar's own dispose also ends its subscriptions
    _widgetPanelTop.reset();
    _widgetPanelTopBtn = nullptr;
  }
}

// [SECTION] tip panel

void GlobalUIController::CreateTipPanel() {
  auto made = engine::UIPackage::CreateObject(UIController::PKG_COMMON, kTipPanelItem);
  _tipPanel = std::dynamic_pointer_cast<engine::GComponent>(made);
  if (!_tipPanel) {
    engine::LogError("GlobalUIController: no tip panel (" + std::string(UIController::PKG_COMMON) + "/" +
                         kTipPanelItem + "); tips are not shown",
                     kContext);
    return;
  }
  auto* gotIt = _tipPanel->GetChild<engine::GComponent>("WidgetTip_GotIt");
  _txtTip = gotIt ? gotIt->GetChild("TxtTip") : nullptr;
  _btnGotIt = gotIt ? gotIt->GetChild("BtnGotIt") : nullptr;
  _effShow = _tipPanel->GetTransition("EffShow");
  _effHide = _tipPanel->GetTransition("EffHide");
  if (!_txtTip || !_btnGotIt)
    engine::LogError("GlobalUIController: the tip panel lacks WidgetTip_GotIt.TxtTip or .BtnGotIt", kContext);

  engine::GRoot& root = engine::Gui().Root();
  root.AddChild(_tipPanel);
  _tipPanel->SetVisible(false);
  FGUIEX::OnClickSet(_btnGotIt, [this] { OnGotIt(); }, true);
  _tipPanel->SetSortingOrder(UIController::ORDER_TopWidgetBtn);
  _tipPanel->MakeFullScreen();
  // Taken off the root while its tip locks the board (the root emptied, the panel disposed
  // by someone else): give the board back.
  _tipRemovedListener = _tipPanel->onRemovedFromStage.Add([this] { _tipLock.Unlock(); });
}

void GlobalUIController::StopTransitions() {
  // Stops in place without running the completion callback: a hide cut short by a new tip would
  // otherwise end by hiding the panel that tip has just shown.
  if (_effShow) _effShow->Stop(false, false);
  if (_effHide) _effHide->Stop(false, false);
}

// There is one panel and no queue: a second tip replaces the text of the first, and one tap on the
// button ends both.
void GlobalUIController::AddTip(const std::string& tip) {
  if (!_tipPanel || _tipPanel->IsDisposed()) {
    engine::LogWarning("GlobalUIController: no tip panel; the tip \"" + tip + "\" is not shown", kContext);
    return;  // no lock: nothing could take it off again
  }
  _tipLock.Lock();
  StopTransitions();
  _tipPanel->SetVisible(true);
  if (_txtTip) _txtTip->SetText(tip);
  if (_effShow) _effShow->Play();
  if (_btnGotIt) _btnGotIt->SetTouchable(true);
}

void GlobalUIController::OnGotIt() {
  // The board is given back at the tap, before the hide animation has run.
  _tipLock.Unlock();
  if (_effShow) _effShow->Stop(false, false);
  if (_btnGotIt) _btnGotIt->SetTouchable(false);
  // The hide may finish when the panel or this controller is gone, so its callback captures a weak
  // pointer and not this.
  std::weak_ptr<engine::GComponent> panel = _tipPanel;
  auto hide = [panel] {
    if (auto shown = panel.lock()) shown->SetVisible(false);
  };
  if (_effHide) {
    _effHide->Play(hide);
  } else {
    hide();
  }
}

// [SECTION] top bar

IWidgetPanelTop* GlobalUIController::GetWidgetPanelTop() {
  if (_widgetPanelTopBtn) return _widgetPanelTopBtn;
  engine::UIPackage* common = engine::UIPackage::GetByName(UIController::PKG_COMMON);
  const engine::PackageItem* item = common ? common->GetItemByName(kTopBarItem) : nullptr;
  std::shared_ptr<engine::GObject> made;
  // Tested before creating, so an item without a registered class is not built at all. The failure
  // is not remembered: a class registered later is found by the next request.
  if (item && engine::UIObjectFactory::HasExtension(item->URL())) made = engine::UIPackage::CreateObject(*item);
  auto* bar = dynamic_cast<IWidgetPanelTop*>(made.get());
  if (!bar) {
    if (made) made->Dispose();
    if (!_topBarMissingLogged)
      engine::LogWarning("GlobalUIController: the top bar UI_WidgetPanelTop is not built yet; no top bar is shown",
                         kContext);
    _topBarMissingLogged = true;
    return nullptr;
  }
  // Stored before the bar is injected and initialised, so a request made from within those calls
  // gets this bar and not a second one.
  _widgetPanelTop = made;
  _widgetPanelTopBtn = bar;
  if (_container) _container->Inject(static_cast<IUIElementEx&>(*bar));
  engine::GRoot& root = engine::Gui().Root();
  root.AddChild(made);
  made->SetVisible(true);
  made->SetSortingOrder(UIController::ORDER_TopWidgetBtn);
  made->SetWidth(root.Width());
  // Moved down by the notch height; like the width, this is set once, from the screen as it is
  // now.
  made->SetXY({0, FGUIEX::HeightLiuHai()});
  // Comes last, when the bar has its services, its parent and its size.
  bar->Initialize();
  return _widgetPanelTopBtn;
}

IWidgetPanelTop* GlobalUIController::ShowPanelTopWidget(EWidgetTopType type) {
  IWidgetPanelTop* bar = GetWidgetPanelTop();
  if (bar) bar->ShowInitData(type);
  return bar;
}

void GlobalUIController::ShowRewardCoinAnim(int goldNum, engine::Vec3 startPos) {
  if (IWidgetPanelTop* bar = GetWidgetPanelTop()) bar->ShowCoinAnim(startPos, goldNum);
}

}  // namespace tessary
