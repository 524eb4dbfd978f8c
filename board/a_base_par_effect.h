#pragma once
// The behaviour of a particle-effect template: plays and stops the effect's particle system
// (the one on its own node, else the first below it) and reports when it has stopped.
//
// Completion: Play(onComplete) keeps the callback, which runs with the effect's node once the
// played system has stopped and its last particle died (callers destroy or hide the node
// there). An effect with no particle system at all reports on the next frame, so nothing that
// waits for it waits for ever.
#include <functional>

#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

namespace tessary {

class ABaseParEffect : public engine::Behaviour {
 public:
  using CompleteCallback = std::function<void(engine::Node&)>;

  virtual void Play();
  virtual void Play(CompleteCallback onComplete);
  // Stops emission (of the systems below it too when isChildren); live particles run out.
  virtual void Stop(bool isChildren);
  // Local scale (scale, scale, scale) on the effect's node and each of its direct children.
  void SetScale(float scale);
  // Waits delay seconds, then calls onDelay when set.
  engine::Routine StartDelay(float delay, std::function<void()> onDelay);

  engine::ParticleSystem* BaseParticle() const { return _basePartical; }

 protected:
  void Awake() override;
  void Update() override;
  // The played system stopped.
  virtual void OnParticleSystemStopped();

  engine::ParticleSystem* _basePartical = nullptr;
  CompleteCallback _onPlayComplete;

 private:
  bool _completePending = false;  // played without a system: report on the next frame
};

}  // namespace tessary
