#pragma once
// The frame clock: the only source of game time. The app loop advances it once per
// frame, by real elapsed time in the window or by a fixed step headless.
#include <cstdint>

namespace engine {

class FrameClock {
 public:
  static constexpr float kFixedStep = 1.0f / 60.0f;

  // Starts a new frame that lasted unscaledDelta seconds.
  void Advance(float unscaledDelta);
  void Reset();

  float DeltaTime() const { return _delta; }                 // scaled, seconds
  float UnscaledDeltaTime() const { return _unscaledDelta; }  // seconds
  double Time() const { return _time; }                       // scaled seconds since start
  double UnscaledTime() const { return _unscaledTime; }       // seconds since start
  int64_t FrameCount() const { return _frameCount; }
  float TimeScale() const { return _timeScale; }
  void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
  int TargetFrameRate() const { return _targetFrameRate; }
  void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

 private:
  float _delta = 0;
  float _unscaledDelta = 0;
  double _time = 0;
  double _unscaledTime = 0;
  int64_t _frameCount = 0;
  float _timeScale = 1;
  int _targetFrameRate = 60;
};

// The one frame clock of the process.
FrameClock& Time();

}  // namespace engine
