#pragma once
// The behaviour of a theme background: it fades the whole background in and out on a theme
// change and, on the shared template, shows the theme's picture. Theme templates derive their
// idle animations from it.
#include <functional>
#include <optional>

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace tessary {

class BaseBg : public engine::Behaviour {
 public:
  static constexpr float kFadeDuration = 0.5f;

  engine::SpriteRenderer* BackGround = nullptr;
  bool IsCommon = false;

  void Awake() override;
  // The picture of the shared template (none leaves it empty); marks it the shared one.
  void SetBackGround(const std::optional<engine::Sprite>& sprite);
  void SetParticalesScale(engine::Vec3) {}
  // Fades every sprite in from transparent, or out; the action runs when the fade ends and
  // also when the fade is killed, so an old background never outlives its fade.
  virtual void EnterTheme(std::function<void()> action);
  virtual void ExitTheme(std::function<void()> action);

 private:
  void Fade(float from, float to, std::function<void()> action);
};

}  // namespace tessary
