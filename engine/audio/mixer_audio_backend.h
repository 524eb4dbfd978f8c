#pragma once
// The audio backend over SDL_mixer, for an open mixer device. Short clips are decoded into
// memory and play on effect channels (grown when all are busy); clips of kMusicSeconds and
// longer stream through the mixer's one music channel, so a new long clip takes the music
// channel from the previous one. Voice ids go stale when their sound ends or is replaced.
//
// Sources keep their own play time, so this backend only makes the sound: a voice whose
// loop flag is cleared ends at the end of its current pass; one whose flag is set while it
// plays once is not extended (the flag counts from the next Start).
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/audio_backend.h"

namespace engine {

class MixerAudioBackend final : public IAudioBackend {
 public:
  static constexpr float kMusicSeconds = 10;
  static constexpr int kMaxChannels = 64;

  // Takes an opened mixer; allocates channels effect channels.
  explicit MixerAudioBackend(int channels = 16);
  ~MixerAudioBackend() override;

  std::shared_ptr<AudioClip> LoadClip(const std::string& path, std::string_view bytes) override;
  AudioVoiceId Start(const AudioClip& clip, const AudioVoiceParams& params) override;
  void Stop(AudioVoiceId voice) override;
  void Pause(AudioVoiceId voice) override;
  void Resume(AudioVoiceId voice) override;
  void SetVolume(AudioVoiceId voice, float volume) override;
  void SetLoop(AudioVoiceId voice, bool loop) override;

  // Master volumes (0..1) multiplied into every effect voice and the music.
  void SetEffectVolume(float volume);
  void SetMusicVolume(float volume);
  // Holds every sound (the application went to the background) and lets them go on;
  // voices paused one by one stay paused.
  void SetAllPaused(bool paused);
  // Once per frame: ends music whose loop was cleared when its pass is over, and restarts
  // voices that ended while their loop flag was set.
  void Update();
  // Voices making sound now (effects and music).
  int ActiveVoices() const;

 private:
  struct Voice {
    AudioVoiceId id = 0;
    std::shared_ptr<void> clip;  // keeps the decoded sound alive while it plays
    int channel = -1;            // -1: the music channel
    float volume = 1;
    float length = 0;
    bool loop = false;
    bool paused = false;
    uint64_t startTicks = 0;  // SDL ticks when the current stretch of play began
    float playedBefore = 0;   // seconds played before that stretch (pauses)
    float endAt = -1;         // music: seconds of play after which it stops (-1: none)
  };
  Voice* Find(AudioVoiceId id);
  bool Alive(const Voice& v) const;
  void ApplyVolume(const Voice& v);
  float Played(const Voice& v) const;
  void Hold(Voice& v);     // stops the clock of a voice
  void Release(Voice& v);  // starts it again
  bool Play(Voice& v);     // (re)starts the sound of a voice on its channel

  AudioVoiceId _nextId = 1;
  int _channels = 0;
  std::vector<Voice> _channelVoices;  // by channel
  Voice _music;
  float _effectVolume = 1;
  float _musicVolume = 1;
  bool _allPaused = false;
};

}  // namespace engine
