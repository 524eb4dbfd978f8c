/*
 * Drives one background: its moving parts each frame, and its fades when a theme comes or goes.
 * Awake gathers the movers that Update then runs. Entering and leaving share one fade over the
 * sprites below the node, with the particles hidden first and brought back only when a fade-in
 * completes.
 */
#include "board/base_bg.h"

#include <memory>

#include "board/com_repeat.h"
#include "engine/scene/clip_animation.h"
#include "engine/scene/node.h"
#include "engine/scene/node_tweens.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"

namespace tessary {

void BaseBg::Awake() {
  if (!BackGround) BackGround = GetNode().GetComponent<engine::SpriteRenderer>();
  // The list is taken once, so a mover added later is not driven.
  RepeatMovesArr = GetNode().GetComponentsInChildren<BaseComRepeat>(false);
  for (BaseComRepeat* mover : RepeatMovesArr) mover->OnAwake();
}

void BaseBg::Update() {
  for (BaseComRepeat* mover : RepeatMovesArr) mover->OnUpdate();
}

void BaseBg::SetBackGround(const std::optional<engine::Sprite>& sprite) {
  // Looked up here too, so that the picture can be set before Awake has run.
  if (!BackGround) BackGround = GetNode().GetComponent<engine::SpriteRenderer>();
  if (BackGround) BackGround->sprite = sprite;
  IsCommon = true;
}

void BaseBg::SetParticalesScale(engine::Vec3 localScale) {
  for (engine::ParticleSystem* p : _particleSystems)
    if (p) p->GetNode().SetLocalScale(localScale);
}

void BaseBg::HideParticles() {
  for (engine::ParticleSystem* p : _particleSystems)
    if (p) p->GetNode().SetActive(false);
}

void BaseBg::Fade(float to, std::function<void()> action, bool thenParticles) {
  engine::TweenManager& tweens = GetNode().GetWorld().TweenSystem();
  engine::TweenSettings settings;
  settings.owner = &GetNode();
  engine::Sequence seq = tweens.NewSequence(settings);
  engine::TweenSettings linear;
  linear.ease = engine::Ease::Linear;
  for (engine::SpriteRenderer* sprite : GetNode().GetComponentsInChildren<engine::SpriteRenderer>(false)) {
    if (!sprite->Enabled()) continue;
    // A fade-in starts from clear white; a fade-out starts from whatever alpha the sprite has.
    if (to > 0) sprite->color = {1, 1, 1, 0};
    seq.Insert(0, engine::TweenFade(*sprite, to, _fadeDuration, linear));
  }
  // The action once, whether the fade completes or is killed; after it, on completion, the
  // particles of a fade-in.
  auto once = std::make_shared<std::function<void()>>(std::move(action));
  auto runOnce = [once] {
    if (!*once) return;
    // The action is taken out before it runs, so if it destroys the node or kills the sequence, a
    // nested call finds nothing left to run.
    auto run = std::move(*once);
    *once = nullptr;
    run();
  };
  seq.OnComplete([this, runOnce, thenParticles] {
    runOnce();
    if (!thenParticles) return;
    for (engine::ParticleSystem* p : _particleSystems) {
      if (!p) continue;
      p->GetNode().SetActive(true);
      p->Play();
    }
  });
  seq.OnKill(runOnce);
}

void BaseBg::EnterTheme(std::function<void()> action) {
  HideParticles();
  Fade(1, std::move(action), true);
}

void BaseBg::ExitTheme(std::function<void()> action) {
  HideParticles();
  for (engine::ClipAnimation* a : GetNode().GetComponentsInChildren<engine::ClipAnimation>(true)) a->Stop();
  Fade(0, std::move(action), false);
}

}  // namespace tessary
