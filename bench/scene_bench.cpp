// The scene's per-frame work at board scale and beyond: the draw list of one camera and a
// whole world update with behaviours and particle systems.
#include <benchmark/benchmark.h>

#include "engine/scene/behaviour.h"
#include "engine/scene/camera.h"
#include "engine/scene/draw_list.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/text_mesh.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

struct Spin : Behaviour {
  void Update() override { GetNode().SetLocalRotation(GetNode().LocalRotation() + 1); }
};

// n tiles like the board's: a block sprite with three child sprites and a letter.
void BuildTiles(World& world, int n) {
  Node* group = world.CreateNode("[CharacterNode]");
  for (int i = 0; i < n; ++i) {
    Node* tile = world.CreateNode("CharacterNode", group);
    tile->SetLocalPosition({float(i % 7) * 1.27f, float(i / 7) * 1.27f, 0});
    tile->AddComponent<SpriteRenderer>()->sortingOrder = i;
    tile->AddComponent<Spin>();
    for (const char* name : {"press", "tip", "paypal"}) world.CreateNode(name, tile)->AddComponent<SpriteRenderer>();
    world.CreateNode("letter", tile)->AddComponent<TextMesh>()->text = "A";
  }
}

void BM_DrawList(benchmark::State& state) {
  World world;
  auto* camera = world.CreateNode("GameCamera")->AddComponent<Camera>();
  BuildTiles(world, int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(BuildDrawList(world, *camera));
  state.SetItemsProcessed(state.iterations() * state.range(0) * 5);
}
BENCHMARK(BM_DrawList)->Arg(26)->Arg(260)->Arg(2600);

void BM_WorldUpdate(benchmark::State& state) {
  World world;
  BuildTiles(world, int(state.range(0)));
  for (int i = 0; i < 10; ++i) {
    auto* p = world.CreateNode("effect")->AddComponent<ParticleSystem>();
    p->randomSeed = uint32_t(i + 1);
    p->rateOverTime = 50;
    p->startLifetime = 1;
  }
  const FrameStep step{1.0f / 60, 1.0f / 60};
  for (int i = 0; i < 120; ++i) world.Update(step);  // particles at their steady count
  for (auto _ : state) world.Update(step);
}
BENCHMARK(BM_WorldUpdate)->Arg(26)->Arg(260);

}  // namespace
