#pragma once
// Plays one clip at a time through the world's audio backend. The source keeps its own
// play state and time (advanced by the unscaled frame time, as sound ignores the time
// scale): a non-looping clip stops when its length has played; a looping one wraps.
// Disabling the source or deactivating its node stops it.
#include <memory>

#include "engine/scene/audio_backend.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioSource();

  std::shared_ptr<AudioClip> clip;  // none plays nothing
  bool playOnAwake = false;
  float spatialBlend = 0;  // kept for callers; every sound is 2D

  bool Loop() const { return _loop; }
  void SetLoop(bool loop);
  float Volume() const { return _volume; }
  void SetVolume(float volume);  // clamped to 0..1

  // Starts the clip from the beginning (also when it is playing already).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Playing and not paused.
  bool IsPlaying() const { return _playing && !_paused; }
  bool IsPaused() const { return _playing && _paused; }
  // Seconds into the clip.
  float Time() const { return _time; }
  // The clip's length in seconds; 0 without a clip.
  float ClipLength() const { return clip ? clip->length : 0; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Step(const FrameStep& step) override;

 private:
  IAudioBackend& Backend() const;

  bool _loop = false;
  float _volume = 1;
  bool _playing = false;
  bool _paused = false;
  float _time = 0;
  AudioVoiceId _voice = 0;
};

}  // namespace engine
