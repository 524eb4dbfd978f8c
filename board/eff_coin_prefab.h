#pragma once
// The sprite of a coin or cash flight: a sprite (one of `sprites`, by the reward kind), a
// trail that follows it while it is enabled and a burst when it arrives.
#include <vector>

#include "board/a_base_par_effect.h"
#include "engine/scene/sprite.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace tessary {

class EffCoinPrefab : public ABaseParEffect {
 public:
  engine::ParticleSystem* Boom = nullptr;  // the arrival burst
  engine::ParticleSystem* Tran = nullptr;  // the trail
  std::vector<engine::Sprite> sprites;     // by index: 0 coin (or cash), then the props' icons
  // Particles per second of the trail as set up; restored whenever the sprite is enabled.
  float EmissionNumInit = 10;

  // Plays the burst (the trail plays on its own while enabled).
  void Play() override;
  using ABaseParEffect::Play;
  // Stops every system below it, whatever isChildren, and the burst.
  void Stop(bool isChildren) override;
  // Seconds a burst particle lives.
  float GetBoomDuration() const;
  // isStop: the trail emits nothing; otherwise EmissionNumInit per second.
  void SetTranEmission(bool isStop);
  // Shows sprites[index]; an index out of range is logged and changes nothing.
  void SetSprite(int index);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::SpriteRenderer* _spriteRenderer = nullptr;
};

}  // namespace tessary
