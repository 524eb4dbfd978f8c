/*
 * Runs the glow as a loop through one flag. Update starts a pass when isNeedRanLight is set; Pass
 * clears it and gathers the fades of the chosen lights into one sequence, whose kill callback sets
 * the flag again for a later Update.
 */
#include "board/light_fade.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/scene/clip_animation.h"
#include "engine/scene/node.h"
#include "engine/scene/node_tweens.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"

namespace tessary {

namespace {

bool Holds(const std::vector<engine::SpriteRenderer*>& list, const engine::SpriteRenderer* light) {
  return std::find(list.begin(), list.end(), light) != list.end();
}

}  // namespace

void LightFade::Update() {
  if (isNeedRanLight) Pass();
}

void LightFade::OnDestroy() {
  if (_seq) _seq.Kill();
}

void LightFade::Pass() {
  isNeedRanLight = false;
  engine::Random& random = engine::GlobalRandom();
  std::vector<size_t> indices(_Lights.size());
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = i;
  // The integer Range leaves out its upper bound, as the index draw in the body needs, so Range(1,
  // 2) yields 1 and one light sits the pass out.
  for (int removed = 0, count = random.Range(1, 2); removed < count && !indices.empty(); ++removed)
    indices.erase(indices.begin() + random.Range(0, int(indices.size())));

  engine::TweenSettings settings;
  settings.owner = &GetNode();
  _seq = GetNode().GetWorld().TweenSystem().NewSequence(settings);
  engine::TweenSettings linear;
  linear.ease = engine::Ease::Linear;
  for (size_t i : indices) {
    engine::SpriteRenderer* light = _Lights[i];
    if (!light) continue;
    if (light->color.a < 0.1f) {
      // Inserting at 0 runs the fades side by side, so a pass lasts as long as its longest fade:
      // with 1.5 s and 3.2 s drawn, 3.2 s.
      _seq.Insert(0, engine::TweenFade(*light, alphaMax, random.Range(1.0f, 2.0f), linear));
      if (Holds(_List1LightArr, light)) {
        if (_lightCycleAnim1 && !_lightCycleAnim1->IsPlaying()) _lightCycleAnim1->Play();
      } else if (Holds(_List2LightArr, light)) {
        if (_lightCycleAnim2 && !_lightCycleAnim2->IsPlaying()) _lightCycleAnim2->Play();
      }
    } else {
      _seq.Insert(0, engine::TweenFade(*light, 0, random.Range(2.0f, 4.0f), linear));
    }
  }
  _seq.OnKill([this] { isNeedRanLight = true; });
}

}  // namespace tessary
