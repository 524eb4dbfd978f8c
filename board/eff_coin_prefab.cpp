/*
 * Drives a reward sprite with its trail and burst: Awake saves the trail's configured rate, and
 * SetTranEmission then switches between that rate and zero.
 */
#include "board/eff_coin_prefab.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite_renderer.h"

namespace tessary {

void EffCoinPrefab::Awake() {
  ABaseParEffect::Awake();
  _spriteRenderer = GetNode().GetComponent<engine::SpriteRenderer>();
  // Has to be read before SetTranEmission(true) zeroes the rate, or the configured value would be
  // lost.
  if (Tran) EmissionNumInit = Tran->rateOverTime;
}

// Passing false turns the trail on, so a sprite disabled with its trail stopped emits again when
// enabled.
void EffCoinPrefab::OnEnable() { SetTranEmission(false); }

void EffCoinPrefab::Play() {
  if (Boom) Boom->Play();
}

void EffCoinPrefab::Stop(bool /*isChildren*/) {
  ABaseParEffect::Stop(true);
  if (Boom) Boom->Stop();
}

float EffCoinPrefab::GetBoomDuration() const { return Boom ? Boom->startLifetime.Constant() : 0.0f; }

void EffCoinPrefab::SetTranEmission(bool isStop) {
  if (Tran) Tran->rateOverTime = isStop ? 0.0f : EmissionNumInit;
}

void EffCoinPrefab::SetSprite(int index) {
  if (index < 0 || size_t(index) >= sprites.size()) {
    engine::LogWarning("EffCoinPrefab \"" + GetNode().Name() + "\" has no sprite " + std::to_string(index) +
                           " (it has " + std::to_string(sprites.size()) + ")",
                       "EffCoinPrefab");
    return;
  }
  if (_spriteRenderer) _spriteRenderer->sprite = sprites[size_t(index)];
}

}  // namespace tessary
