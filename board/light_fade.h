#pragma once
// Light sprites of a theme background glowing on and off at random: each pass leaves one light
// as it is and fades every other one, a dim one up to alphaMax over 1 to 2 s (starting its
// cycle animation), a lit one down to 0 over 2 to 4 s. The next pass starts on the frame
// after the last fade ends or is killed. No lights: nothing fades and the passes keep coming.
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/tween/tween.h"

namespace engine {
class ClipAnimation;
class SpriteRenderer;
}  // namespace engine

namespace tessary {

class LightFade : public engine::Behaviour {
 public:
  std::vector<engine::SpriteRenderer*> _Lights;
  std::vector<engine::SpriteRenderer*> _List1LightArr;
  std::vector<engine::SpriteRenderer*> _List2LightArr;
  float alphaMax = 0.6f;
  engine::ClipAnimation* _lightCycleAnim1 = nullptr;
  engine::ClipAnimation* _lightCycleAnim2 = nullptr;
  bool isNeedRanLight = true;

  void Update() override;
  void OnDestroy() override;

 private:
  void Pass();

  engine::Sequence _seq;
};

}  // namespace tessary
