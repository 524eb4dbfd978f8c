// Cost of queueing one analytics event through the SDK (the call the game makes at every
// level end and purchase), and of building the body of one full batch of 100 events.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "services/orvex/orvex.h"
#include "services/orvex/orvex_log_item.h"

namespace {

namespace fs = std::filesystem;

tessary::StaticInfo Device() {
  tessary::StaticInfo info;
  info.gameName = "Tessary";
  info.pn = "tessary";
  info.deviceid = "3f2c9a1e7b4d4c0e9a8b6d5c4b3a2f1e";
  info.sessionId = info.deviceid + "_1710072000_42";
  info.model = "desktop";
  return info;
}

void BM_OrvexLog(benchmark::State& state) {
  // Logging is silenced so that its output does not add to the measured time.
  engine::SetLogSink([](const engine::LogRecord&) {});
  const fs::path dir = fs::temp_directory_path() / ("tessary-bench-orvex-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Written before the container starts, because the options below name this file as the
  // configuration.
  std::ofstream(dir / "OrvexConfig.json") << R"({"gameName": "Tessary"})";
  {
    engine::Container container;
    tessary::OrvexOptions options;
    options.configFile = dir / "OrvexConfig.json";
    options.dataDir = dir;
    // With a batch as large as the queue, and the loop draining at one below capacity, the
    // measured calls stay short of a full batch.
    options.upload.batchSize = options.upload.queueCapacity;
    container.BindInstance(options);
    tessary::BindOrvexServices(container);
    container.Start();
    tessary::Orvex& orvex = *container.Resolve<tessary::Orvex>();
    int level = 1;
    for (auto _ : state) {
      if (orvex.Queued() >= options.upload.queueCapacity - 1) {
        // Drain the queue to the local file, outside the measured time.
        state.PauseTiming();
        // Engine time only moves when advanced by hand here, so the ten seconds must pass before
        // the tick that drains the queue.
        engine::Time().Advance(10.0f);
        container.Tick();
        state.ResumeTiming();
      }
      const bool queued = orvex.Log(
          "level_pass", tessary::OrvexParams{{"level_number", std::to_string(++level)}, {"success", "1"}});
      benchmark::DoNotOptimize(queued);
    }
    // Disposed, and then destroyed with the inner scope, before the folder holding its data is
    // removed.
    container.Dispose();
  }
  fs::remove_all(dir);
  engine::SetLogSink({});
}
BENCHMARK(BM_OrvexLog);

void BM_OrvexBatchBody(benchmark::State& state) {
  const tessary::StaticInfo device = Device();
  std::vector<tessary::OrvexLogItem> items;
  // Built once, outside the timed loop. Levels run from 100 to 199, so each number has three
  // digits, and the timestamps are one second apart.
  for (int i = 0; i < 100; ++i) {
    const tessary::OrvexParams params{{"level_number", std::to_string(100 + i)}, {"success", "1"}};
    items.push_back(tessary::MakeOrvexLogItem("level_pass", &params, 1710072000 + i, i));
  }
  size_t bytes = 0;
  for (auto _ : state) {
    std::string body = tessary::BuildOrvexBatchBody(items, device);
    // Summed over the passes so that the report can show bytes per second.
    bytes += body.size();
    benchmark::DoNotOptimize(body);
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_OrvexBatchBody);

}  // namespace
