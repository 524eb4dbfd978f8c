// Start-up: from nothing (no process state, an empty or a used data folder) to IsLoadComplete,
// stepping headless frames; the shipped word database of the build is copied and opened.
// Beside it, its floor: a bare copy of the word database and a read of every bundle file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/application.h"
#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/scene_context.h"
#include "framework/persist_system.h"

namespace {

namespace fs = std::filesystem;

fs::path DataFolder() { return fs::temp_directory_path() / ("startup-bench-" + std::to_string(::getpid())); }

// The build's StreamingAssets: beside the executable, or one folder up (bench/ in the build).
fs::path StreamingAssets() {
  const fs::path exe = fs::read_symlink("/proc/self/exe").parent_path();
  return fs::exists(exe / "StreamingAssets") ? exe / "StreamingAssets"
                                             : exe.parent_path() / "StreamingAssets";
}

// Frames run until IsLoadComplete.
int StartToLoadComplete(const fs::path& data) {
  tessary::AppOptions options;
  options.headless = true;
  options.dataDir = data;
  options.streamingAssets = StreamingAssets();
  tessary::Application app(options);
  if (app.Start() != tessary::kExitOk) return -1;
  auto* persist = app.StartupContext()->GetContainer().Resolve<tessary::PersistSystem>();
  int frames = 0;
  while (!persist->IsLoadComplete() && frames < 100) {
    app.RunFrame();
    ++frames;
  }
  return persist->IsLoadComplete() ? frames : -1;
}

void Run(benchmark::State& state, bool firstStart) {
  engine::SetLogSink([](const engine::LogRecord&) {});
  const fs::path data = DataFolder();
  fs::remove_all(data);
  for (auto _ : state) {
    if (firstStart) {
      state.PauseTiming();
      fs::remove_all(data);
      state.ResumeTiming();
    }
    const int frames = StartToLoadComplete(data);
    if (frames < 0) {
      state.SkipWithError("the start-up did not complete");
      break;
    }
    state.counters["frames"] = frames;
  }
  std::error_code ec;
  state.counters["word_db_bytes"] = double(fs::file_size(data / "WordDB" / "Word.db", ec));
  fs::remove_all(data);
  engine::SetLogSink({});
}

// The bytes start-up cannot avoid: the word database copied once, every bundle read once.
void BM_StartupFloor(benchmark::State& state) {
  const fs::path data = DataFolder();
  fs::create_directories(data);
  const fs::path shipped = StreamingAssets() / "WordDB" / "Word.db";
  for (auto _ : state) {
    fs::copy_file(shipped, data / "Word.db", fs::copy_options::overwrite_existing);
    size_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(StreamingAssets() / "AssetBundles"))
      if (entry.is_regular_file()) bytes += engine::ReadFile(entry.path()).value_or("").size();
    benchmark::DoNotOptimize(bytes);
    state.counters["bundle_bytes"] = double(bytes);
  }
  fs::remove_all(data);
}

void BM_StartupFirstRun(benchmark::State& state) { Run(state, true); }
void BM_StartupLaterRun(benchmark::State& state) { Run(state, false); }

BENCHMARK(BM_StartupFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupFirstRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupLaterRun)->Unit(benchmark::kMillisecond);

}  // namespace
