#pragma once
// An audio backend without a device: clips are read only for their length (Ogg Vorbis and
// WAV headers), voices are counted but make no sound.
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/audio_backend.h"

namespace engine {

class SilentAudioBackend : public IAudioBackend {
 public:
  std::shared_ptr<AudioClip> LoadClip(const std::string& path, std::string_view bytes) override;
  AudioVoiceId Start(const AudioClip& clip, const AudioVoiceParams& params) override;
  void Stop(AudioVoiceId) override {}
  void Pause(AudioVoiceId) override {}
  void Resume(AudioVoiceId) override {}
  void SetVolume(AudioVoiceId, float) override {}
  void SetLoop(AudioVoiceId, bool) override {}

  int StartedVoices() const { return _started; }

 private:
  int _started = 0;
};

// Seconds of sound in an Ogg Vorbis or RIFF WAV file; nothing for other bytes.
std::optional<float> SoundFileLength(std::string_view bytes);

}  // namespace engine
