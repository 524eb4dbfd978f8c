#pragma once
// What every program of the project does around its frames: make and lock the data folder,
// start the clocks and randomness of a run, advance them by a frame (fixed headless, real and
// clamped in a window), step routines and tweens, and pace a window to the target frame rate.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "framework/instance_lock.h"

namespace tessary {

// The data folder made and locked; null with one error line naming `context` otherwise.
// `badFolder` tells apart a folder that cannot be made from one another program holds.
std::unique_ptr<InstanceLock> OpenDataFolder(const std::filesystem::path& folder, std::string_view context,
                                             bool& badFolder);

// Frame clock, routines and both tween worlds cleared; the wall clock fixed at `nowMillis` or
// real; the global random seeded with `seed` or a fresh seed. Returns the seed used.
uint64_t StartRunClocks(std::optional<int64_t> nowMillis, std::optional<uint64_t> seed);

// Routines cleared and both tween worlds killed, at a run's end.
void StopRunClocks();

class RunClock {
 public:
  // The longest real frame a window counts, in seconds.
  static constexpr float kMaxRealDelta = 1.0f / 3.0f;

  explicit RunClock(bool headless) : _headless(headless) {}

  // The frame's real time starts counting from now.
  void Begin() { _frameStart = std::chrono::steady_clock::now(); }
  // Advances the frame clock (and a fixed wall clock) by one frame.
  void Advance();
  // Routines of the frame, then both tween worlds.
  static void StepRoutinesAndTweens();
  // In a window, sleeps until the target frame rate's next frame is due.
  void WaitForNextFrame() const;

 private:
  bool _headless;
  std::chrono::steady_clock::time_point _frameStart;
};

}  // namespace tessary
