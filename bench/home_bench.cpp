// The home screen from cold to its first frame: with the game up headless and home closed (its
// package unloaded, as a close leaves it), "Main" is opened through the router and one frame is
// run and drawn. Beside it, its floor: one frame with home already shown.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/application.h"
#include "app/game_scene.h"
#include "data/global_data_controller.h"
#include "data/signals.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/signal_bus.h"
#include "engine/gui/groot.h"
#include "engine/gui/gui_context.h"
#include "engine/scene/scene_context.h"
#include "engine/scene/scene_manager.h"

namespace {

namespace fs = std::filesystem;

// 2100-01-01: the daily gift box counts as taken until then.
constexpr int64_t kGiftTakenUntil = 4102444800;

fs::path StreamingAssets() {
  const fs::path exe = fs::read_symlink("/proc/self/exe").parent_path();
  return fs::exists(exe / "StreamingAssets") ? exe / "StreamingAssets" : exe.parent_path() / "StreamingAssets";
}

// A headless game at the frame size, run until loading has given way to home.
struct HomeUp {
  fs::path data = fs::temp_directory_path() / ("home-bench-" + std::to_string(::getpid()));
  std::unique_ptr<tessary::Application> app;
  engine::SignalBus* bus = nullptr;

  HomeUp(int width, int height) {
    engine::SetLogSink([](const engine::LogRecord&) {});
    fs::remove_all(data);
    tessary::AppOptions options;
    options.headless = true;
    options.seed = 1;
    options.frameWidth = width;
    options.frameHeight = height;
    options.dataDir = data;
    options.streamingAssets = StreamingAssets();
    app = std::make_unique<tessary::Application>(std::move(options));
    if (app->Start() != tessary::kExitOk) return;
    engine::SceneContext* scene = nullptr;
    for (int i = 0; i < 60 && !(scene = app->Scenes().FindByBuildIndex(tessary::kGameSceneIndex)); ++i) app->RunFrame();
    if (!scene) return;
    // Home alone: the daily gift box, due on a fresh save, would open over it.
    if (auto* profile = scene->GetContainer().TryResolve<tessary::GlobalDataController>())
      profile->SetLastGiftTime(kGiftTakenUntil);
    for (int i = 0; i < 300 && !engine::Gui().Root().GetChild("Main"); ++i) app->RunFrame();
    bus = scene->GetContainer().TryResolve<engine::SignalBus>();
  }
  ~HomeUp() {
    app.reset();
    fs::remove_all(data);
  }
  bool Ready() const { return bus && engine::Gui().Root().GetChild("Main"); }
  void Fire(tessary::EState state) { bus->Fire(tessary::UISignal("Main", state)); }
};

void BM_HomeColdToFirstFrame(benchmark::State& state) {
  HomeUp home(int(state.range(0)), int(state.range(1)));
  if (!home.Ready()) {
    state.SkipWithError("home did not come up");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    home.Fire(tessary::EState::EClose);
    home.app->RunFrame();
    state.ResumeTiming();
    home.Fire(tessary::EState::EShow);
    home.app->RunFrame();
  }
  if (!engine::Gui().Root().GetChild("Main")) state.SkipWithError("home is not shown");
}
BENCHMARK(BM_HomeColdToFirstFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

void BM_HomeFrame(benchmark::State& state) {
  HomeUp home(int(state.range(0)), int(state.range(1)));
  if (!home.Ready()) {
    state.SkipWithError("home did not come up");
    return;
  }
  for (auto _ : state) home.app->RunFrame();
}
BENCHMARK(BM_HomeFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace
