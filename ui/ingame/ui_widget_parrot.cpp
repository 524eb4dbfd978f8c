/*
 * Plays the parrot's entrance and exit and opens or closes its speech label by separate effects.
 * Show decides whether the entrance must run again, then lets ShowLabCheck open the label.
 * _effEnterReverse records that a full hide has begun, so a Show during the exit brings the figure
 * back.
 */
#include "ui/ingame/ui_widget_parrot.h"

#include "engine/gui/gtween.h"
#include "engine/gui/transition.h"
#include "ui/PkgGame/UI_LabParrotInfo.h"

namespace tessary {

bool UI_WidgetParrot::LabOpen() const { return m_LabParrotInfo && m_LabParrotInfo->ScaleX() > 0; }

void UI_WidgetParrot::Show(const std::string& msg) {
  bool first = !_figureShown;
  _figureShown = true;
  if (first || !Visible() || _effEnterReverse) {
    _effEnterReverse = false;
    if (m_EffEnter) {
      m_EffEnter->Stop(false, false);
      m_EffEnter->Play();
    }
    SetVisible(true);
  }
  ShowLabCheck();
  // The text is set after the check, so an open label changes its words without replaying its
  // effect.
  if (m_LabParrotInfo) m_LabParrotInfo->SetTitle(msg);
}

void UI_WidgetParrot::ShowLabCheck() {
  if (!m_EffLabShow) return;
  m_EffLabShow->Stop(true, false);
  bool entering = m_EffEnter && m_EffEnter->Playing();
  // The label opens from here only when the figure is visible, its entrance is over and the label
  // is fully closed.
  if (Visible() && !entering && m_LabParrotInfo && m_LabParrotInfo->ScaleX() == 0) m_EffLabShow->Play();
}

void UI_WidgetParrot::Hide(bool isAllHide) {
  if (isAllHide) {
    _effEnterReverse = true;
    if (m_EffEnter) m_EffEnter->PlayReverse([this] { SetVisible(false); });
    else SetVisible(false);
    return;
  }
  if (LabOpen() && m_EffLabShow) m_EffLabShow->PlayReverse();
}

void UI_WidgetParrot::Lab_WordPreviewFade(bool isFade) {
  if (m_EffLabShowFade) m_EffLabShowFade->Stop(false, false);
  if (_labFade) _labFade->Kill(false);
  _labFade.reset();
  if (!m_LabParrotInfo) return;
  _labFade = isFade ? engine::GTween::To(1.0f, 0.3f, 0.3f) : engine::GTween::To(0.3f, 1.0f, 0.3f);
  _labFade->SetTarget(m_LabParrotInfo, engine::TweenPropType::Alpha);
}

void UI_WidgetParrot::TempHide() {
  if (_figureShown && m_GpYingwu) m_GpYingwu->SetVisible(false);
}

void UI_WidgetParrot::TempShow() {
  if (_figureShown && m_GpYingwu) m_GpYingwu->SetVisible(true);
}

void UI_WidgetParrot::Dispose() {
  if (_labFade) _labFade->Kill(false);
  _labFade.reset();
  PkgGame::UI_WidgetParrot::Dispose();
}

}  // namespace tessary
