#pragma once
// What an audio source needs of the sound device: load a clip from bytes and start,
// stop, pause and resume voices. engine/audio implements it over the mixer; the scene's
// SilentAudioBackend stands in when there is no device. Sources keep their own playing
// state and time from the frame clock, so both backends give the same game behaviour.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A decoded sound. length in seconds (0 when unknown: a non-looping play then ends on the
// next frame). data is the backend's own (a mixer chunk); null for the silent backend.
struct AudioClip {
  std::string path;
  float length = 0;
  std::shared_ptr<void> data;
};

using AudioVoiceId = uint32_t;  // 0: no voice

struct AudioVoiceParams {
  bool loop = false;
  float volume = 1;     // 0..1
  float startTime = 0;  // seconds into the clip
};

class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;
  // Decodes a clip; null (with a log line naming the path) when the bytes are not a sound.
  virtual std::shared_ptr<AudioClip> LoadClip(const std::string& path, std::string_view bytes) = 0;
  // Starts a voice for clip; 0 when it cannot play (the source still counts time).
  virtual AudioVoiceId Start(const AudioClip& clip, const AudioVoiceParams& params) = 0;
  // Each of these ignores a voice that has ended or was never started.
  virtual void Stop(AudioVoiceId voice) = 0;
  virtual void Pause(AudioVoiceId voice) = 0;
  virtual void Resume(AudioVoiceId voice) = 0;
  virtual void SetVolume(AudioVoiceId voice, float volume) = 0;
  virtual void SetLoop(AudioVoiceId voice, bool loop) = 0;
};

}  // namespace engine
