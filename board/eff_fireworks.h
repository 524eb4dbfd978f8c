#pragma once
// Fireworks of the level result: play while enabled.
#include "board/a_base_par_effect.h"

namespace tessary {

class EffFireworks : public ABaseParEffect {
 public:
  void Play() override;
  using ABaseParEffect::Play;
  void Stop(bool isstop) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tessary
