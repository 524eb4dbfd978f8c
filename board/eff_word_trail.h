#pragma once
// The hint trail: a glowing streak that flies from the hint button to a revealed letter of the
// answer list and bursts there, then goes back to its pool. Added to each instance of the trail
// template by the pool (EffectPool), which it returns itself to.
#include <functional>
#include <memory>

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"

namespace engine {
class GGraph;
class GObject;
class ParticleSystem;
}  // namespace engine

namespace tessary {

class ABaseParEffect;
class EffectPool;

class EffWordTrail : public engine::Behaviour {
 public:
  static constexpr float kMoveDuration = 0.5f;  // seconds to the target

  // Plays the trail, moves to the local position target in 0.5 s, stops the trail and plays the
  // burst; when the burst has stopped the trail goes back to its pool, wrapper (the UI graph that
  // shows it, may be null) lets go of it, and completed runs when set.
  void SetTargetPos(engine::Vec3 target, engine::GGraph* wrapper, std::function<void()> completed);

  // The pool the trail belongs to (set by the pool when it makes the trail).
  void SetPool(EffectPool* pool) { _pool = pool; }
  engine::ParticleSystem* Trail() const { return _trail; }
  ABaseParEffect* Burst() const { return _baseEffect; }

 protected:
  void Awake() override;

 private:
  void Finish(const std::weak_ptr<engine::GObject>& holder, const std::function<void()>& completed);

  EffectPool* _pool = nullptr;
  engine::ParticleSystem* _trail = nullptr;  // on the child "tra"
  ABaseParEffect* _baseEffect = nullptr;     // on the child "EFFPar_CubeBomb"
};

}  // namespace tessary
