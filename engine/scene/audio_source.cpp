/*
 * Keeps a sound's play state and clock itself and passes the changes on to a backend voice when
 * there is one. Play starts the voice, Step advances the time and ends or wraps it, and disabling
 * or destroying the source goes through Stop.
 */
#include "engine/scene/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace engine {

AudioSource::AudioSource() { SetStepped(true); }

IAudioBackend& AudioSource::Backend() const { return GetWorld().Audio(); }

void AudioSource::SetLoop(bool loop) {
  _loop = loop;
  if (_voice) Backend().SetLoop(_voice, loop);
}

void AudioSource::SetVolume(float volume) {
  _volume = std::clamp(volume, 0.0f, 1.0f);
  if (_voice) Backend().SetVolume(_voice, _volume);
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) {
    LogWarning("an audio source that is disabled or inactive cannot play", GetNode().Name());
    return;
  }
  // The old voice must be stopped before its id is dropped, or nothing could stop it later.
  if (_voice) Backend().Stop(_voice);
  _voice = 0;
  _time = 0;
  _paused = false;
  // Depends on the clip and not on the voice, so a source whose voice failed to start still runs
  // its time.
  _playing = clip != nullptr;
  if (!clip) return;
  AudioVoiceParams params;
  params.loop = _loop;
  params.volume = _volume;
  _voice = Backend().Start(*clip, params);
}

void AudioSource::Stop() {
  if (_voice) Backend().Stop(_voice);
  _voice = 0;
  _playing = false;
  _paused = false;
  _time = 0;
}

void AudioSource::Pause() {
  if (!_playing || _paused) return;
  _paused = true;
  if (_voice) Backend().Pause(_voice);
}

void AudioSource::UnPause() {
  if (!_paused) return;
  _paused = false;
  if (_voice) Backend().Resume(_voice);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Step(const FrameStep& step) {
  if (!_playing || _paused) return;
  _time += step.unscaledDeltaTime;
  const float length = ClipLength();
  // A looping clip of length 0 falls to the branch below and stops, which also avoids fmod by
  // zero. Otherwise the overshoot is kept: 0.26 s into a 0.25 s clip becomes 0.01.
  if (_loop && length > 0) {
    if (_time >= length) _time = std::fmod(_time, length);
  } else if (_time >= length) {
    Stop();  // the clip has played out (also when its length is unknown)
  }
}

}  // namespace engine
