/*
 * Moves scaled and unscaled time forward together from one frame delta.
 */
#include "engine/core/frame_clock.h"

namespace engine {

void FrameClock::Advance(float unscaledDelta) {
  if (unscaledDelta < 0) unscaledDelta = 0;
  _unscaledDelta = unscaledDelta;
  _delta = unscaledDelta * _timeScale;
  _unscaledTime += unscaledDelta;
  _time += _delta;
  ++_frameCount;
}

// Also puts the time scale and target frame rate back to their defaults.
void FrameClock::Reset() { *this = FrameClock(); }

FrameClock& Time() {
  static FrameClock clock;
  return clock;
}

}  // namespace engine
