#include "board/base_bg.h"

#include <memory>

#include "engine/scene/node.h"
#include "engine/scene/node_tweens.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"

namespace tessary {

void BaseBg::Awake() {
  if (!BackGround) BackGround = GetNode().GetComponent<engine::SpriteRenderer>();
}

void BaseBg::SetBackGround(const std::optional<engine::Sprite>& sprite) {
  if (!BackGround) BackGround = GetNode().GetComponent<engine::SpriteRenderer>();
  if (BackGround) BackGround->sprite = sprite;
  IsCommon = true;
}

void BaseBg::Fade(float from, float to, std::function<void()> action) {
  engine::TweenManager& tweens = GetNode().GetWorld().TweenSystem();
  engine::TweenSettings settings;
  settings.owner = &GetNode();
  engine::Sequence seq = tweens.NewSequence(settings);
  for (engine::SpriteRenderer* sprite : GetNode().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    sprite->color.a = from;
    seq.Insert(0, engine::TweenFade(*sprite, to, kFadeDuration));
  }
  if (!action) return;
  // Once, whether the fade completes or is killed.
  auto once = std::make_shared<std::function<void()>>(std::move(action));
  seq.OnKill([once] {
    if (!*once) return;
    auto run = std::move(*once);
    *once = nullptr;
    run();
  });
}

void BaseBg::EnterTheme(std::function<void()> action) { Fade(0, 1, std::move(action)); }

void BaseBg::ExitTheme(std::function<void()> action) { Fade(1, 0, std::move(action)); }

}  // namespace tessary
