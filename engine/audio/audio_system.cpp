/*
 * Opens SDL audio and SDL_mixer step by step and falls back to a silent backend when a step fails,
 * so callers get a backend either way. Clips are decoded by whichever backend is active and cached
 * by path. Pausing, volumes and the per-frame update are passed on only when the mixer was opened.
 */
#include "engine/audio/audio_system.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/mixer_audio_backend.h"
#include "engine/core/log.h"
#include "engine/scene/silent_audio_backend.h"

namespace engine {

// The silent backend is made first because each early return leaves Backend() with nothing else to
// hand out. The two flags record how far the setup got, which tells the destructor what to undo.
AudioSystem::AudioSystem(const AudioConfig& config, ByteLoader loader) : _loader(std::move(loader)) {
  _silent = std::make_unique<SilentAudioBackend>();
  if (!config.useDevice) {
    Log("Audio: no sound device wanted; sounds are silent");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log(std::string("Audio: no sound device (") + SDL_GetError() + "); sounds are silent");
    return;
  }
  _sdlAudio = true;
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    LogWarning(std::string("Audio: Ogg Vorbis sounds will not decode: ") + Mix_GetError());
  if (Mix_OpenAudio(config.frequency, AUDIO_S16SYS, 2, 1024) != 0) {
    Log(std::string("Audio: no sound device (") + Mix_GetError() + "); sounds are silent");
    return;
  }
  _mixerOpen = true;
  _mixer = std::make_unique<MixerAudioBackend>(config.effectChannels);
  Log(std::string("Audio: sound through ") +
      (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
}

AudioSystem::~AudioSystem() {
  // Cached clips and voices are released while SDL_mixer is still open, and the mixer closes
  // before the SDL audio under it.
  _clips.clear();
  _mixer.reset();
  if (_mixerOpen) Mix_CloseAudio();
  if (_sdlAudio) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

IAudioBackend& AudioSystem::Backend() {
  if (_mixer) return *_mixer;
  return *_silent;
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(const std::string& path) {
  if (auto it = _clips.find(path); it != _clips.end()) return it->second;
  std::optional<std::string> bytes;
  if (_loader) bytes = _loader(path);
  if (!bytes) {
    LogError("Audio: sound not found: " + path);
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip = Backend().LoadClip(path, *bytes);
  // A failure is not stored, so the next call asks the loader again.
  if (clip) _clips.emplace(path, clip);
  return clip;
}

void AudioSystem::SetEffectVolume(float volume) {
  // Kept without a mixer too, so the getter reports the clamped value.
  _effectVolume = std::clamp(volume, 0.0f, 1.0f);
  if (_mixer) _mixer->SetEffectVolume(_effectVolume);
}

void AudioSystem::SetMusicVolume(float volume) {
  _musicVolume = std::clamp(volume, 0.0f, 1.0f);
  if (_mixer) _mixer->SetMusicVolume(_musicVolume);
}

void AudioSystem::SetPaused(bool paused) {
  if (_mixer) _mixer->SetAllPaused(paused);
}

void AudioSystem::Update() {
  if (_mixer) _mixer->Update();
}

}  // namespace engine
