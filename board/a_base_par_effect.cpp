#include "board/a_base_par_effect.h"

#include "engine/routine/frame_waits.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"

namespace tessary {

void ABaseParEffect::Awake() {
  engine::Node& node = GetNode();
  _basePartical = node.GetComponent<engine::ParticleSystem>();
  const bool own = _basePartical != nullptr;
  if (!own) _basePartical = node.GetComponentInChildren<engine::ParticleSystem>(true);
  if (!_basePartical) return;
  // A system below the node may report to a behaviour of its own; it is only taken when free.
  if (!own && _basePartical->onStopped) return;
  engine::ComponentHandle<ABaseParEffect> self(GetNodeHandle(), this);
  _basePartical->onStopped = [self](engine::ParticleSystem&) {
    if (ABaseParEffect* effect = self.Get()) effect->OnParticleSystemStopped();
  };
}

void ABaseParEffect::Update() {
  if (!_completePending) return;
  _completePending = false;
  OnParticleSystemStopped();
}

void ABaseParEffect::Play() {
  if (_basePartical) _basePartical->Play();
}

void ABaseParEffect::Play(CompleteCallback onComplete) {
  _onPlayComplete = std::move(onComplete);
  if (_basePartical)
    _basePartical->Play();
  else
    _completePending = true;
}

void ABaseParEffect::Stop(bool isChildren) {
  if (_basePartical) _basePartical->Stop(isChildren);
}

void ABaseParEffect::OnParticleSystemStopped() {
  if (!_onPlayComplete) return;
  // A copy: the callback may replace itself (or destroy the effect's node, which waits for the
  // frame's end).
  CompleteCallback callback = _onPlayComplete;
  callback(GetNode());
}

void ABaseParEffect::SetScale(float scale) {
  const engine::Vec3 uniform{scale, scale, scale};
  engine::Node& node = GetNode();
  node.SetLocalScale(uniform);
  for (engine::Node* child : node.Children()) child->SetLocalScale(uniform);
}

engine::Routine ABaseParEffect::StartDelay(float delay, std::function<void()> onDelay) {
  co_await engine::WaitSeconds(delay);
  if (onDelay) onDelay();
}

}  // namespace tessary
