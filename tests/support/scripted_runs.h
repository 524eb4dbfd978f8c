#pragma once
// Whole-game runs of the executable at the design size over one data folder, each with its
// own numbered script and output file; the last run's output is kept for failure messages.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/file_io.h"
#include "tests/support/run_tessary.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

class ScriptedRuns {
 public:
  ScriptedRuns(const char* name, std::string now, std::string seed = "3")
      : dir(name), data(dir / "data"), _now(std::move(now)), _seed(std::move(seed)) {}

  // Runs `frames` frames with the script (none when empty), writing the last frame to
  // `screenshot` in the run folder when named; the exit status.
  int Run(int frames, const std::string& script = {}, const std::string& screenshot = {}, const std::string& tz = {}) {
    std::vector<std::string> args = {"--headless", "--frame-size", "1080x1920", "--frames", std::to_string(frames),
                                     "--seed",     _seed,          "--now",     _now,       "--data",
                                     data.string()};
    if (!script.empty()) {
      const std::filesystem::path file = dir / ("script" + std::to_string(runs) + ".txt");
      if (!engine::WriteFileAtomic(file, script)) return -1;
      args.insert(args.end(), {"--input", file.string()});
    }
    if (!screenshot.empty()) args.insert(args.end(), {"--screenshot", (dir / screenshot).string()});
    const std::filesystem::path out = dir / ("output" + std::to_string(runs++) + ".txt");
    const int status = RunTessary(args, out, tz);
    output = engine::ReadFile(out).value_or("");
    return status;
  }

  TempDir dir;
  std::filesystem::path data;
  std::string output;
  int runs = 0;

 private:
  std::string _now, _seed;
};

}  // namespace testing_support
