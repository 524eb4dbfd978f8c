#pragma once
// The behaviour of a theme background: it fades the whole background in and out on a theme
// change, steps the repeating movers of its object once a frame and, on the shared template,
// shows the theme's picture. The theme scripts derive their idle animations from it.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/sprite.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace tessary {

class BaseComRepeat;

class BaseBg : public engine::Behaviour {
 public:
  static constexpr float kFadeDuration = 0.5f;

  engine::SpriteRenderer* BackGround = nullptr;
  std::vector<BaseComRepeat*> RepeatMovesArr;
  float _fadeDuration = kFadeDuration;
  // Hidden while a fade runs.
  std::vector<engine::ParticleSystem*> _particleSystems;
  bool IsCommon = false;

  // Finds the active movers of the object and its children and sets them up.
  void Awake() override;
  // Steps the movers.
  void Update() override;
  // The picture of the shared template (none leaves it empty); marks it the shared one.
  void SetBackGround(const std::optional<engine::Sprite>& sprite);
  void SetParticalesScale(engine::Vec3 localScale);
  // Every active sprite is set white and transparent and fades in; then the action and the
  // particles. Out: the particles and animations stop and every active sprite fades out. The
  // action runs when the fade ends and also when the fade is killed, so an old background
  // never outlives its fade.
  virtual void EnterTheme(std::function<void()> action);
  virtual void ExitTheme(std::function<void()> action);

 private:
  void Fade(float to, std::function<void()> action, bool thenParticles);
  void HideParticles();
};

}  // namespace tessary
