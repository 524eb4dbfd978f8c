/*
 * Places a tip bubble above a given button, with its arrow at the button's centre, and holds the
 * board lock while the tip is up. Show takes the lock; the press and Hide both give it back and
 * restore alpha to 1, so the next Show starts opaque.
 */
#include "ui/ingame/ui_widget_get_it.h"

#include "engine/di/container.h"
#include "engine/di/signal_bus.h"
#include "engine/gui/grich_text_field.h"
#include "engine/gui/groot.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/transition.h"
#include "ui/PkgCommon/UI_BtnGotIt.h"
#include "ui/PkgCommon/UI_WidgetTip_GotIt.h"
#include "ui/fgui_ex.h"

namespace tessary {

void UI_WidgetGetIt::Inject(engine::Container& container) { _lock.SetBus(container.TryResolve<engine::SignalBus>()); }

void UI_WidgetGetIt::OnConstruct() {
  PkgGame::UI_WidgetGetIt::OnConstruct();
  if (m_WidgetTip_GotIt && m_WidgetTip_GotIt->m_BtnGotIt)
    FGUIEX::OnClickSet(m_WidgetTip_GotIt->m_BtnGotIt, [this] { OnCloseHandler(); }, true);
}

void UI_WidgetGetIt::Show(engine::GObject* btn, const std::string& msg, std::function<void()> onClose) {
  _onClose = std::move(onClose);
  _lock.Lock();
  if (m_WidgetTip_GotIt && m_WidgetTip_GotIt->m_TxtTip) m_WidgetTip_GotIt->m_TxtTip->SetPlainText(msg);
  SetVisible(true);
  if (btn && m_GroupContent) {
    float rootWidth = engine::Gui().Root().Width();
    // The bubble keeps 20 units from the right edge: with a root 1080 wide and a group 600 wide, x
    // is 460. Its bottom sits 50 units above the button's top.
    m_GroupContent->SetXY({rootWidth - m_GroupContent->Width() - 20, btn->Y() - m_GroupContent->Height() - 50});
    if (m_ImgArrow) m_ImgArrow->SetX(btn->X() + btn->Width() * 0.5f);
  }
  if (m_WidgetTip_GotIt && m_WidgetTip_GotIt->m_EffScaleShow) m_WidgetTip_GotIt->m_EffScaleShow->Play();
}

void UI_WidgetGetIt::OnCloseHandler() {
  if (_onClose) _onClose();
  auto done = [this] {
    SetVisible(false);
    SetAlpha(1);
  };
  if (m_EffHide) m_EffHide->Play(done);
  else done();
  // The lock goes back at the press, without waiting for the hide effect to finish.
  _lock.Unlock();
}

void UI_WidgetGetIt::Hide() {
  if (m_WidgetTip_GotIt && m_WidgetTip_GotIt->m_EffScaleShow) m_WidgetTip_GotIt->m_EffScaleShow->Stop(true, false);
  if (m_EffHide) m_EffHide->Stop(true, true);
  SetVisible(false);
  SetAlpha(1);
  _lock.Unlock();
}

}  // namespace tessary
