#pragma once
// The effect behaviours templates may name, with their template fields:
//   "ABaseParEffect"  (none)
//   "EffFireworks"    (none)
//   "EffCoinPrefab"   "Boom", "Tran": node paths of the burst and trail particle systems;
//                     "sprites": a list of sprites ({"texture", "rect", "ppu", "pivot", "name"})
//   "EffBtnStar"      "ParHuan", "ParStar": node paths of the ring and star particle systems
// EffWordTrail is not listed: the trail pool adds it to each instance.
namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace tessary {

void RegisterEffectComponents(engine::ComponentRegistry& registry);

}  // namespace tessary
