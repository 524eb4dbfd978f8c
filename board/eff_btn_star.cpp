/*
 * Plays the ring and the stars separately, skipping an unset one.
 */
#include "board/eff_btn_star.h"

#include "engine/scene/particle_system.h"

namespace tessary {

void EffBtnStar::PlayHuan() {
  if (ParHuan) ParHuan->Play();
}

void EffBtnStar::PlayStar() {
  if (ParStar) ParStar->Play();
}

}  // namespace tessary
