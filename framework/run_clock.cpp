/*
 * Sets up and drives what surrounds a program's frames: the locked data folder, the clocks and the
 * random seed, then the per-frame steps. The engine's clocks, routines and tweens are global, so
 * starting a run also clears what an earlier one left. In a window, Advance records the frame's
 * start, and WaitForNextFrame measures its sleep from there.
 */
#include "framework/run_clock.h"

#include <algorithm>
#include <random>
#include <string>
#include <system_error>
#include <thread>

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/wall_clock.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/tween/tween_manager.h"

namespace tessary {

std::unique_ptr<InstanceLock> OpenDataFolder(const std::filesystem::path& folder, std::string_view context,
                                             bool& badFolder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // The folder's state decides, not the result of the creation, which also reports false for a
  // folder that already exists.
  badFolder = !std::filesystem::is_directory(folder, ec);
  if (badFolder) {
    engine::LogError("the data folder " + folder.string() + " cannot be made or is not a folder", context);
    return nullptr;
  }
  auto lock = std::make_unique<InstanceLock>(folder);
  if (!lock->Held()) {
    engine::LogError(lock->Error(), context);
    // `badFolder` is false here, which tells the caller that the lock failed and not the folder.
    return nullptr;
  }
  return lock;
}

uint64_t StartRunClocks(std::optional<int64_t> nowMillis, std::optional<uint64_t> seed) {
  engine::Time().Reset();
  StopRunClocks();
  if (nowMillis) {
    engine::Wall().SetFixed(*nowMillis);
  } else {
    engine::Wall().UseRealTime();
  }
  // random_device yields 32 bits a call, so two calls fill the high and low halves of the seed.
  const uint64_t used = seed ? *seed : (uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
  engine::GlobalRandom().Seed(used);
  return used;
}

void StopRunClocks() {
  engine::Routines().Clear();
  engine::Tweens().KillAll();
  engine::UITweens().KillAll();
}

void RunClock::Advance() {
  float delta = engine::FrameClock::kFixedStep;
  if (!_headless) {
    const auto now = std::chrono::steady_clock::now();
    // A stall of 2 seconds counts as a third of a second, so game time does not leap.
    delta = std::clamp(std::chrono::duration<float>(now - _frameStart).count(), 0.0f, kMaxRealDelta);
    _frameStart = now;
  }
  engine::Time().Advance(delta);
  // Must follow the frame clock's advance, whose new delta it reads.
  if (engine::Wall().IsFixed()) engine::Wall().Advance(engine::Time().UnscaledDeltaTime());
}

void RunClock::StepRoutinesAndTweens() {
  engine::Routines().StepFrame();
  engine::Tweens().Step(engine::Time().DeltaTime(), engine::Time().UnscaledDeltaTime());
  engine::UITweens().Step(engine::Time().DeltaTime(), engine::Time().UnscaledDeltaTime());
}

void RunClock::WaitForNextFrame() const {
  if (_headless) return;
  const int fps = engine::Time().TargetFrameRate();
  if (fps <= 0) return;
  // The time already spent on the frame counts: at 60 fps, 5 ms of work leaves a sleep of about
  // 11.7 ms.
  std::this_thread::sleep_until(_frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                  std::chrono::duration<double>(1.0 / fps)));
}

}  // namespace tessary
