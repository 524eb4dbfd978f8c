/*
 * Fades one column's sprite between transparent and white, steered by two flags. show is the state
 * being faded towards, and init records that the level's first fade-in has begun; until then Show
 * does nothing, while Show2 ignores init. Reinitialize resets both flags so that a pooled node can
 * be used again.
 */
#include "board/shadow_node.h"

#include "data/global_const.h"
#include "engine/scene/node.h"
#include "engine/scene/node_tweens.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"

namespace tessary {

void ShadowNode::OnCreated() { _sprite = GetNode().GetComponent<engine::SpriteRenderer>(); }

void ShadowNode::Reinitialize(int32_t column, float yOffset, const std::optional<engine::Sprite>& image) {
  // ShowId and HideId are built from this column, so it must be set before a fade starts.
  _idx = column;
  GetNode().SetPosition({float(column) * GlobalConst::NodeWidth, yOffset, 0});
  if (_sprite) {
    if (image) {
      // A sprite already on the renderer keeps its other settings; only texture and name are taken
      // from image.
      engine::Sprite s = _sprite->sprite.value_or(*image);
      s.texture = image->texture;
      s.name = image->name;
      _sprite->sprite = s;
    }
    _sprite->color = GlobalConst::Alpha0;
  }
  init = false;
  show = false;
}

engine::Tween ShadowNode::InitShow(float duration) {
  // Without a sprite neither flag changes, so Show stays blocked.
  if (init || !_sprite) return {};
  init = true;
  show = true;
  GetWorld().TweenSystem().Kill(HideId(), true);
  engine::TweenSettings settings;
  settings.id = ShowId();
  settings.ease = engine::Ease::InQuint;
  settings.onComplete = [this] { OnCompleteHandler(); };
  return engine::TweenFade(*_sprite, 1, duration, settings);
}

void ShadowNode::FadeIn(float duration) {
  show = true;
  GetWorld().TweenSystem().Kill(HideId(), true);
  if (!_sprite) return;
  engine::TweenSettings settings;
  settings.id = ShowId();
  settings.onComplete = [this] { OnCompleteHandler(); };
  engine::TweenFade(*_sprite, 1, duration, settings);
}

void ShadowNode::Show(float duration) {
  if (show || !init) return;
  FadeIn(duration);
}

void ShadowNode::Show2(float duration) {
  if (show) return;
  FadeIn(duration);
}

engine::Tween ShadowNode::Hide(float duration) {
  if (!show) return {};
  show = false;
  GetWorld().TweenSystem().Kill(ShowId(), true);
  if (!_sprite) return {};
  engine::TweenSettings settings;
  settings.id = HideId();
  settings.ease = engine::Ease::Linear;
  settings.onComplete = [this] { OnCompleteHandler(); };
  return engine::TweenFade(*_sprite, 0, duration, settings);
}

// Sets the exact end colour from show as it stands when the fade completes, not as it stood when
// the fade began.
void ShadowNode::OnCompleteHandler() {
  if (_sprite) _sprite->color = show ? engine::Color::White() : GlobalConst::Alpha0;
}

void ShadowNode::OnDespawned() {
  if (_sprite) _sprite->color = GlobalConst::Alpha0;
}

}  // namespace tessary
