// Cost of one frame that steps 1,000 live tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/core/math.h"
#include "engine/tween/tween_manager.h"

namespace {

void BM_StepThousandTweensOneFrame(benchmark::State& state) {
  engine::TweenManager tweens;
  // Sized once and never resized, because the getters and setters below keep pointers to its
  // elements.
  std::vector<engine::Vec3> positions(1000);
  for (size_t i = 0; i < positions.size(); ++i) {
    engine::Vec3* p = &positions[i];
    // Endless back-and-forth loops keep the tweens from finishing, so every iteration steps the
    // same 1,000 however long the run lasts.
    tweens.To<engine::Vec3>([p] { return *p; }, [p](engine::Vec3 v) { *p = v; }, engine::Vec3{1, 2, 0}, 1.0f)
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  for (auto _ : state) {
    tweens.Step(engine::FrameClock::kFixedStep, engine::FrameClock::kFixedStep);
    benchmark::DoNotOptimize(positions.data());
  }
  // Counts tweens, not frames, so the reported rate is per tween step.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_StepThousandTweensOneFrame);

}  // namespace
