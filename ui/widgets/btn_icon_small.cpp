/*
 * Shows and hides a bar button; showing cuts a running exit short and resets scale, alpha and
 * touch to their defaults.
 */
#include "ui/widgets/btn_icon_small.h"

#include <limits>
#include <memory>

#include "engine/gui/transition.h"

namespace tessary {

void UI_BtnIcon_small::BtnVisableToTrue() {
  if (m_EffToFalse && m_EffToFalse->Playing()) m_EffToFalse->Stop(true, false);
  SetVisible(true);
  SetScale(1, 1);
  SetAlpha(1);
  SetTouchable(true);
}

void UI_BtnIcon_small::BtnVisableToFalse() {
  SetTouchable(false);
  if (IsClickBtn && m_EffToFalse) {
    SetSortingOrder(std::numeric_limits<int32_t>::max());
    // The weak pointer lets the callback outlive the button: touch comes back only if the object
    // is still alive and undisposed.
    std::weak_ptr<engine::GObject> self = weak_from_this();
    m_EffToFalse->Play([self] {
      if (auto alive = self.lock(); alive && !alive->IsDisposed()) alive->SetTouchable(true);
    });
  } else {
    SetVisible(false);
    SetScale(1, 1);
    SetAlpha(1);
    SetTouchable(true);
  }
  IsClickBtn = false;
}

}  // namespace tessary
