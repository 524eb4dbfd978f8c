/*
 * Flies a pooled trail to its target, bursts it there and hands it back. SetTargetPos starts a
 * tween; its completion stops the trail and plays the burst, and the end of the burst calls
 * Finish. The callbacks hold handles instead of pointers, because the node or the graph may go
 * while the trail is in flight.
 */
#include "board/eff_word_trail.h"

#include "board/a_base_par_effect.h"
#include "board/effect_pool.h"
#include "engine/core/log.h"
#include "engine/gui/ggraph.h"
#include "engine/scene/node.h"
#include "engine/scene/node_tweens.h"
#include "engine/scene/particle_system.h"

namespace tessary {

void EffWordTrail::Awake() {
  engine::Node& node = GetNode();
  if (engine::Node* tra = node.Find("tra")) _trail = tra->GetComponent<engine::ParticleSystem>();
  if (engine::Node* burst = node.Find("EFFPar_CubeBomb")) _baseEffect = burst->GetComponent<ABaseParEffect>();
  // When both children are missing, the message names only "tra".
  if (!_trail || !_baseEffect) {
    engine::LogWarning("the hint trail \"" + node.Name() + "\" lacks its child \"" +
                           (_trail ? "EFFPar_CubeBomb" : "tra") + "\"; it still flies and returns",
                       "EffWordTrail");
  }
}

void EffWordTrail::SetTargetPos(engine::Vec3 target, engine::GGraph* wrapper,
                                std::function<void()> completed) {
  if (_trail) _trail->Play();
  engine::ComponentHandle<EffWordTrail> self(GetNodeHandle(), this);
  // The graph may be disposed while the trail flies: it is held weakly.
  std::weak_ptr<engine::GObject> holder;
  if (wrapper) holder = wrapper->weak_from_this();
  engine::TweenLocalMove(GetNode(), target, kMoveDuration).OnComplete([self, holder, completed] {
    EffWordTrail* trail = self.Get();
    if (!trail) return;
    if (trail->_trail) trail->_trail->Stop();
    // Without a burst nothing would report its end, so the trail finishes as soon as it arrives.
    if (!trail->_baseEffect) {
      trail->Finish(holder, completed);
      return;
    }
    trail->_baseEffect->Play([self, holder, completed](engine::Node&) {
      if (EffWordTrail* t = self.Get()) t->Finish(holder, completed);
    });
  });
}

void EffWordTrail::Finish(const std::weak_ptr<engine::GObject>& holder,
                          const std::function<void()>& completed) {
  // Copied first: returning to the pool may end this trail's current use.
  std::function<void()> done = completed;
  if (_pool) _pool->Despawn(this);
  if (auto wrapper = std::dynamic_pointer_cast<engine::GGraph>(holder.lock())) {
    // The graph may show another node by now, so it is emptied only while it still holds this
    // trail.
    if (!wrapper->IsDisposed() && wrapper->NativeObject() == GetNodeHandle()) wrapper->SetNativeObject({});
  }
  // Runs last, when the trail is already back in its pool, so completed may spawn it again.
  if (done) done();
}

}  // namespace tessary
