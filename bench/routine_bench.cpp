// Cost of one frame that resumes 1,000 routines, each waiting a frame.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/core/frame_clock.h"
#include "engine/routine/frame_waits.h"
#include "engine/routine/routine_host.h"

namespace {

// Has no exit of its own, so it lives until its host ends it; the counter behind steps must
// outlive that host.
engine::Routine EveryFrame(int64_t* steps) {
  for (;;) {
    ++*steps;
    co_await engine::NextFrame();
  }
}

void BM_ResumeThousandRoutinesOneFrame(benchmark::State& state) {
  engine::Time().Reset();
  int64_t steps = 0;
  {
    // The inner scope ends the host, and its routines with it, before the shared clock is reset
    // for whatever runs next.
    engine::RoutineHost host;
    for (int i = 0; i < 1000; ++i) host.StartRoutine(EveryFrame(&steps));
    for (auto _ : state) {
      engine::Time().Advance(engine::FrameClock::kFixedStep);
      engine::Routines().StepFrame();
    }
    benchmark::DoNotOptimize(steps);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  engine::Time().Reset();
}
BENCHMARK(BM_ResumeThousandRoutinesOneFrame);

}  // namespace
