#pragma once
// The waits routines and tasks co_await. Each is measured with engine::Time() and
// checked once per frame at its frame point; one that is already over when awaited does
// not suspend. Waits that take a token end the waiting routine or task quietly once the
// token is cancelled (checked at the frame point, before the wait itself).
//
//   co_await engine::NextFrame();            // resumes at the next frame's StepFrame
//   co_await engine::EndOfFrame();           // resumes at this frame's StepEndOfFrame
//   co_await engine::WaitSeconds(0.5f);      // game time (scaled by the time scale)
//   co_await engine::WaitRealSeconds(0.5f);  // unscaled time
//   co_await engine::WaitUntil([&] { return loaded; });
//   co_await engine::Delay(1000, token);     // milliseconds of game time
//   co_await engine::NextFrames(3, token);
#include <cstdint>
#include <functional>

#include "engine/core/frame_clock.h"
#include "engine/routine/cancellation_token.h"
#include "engine/routine/frame_awaitable.h"

namespace engine {

namespace detail {

class CancellableWait : public FrameAwaitable {
 public:
  bool IsCancelled() const override { return _token.IsCancellationRequested(); }

 protected:
  explicit CancellableWait(CancellationToken token) : _token(std::move(token)) {}

 private:
  CancellationToken _token;
};

// Lets float accumulation of frame deltas land on a whole number of frames.
inline constexpr double kTimeEpsilon = 1e-6;

}  // namespace detail

// Ends after `frames` more frames have started (Time().FrameCount() moved on).
class NextFrames : public detail::CancellableWait {
 public:
  explicit NextFrames(int frames, CancellationToken token = {})
      : CancellableWait(std::move(token)), _until(Time().FrameCount() + frames) {}
  bool IsReady() override { return Time().FrameCount() >= _until; }

 private:
  int64_t _until;
};

// One frame: resumes at the first StepFrame of a later frame.
class NextFrame : public NextFrames {
 public:
  explicit NextFrame(CancellationToken token = {}) : NextFrames(1, std::move(token)) {}
};

// Resumes at the next StepEndOfFrame.
class EndOfFrame : public detail::CancellableWait {
 public:
  explicit EndOfFrame(CancellationToken token = {}) : CancellableWait(std::move(token)) {}
  bool IsReady() override { return true; }
  FramePoint Point() const override { return FramePoint::EndOfFrame; }
  bool await_ready() const noexcept { return false; }
};

// Seconds of game time (Time().Time(), scaled); zero or less ends at once.
class WaitSeconds : public detail::CancellableWait {
 public:
  explicit WaitSeconds(float seconds, CancellationToken token = {})
      : CancellableWait(std::move(token)), _until(Time().Time() + seconds) {}
  bool IsReady() override { return Time().Time() + detail::kTimeEpsilon >= _until; }

 private:
  double _until;
};

// Seconds of unscaled time (Time().UnscaledTime()); zero or less ends at once.
class WaitRealSeconds : public detail::CancellableWait {
 public:
  explicit WaitRealSeconds(float seconds, CancellationToken token = {})
      : CancellableWait(std::move(token)), _until(Time().UnscaledTime() + seconds) {}
  bool IsReady() override { return Time().UnscaledTime() + detail::kTimeEpsilon >= _until; }

 private:
  double _until;
};

// Ends when the predicate answers true: checked when awaited, then once per frame.
class WaitUntil : public detail::CancellableWait {
 public:
  explicit WaitUntil(std::function<bool()> predicate, CancellationToken token = {})
      : CancellableWait(std::move(token)), _predicate(std::move(predicate)) {}
  bool IsReady() override { return !_predicate || _predicate(); }

 private:
  std::function<bool()> _predicate;
};

enum class DelayTime {
  Scaled,    // game time
  Unscaled,  // ignores the time scale
};

// Milliseconds on the frame clock (never a real sleep).
class Delay : public detail::CancellableWait {
 public:
  explicit Delay(int64_t milliseconds, CancellationToken token = {}, DelayTime time = DelayTime::Scaled)
      : CancellableWait(std::move(token)),
        _unscaled(time == DelayTime::Unscaled),
        _until(Now() + static_cast<double>(milliseconds) / 1000.0) {}
  bool IsReady() override { return Now() + detail::kTimeEpsilon >= _until; }

 private:
  double Now() const { return _unscaled ? Time().UnscaledTime() : Time().Time(); }
  bool _unscaled;
  double _until;
};

}  // namespace engine
