#pragma once
// Frames as the app steps them around an HTTP client, for tests that wait on real requests.
#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/frame_clock.h"
#include "engine/net/http_client.h"
#include "engine/routine/routine_scheduler.h"

namespace testing_support {

// How long a test waits on a request before it counts as hung.
inline constexpr auto kHttpHangGuard = std::chrono::seconds(20);

// One frame: the clock, the client's poll, then the routines; and a breath for the server thread.
inline void HttpFrame(engine::HttpClient& client) {
  engine::Time().Advance(engine::FrameClock::kFixedStep);
  client.Poll();
  engine::Routines().StepFrame();
  engine::Routines().StepEndOfFrame();
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Frames until done() answers true; false when the hang guard ran out first.
inline bool HttpFramesUntil(engine::HttpClient& client, const std::function<bool()>& done) {
  const auto giveUp = std::chrono::steady_clock::now() + kHttpHangGuard;
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    HttpFrame(client);
  }
  return true;
}

}  // namespace testing_support
