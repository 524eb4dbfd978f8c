// One frame of a board-like scene: 64 letter tiles, 100 texts and two particle systems,
// drawn headless at the default frame size and at the full design size; beside it the
// floor, one copy of a frame's pixels; and the same frame's logic alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_system.h"
#include "engine/render/render_test_helpers.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/text_mesh.h"
#include "engine/scene/world.h"

namespace {

using namespace engine;

// Fixture shared by BM_BoardFrame and BM_FrameLogicOnly: the constructor writes the images, builds
// the world and runs it to a steady state, so a benchmark that constructs it before its loop times
// only the frames.
struct BoardScene {
  // The process id in the folder name keeps two benchmark processes from overwriting or deleting
  // each other's images.
  std::filesystem::path assets =
      std::filesystem::temp_directory_path() / ("render-bench-" + std::to_string(getpid()));
  World world;
  std::unique_ptr<RenderSystem> render;

  BoardScene(int width, int height) {
    std::filesystem::create_directories(assets);
    // Both images must be on disk under these names before a frame is drawn, since the sprites
    // below refer to them by file name.
    render_test::WriteShapePng(assets / "tile.png", 128, render_test::Shape::Tile, 23);
    render_test::WriteShapePng(assets / "dot.png", 32, render_test::Shape::Dot);
    render = std::make_unique<RenderSystem>(render_test::Headless(width, height), FileByteLoader(assets));
    render->Attach(world);
    Node* camera = world.CreateNode("Camera");
    camera->SetLocalPosition({0, 0, -10});
    camera->AddComponent<Camera>()->orthographicSize = 8;
    for (int i = 0; i < 64; ++i) {
      Node* tile = world.CreateNode("Tile");
      // Subtracting 3.5 centres the 8 by 8 grid on the origin: column 0 lands at x = -4.445 and
      // column 7 at 4.445. The division i / 8 is an integer one and gives the row.
      tile->SetLocalPosition({(i % 8 - 3.5f) * 1.27f, (i / 8 - 3.5f) * 1.27f, 0});
      auto* sr = tile->AddComponent<SpriteRenderer>();
      Sprite sprite;
      sprite.texture = "tile.png";
      sr->sprite = sprite;
      sr->size = Vec2{1.2f, 1.2f};
      sr->color = Color::FromHex(0xFFF4DC);
      auto* letter = world.CreateNode("Letter", tile)->AddComponent<TextMesh>();
      letter->text = std::string(1, char('A' + i % 26));
      letter->font = "Lato-Black";
      letter->color = Color::FromHex(0x3B2A1A);
      letter->sortingOrder = 1;
    }
    for (int i = 0; i < 36; ++i) {
      Node* label = world.CreateNode("Label");
      // Four columns and nine rows above the tiles: label 0 is at (-3.3, 5.5) and label 35 at
      // (3.3, 7.9). With the 64 letters they make up the 100 texts.
      label->SetLocalPosition({(i % 4 - 1.5f) * 2.2f, 5.5f + (i / 4) * 0.3f, 0});
      auto* text = label->AddComponent<TextMesh>();
      text->text = "word " + std::to_string(i);
      text->fontSize = 24;
    }
    for (int i = 0; i < 2; ++i) {
      Node* fx = world.CreateNode("Sparkles");
      fx->SetLocalPosition({i == 0 ? -3.0f : 3.0f, -6, 0});
      auto* ps = fx->AddComponent<ParticleSystem>();
      // At 60 particles a second that live 2 seconds, each system settles near 120 live ones. The
      // 150 warm-up steps last 2.5 seconds, longer than one lifetime, so that level is reached
      // before timing.
      ps->rateOverTime = 60;
      ps->startLifetime = 2;
      ps->startSpeed = 1.5f;
      ps->startSize = 0.2f;
      // Fixed seeds, 3 and 4, make runs comparable while the two systems still differ.
      ps->randomSeed = 3 + i;
      if (i == 1) {
        Sprite dot;
        dot.texture = "dot.png";
        ps->sprite = dot;
      }
    }
    // Warm up: particles reach their steady count, texts and textures are cached.
    for (int i = 0; i < 150; ++i) world.Update(FrameStep{1.0f / 60, 1.0f / 60});
    render->RenderFrame(world);
  }
  ~BoardScene() {
    // The renderer goes before the folder its loader was given. The removal takes an error code so
    // that a failure cannot throw out of the destructor.
    render.reset();
    std::error_code ec;
    std::filesystem::remove_all(assets, ec);
  }
};

// Args: frame width, height.
void BM_BoardFrame(benchmark::State& state) {
  BoardScene scene(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) {
    scene.world.Update(FrameStep{1.0f / 60, 1.0f / 60});
    scene.render->RenderFrame(scene.world);
  }
}
BENCHMARK(BM_BoardFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// The floor of a frame: one copy of its 32-bit pixels.
void BM_FrameCopy(benchmark::State& state) {
  const size_t pixels = size_t(state.range(0)) * size_t(state.range(1));
  std::vector<uint32_t> from(pixels, 0x336699u), to(pixels);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), pixels * sizeof(uint32_t));
    // These two calls make the compiler treat the copied pixels as used, so the memcpy stays in
    // the loop.
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
    from[0] = to[pixels - 1] + 1;  // the next copy cannot be skipped
  }
  // At 540 by 960 one iteration counts 518,400 pixels of 4 bytes, or 2,073,600 bytes.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pixels * sizeof(uint32_t)));
}
BENCHMARK(BM_FrameCopy)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// Uses the same scene and step as BM_BoardFrame at 540 by 960 but never calls RenderFrame in the
// loop, so the gap between the two results is roughly the cost of drawing.
void BM_FrameLogicOnly(benchmark::State& state) {
  BoardScene scene(540, 960);
  for (auto _ : state) scene.world.Update(FrameStep{1.0f / 60, 1.0f / 60});
}
BENCHMARK(BM_FrameLogicOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
