/*
 * Ties a particle system to the node's enabled state: enabling plays it, disabling stops it with
 * true.
 */
#include "board/eff_fireworks.h"

#include "engine/scene/particle_system.h"

namespace tessary {

void EffFireworks::OnEnable() { Play(); }

void EffFireworks::OnDisable() { Stop(true); }

void EffFireworks::Play() {
  if (_basePartical) _basePartical->Play();
}

void EffFireworks::Stop(bool isstop) {
  if (_basePartical) _basePartical->Stop(isstop);
}

}  // namespace tessary
