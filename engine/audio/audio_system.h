#pragma once
// Sound for the game: opens the mixer on the sound device, or runs silent when there is no
// device (or none is wanted, as headless), with one log line. Either way it hands out an
// audio backend for the world's audio sources and caches clips by asset path; sources
// track play state, time and completion from the frame clock, so game logic runs the same
// with or without sound.
//
// Each frame: audio.Update(). On application pause: audio.SetPaused(true).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/scene/audio_backend.h"

namespace engine {

class MixerAudioBackend;
class SilentAudioBackend;

// The bytes of an asset by path, or nothing when there is no such asset (the same type
// as the renderer's loader).
using ByteLoader = std::function<std::optional<std::string>(const std::string& path)>;

struct AudioConfig {
  bool useDevice = true;  // false: silent without touching the sound device
  int frequency = 44100;
  int effectChannels = 16;  // grown when all are busy
};

class AudioSystem {
 public:
  AudioSystem(const AudioConfig& config, ByteLoader loader);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // True when sound reaches a device (SDL's dummy driver counts as one).
  bool HasDevice() const { return _mixer != nullptr; }
  // The backend for World::SetAudioBackend; valid while this system lives, so the world
  // goes first or gets World::SetAudioBackend(nullptr) before this system is destroyed.
  IAudioBackend& Backend();

  // The clip of an asset path, decoded on first use and kept; null (logged) when the asset
  // is missing or is not a sound, tried again on the next call.
  std::shared_ptr<AudioClip> LoadClip(const std::string& path);
  void Unload(const std::string& path) { _clips.erase(path); }
  void Clear() { _clips.clear(); }
  size_t ClipCount() const { return _clips.size(); }

  // Master volumes 0..1 of the effect channels and the music channel.
  void SetEffectVolume(float volume);
  void SetMusicVolume(float volume);
  float EffectVolume() const { return _effectVolume; }
  float MusicVolume() const { return _musicVolume; }
  // Holds every sound while the application is in the background.
  void SetPaused(bool paused);
  void Update();

 private:
  ByteLoader _loader;
  bool _sdlAudio = false;
  bool _mixerOpen = false;
  std::unique_ptr<MixerAudioBackend> _mixer;
  std::unique_ptr<SilentAudioBackend> _silent;
  std::unordered_map<std::string, std::shared_ptr<AudioClip>> _clips;
  float _effectVolume = 1;
  float _musicVolume = 1;
};

}  // namespace engine
