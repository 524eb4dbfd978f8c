#pragma once
// The sparkle of the result panel's buttons: a ring and stars, played on their own.
#include "engine/scene/behaviour.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace tessary {

class EffBtnStar : public engine::Behaviour {
 public:
  engine::ParticleSystem* ParHuan = nullptr;  // the ring
  engine::ParticleSystem* ParStar = nullptr;  // the stars

  void PlayHuan();
  void PlayStar();
};

}  // namespace tessary
