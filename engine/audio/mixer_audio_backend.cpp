/*
 * Plays clips through SDL_mixer, keeping one voice record per effect channel and one for music.
 * LoadClip chooses by length between a decoded chunk and streamed music; Start fills a record and
 * Play starts its sound with the current volume and pause state. Later calls reach the record by
 * id through Find, and do nothing when it has been replaced or cleared. Each record carries a
 * clock that leaves out pauses; SetLoop uses it to work out where the current pass ends, and
 * Update must run regularly to stop music there.
 */
#include "engine/audio/mixer_audio_backend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/silent_audio_backend.h"

namespace engine {

namespace {

// What AudioClip::data holds for this backend.
struct MixerClip {
  Mix_Chunk* chunk = nullptr;
  Mix_Music* music = nullptr;
  std::string bytes;  // streamed music reads them while it plays
  MixerClip() = default;
  MixerClip(const MixerClip&) = delete;
  MixerClip& operator=(const MixerClip&) = delete;
  // This body runs before the members are destroyed, so the music is freed while the bytes it
  // streams from still exist.
  ~MixerClip() {
    if (chunk) Mix_FreeChunk(chunk);
    if (music) Mix_FreeMusic(music);
  }
};

MixerClip* ClipOf(const std::shared_ptr<void>& data) { return static_cast<MixerClip*>(data.get()); }

// Rounds to the mixer's whole steps from 0 to 128: 0.7 is 89.6 and becomes 90.
int MixVolume(float v) {
  return std::clamp(static_cast<int>(std::lround(v * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

// A decoded chunk is in the device's format, so its length follows from the open device. At 44100
// Hz in 16-bit stereo a frame is 4 bytes, and 88200 bytes last 0.5 s.
float ChunkSeconds(const Mix_Chunk* chunk) {
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (!chunk || !Mix_QuerySpec(&freq, &format, &channels) || freq <= 0 || channels <= 0) return 0;
  int bytesPerFrame = int(SDL_AUDIO_BITSIZE(format) / 8) * channels;
  return bytesPerFrame > 0 ? float(chunk->alen) / float(bytesPerFrame) / float(freq) : 0;
}

}  // namespace

MixerAudioBackend::MixerAudioBackend(int channels) {
  // The mixer returns the number of channels it really has, and the voice table must match it, as
  // channels index into it.
  _channels = Mix_AllocateChannels(std::clamp(channels, 1, kMaxChannels));
  _channelVoices.resize(static_cast<size_t>(_channels));
}

MixerAudioBackend::~MixerAudioBackend() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
}

std::shared_ptr<AudioClip> MixerAudioBackend::LoadClip(const std::string& path, std::string_view bytes) {
  auto data = std::make_shared<MixerClip>();
  std::optional<float> length = SoundFileLength(bytes);
  // A sound of unknown length is treated as an effect and measured once it is decoded.
  if (length && *length >= kMusicSeconds) {
    // The caller's view need not outlast this call, so the music gets its own copy. The 1 passed
    // on loading makes the mixer free rw.
    data->bytes.assign(bytes);
    SDL_RWops* rw = SDL_RWFromConstMem(data->bytes.data(), static_cast<int>(data->bytes.size()));
    data->music = Mix_LoadMUS_RW(rw, 1);
    if (!data->music) {
      LogError("Audio: cannot decode music " + path + ": " + Mix_GetError());
      return nullptr;
    }
  } else {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    data->chunk = Mix_LoadWAV_RW(rw, 1);
    if (!data->chunk) {
      LogError("Audio: cannot decode sound " + path + ": " + Mix_GetError());
      return nullptr;
    }
    if (!length) length = ChunkSeconds(data->chunk);
  }
  auto clip = std::make_shared<AudioClip>();
  clip->path = path;
  clip->length = length.value_or(0);
  clip->data = std::move(data);
  return clip;
}

bool MixerAudioBackend::Play(Voice& v) {
  MixerClip* data = ClipOf(v.clip);
  // The two calls count differently: Mix_PlayMusic takes the number of plays, Mix_PlayChannel the
  // number of repeats. A single pass is therefore 1 for music and 0 for a channel, while -1 loops
  // both without end.
  if (v.channel < 0) {
    if (Mix_PlayMusic(data->music, v.loop ? -1 : 1) != 0) return false;
  } else if (Mix_PlayChannel(v.channel, data->chunk, v.loop ? -1 : 0) < 0) {
    return false;
  }
  // A channel keeps the volume of its previous sound, so each start sets it anew.
  ApplyVolume(v);
  // The mixer starts sounds running, so one begun or restarted during a pause is paused at once.
  if (_allPaused || v.paused) {
    if (v.channel < 0)
      Mix_PauseMusic();
    else
      Mix_Pause(v.channel);
  }
  return true;
}

AudioVoiceId MixerAudioBackend::Start(const AudioClip& clip, const AudioVoiceParams& params) {
  MixerClip* data = ClipOf(clip.data);
  if (!data) return 0;
  Voice v;
  v.id = _nextId++;
  // Id 0 means no voice, so the counter skips it on wrapping round.
  if (_nextId == 0) _nextId = 1;
  v.clip = clip.data;
  v.volume = std::clamp(params.volume, 0.0f, 1.0f);
  v.length = clip.length;
  v.loop = params.loop;
  v.startTicks = SDL_GetTicks64();
  if (data->music) {
    v.channel = -1;
    // Counting from the start time keeps the clock in line with the position in the clip, which
    // SetLoop needs to find the end of a pass.
    v.playedBefore = std::max(0.0f, params.startTime);
    if (!Play(v)) {
      LogWarning("Audio: cannot play " + clip.path + ": " + Mix_GetError());
      return 0;
    }
    if (params.startTime > 0) Mix_SetMusicPosition(params.startTime);
    _music = std::move(v);
    return _music.id;
  }
  // Effects start at the beginning; the source's clock covers a start time.
  int channel = -1;
  for (int i = 0; i < _channels && channel < 0; ++i)
    if (!Mix_Playing(i)) channel = i;
  // With all 16 channels busy the count doubles to 32, and the sound takes channel 16, the first
  // new one.
  if (channel < 0 && _channels < kMaxChannels) {
    channel = _channels;
    _channels = Mix_AllocateChannels(std::min(_channels * 2, kMaxChannels));
    _channelVoices.resize(static_cast<size_t>(_channels));
  }
  if (channel < 0 || channel >= _channels) {
    LogWarning("Audio: every channel is busy; " + clip.path + " is not heard");
    return 0;
  }
  v.channel = channel;
  if (!Play(v)) {
    LogWarning("Audio: cannot play " + clip.path + ": " + Mix_GetError());
    return 0;
  }
  _channelVoices[static_cast<size_t>(channel)] = std::move(v);
  return _channelVoices[static_cast<size_t>(channel)].id;
}

// A paused voice counts as alive, because the mixer still reports it as playing.
bool MixerAudioBackend::Alive(const Voice& v) const {
  if (v.id == 0) return false;
  if (v.channel < 0) return Mix_PlayingMusic() != 0;
  return Mix_Playing(v.channel) != 0;
}

// A voice that has ended is still found until its record is reused or cleared.
MixerAudioBackend::Voice* MixerAudioBackend::Find(AudioVoiceId id) {
  if (id == 0) return nullptr;
  if (_music.id == id) return &_music;
  for (Voice& v : _channelVoices)
    if (v.id == id) return &v;
  return nullptr;
}

// Ticks are milliseconds: a voice with 3 s played before and released at tick 10000 has played 5 s
// at tick 12000.
float MixerAudioBackend::Played(const Voice& v) const {
  float running = (v.paused || _allPaused) ? 0 : float(SDL_GetTicks64() - v.startTicks) / 1000.0f;
  return v.playedBefore + running;
}

// Must run before paused or _allPaused is set; after that Played leaves out the running stretch,
// and that time would be lost.
void MixerAudioBackend::Hold(Voice& v) {
  v.playedBefore = Played(v);
  v.startTicks = SDL_GetTicks64();
}

void MixerAudioBackend::Release(Voice& v) { v.startTicks = SDL_GetTicks64(); }

void MixerAudioBackend::Stop(AudioVoiceId id) {
  Voice* v = Find(id);
  if (!v) return;
  if (Alive(*v)) {
    if (v->channel < 0)
      Mix_HaltMusic();
    else
      Mix_HaltChannel(v->channel);
  }
  *v = Voice{};
}

void MixerAudioBackend::Pause(AudioVoiceId id) {
  Voice* v = Find(id);
  if (!v || v->paused) return;
  if (!_allPaused) Hold(*v);
  v->paused = true;
  if (v->channel < 0)
    Mix_PauseMusic();
  else
    Mix_Pause(v->channel);
}

void MixerAudioBackend::Resume(AudioVoiceId id) {
  Voice* v = Find(id);
  if (!v || !v->paused) return;
  v->paused = false;
  // During a general pause only the flag changes; SetAllPaused(false) then lets this voice go on
  // with the others.
  if (_allPaused) return;
  Release(*v);
  if (v->channel < 0)
    Mix_ResumeMusic();
  else
    Mix_Resume(v->channel);
}

void MixerAudioBackend::SetVolume(AudioVoiceId id, float volume) {
  Voice* v = Find(id);
  if (!v) return;
  v->volume = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume(*v);
}

void MixerAudioBackend::SetLoop(AudioVoiceId id, bool loop) {
  Voice* v = Find(id);
  if (!v || v->loop == loop) return;
  v->loop = loop;
  if (loop) {
    v->endAt = -1;  // Update restarts the sound if its single pass ends
    return;
  }
  if (v->length <= 0 || !Alive(*v)) return;
  float played = Played(*v);
  // The next whole multiple of the length: 2.5 s into a 1 s clip gives 3, so an effect channel
  // expires in 500 ms. Music is not on a channel, so its end is noted for Update to act on.
  float passEnd = (std::floor(played / v->length) + 1) * v->length;
  if (v->channel < 0) {
    v->endAt = passEnd;
  } else {
    Mix_ExpireChannel(v->channel, std::max(1, int(std::lround((passEnd - played) * 1000))));
  }
}

void MixerAudioBackend::ApplyVolume(const Voice& v) {
  if (v.channel < 0)
    Mix_VolumeMusic(MixVolume(v.volume * _musicVolume));
  else
    Mix_Volume(v.channel, MixVolume(v.volume * _effectVolume));
}

void MixerAudioBackend::SetEffectVolume(float volume) {
  _effectVolume = std::clamp(volume, 0.0f, 1.0f);
  for (const Voice& v : _channelVoices)
    if (v.id != 0) ApplyVolume(v);
}

void MixerAudioBackend::SetMusicVolume(float volume) {
  _musicVolume = std::clamp(volume, 0.0f, 1.0f);
  if (_music.id != 0) ApplyVolume(_music);
}

void MixerAudioBackend::SetAllPaused(bool paused) {
  if (_allPaused == paused) return;
  // Skips voices paused on their own, so their clocks and their pause are left as they are.
  auto each = [this](auto fn) {
    for (Voice& v : _channelVoices)
      if (Alive(v) && !v.paused) fn(v);
    if (Alive(_music) && !_music.paused) fn(_music);
  };
  if (paused) {
    each([this](Voice& v) { Hold(v); });
    _allPaused = true;
    Mix_Pause(-1);
    Mix_PauseMusic();
    return;
  }
  _allPaused = false;
  each([this](Voice& v) {
    Release(v);
    if (v.channel < 0)
      Mix_ResumeMusic();
    else
      Mix_Resume(v.channel);
  });
}

void MixerAudioBackend::Update() {
  if (_music.id != 0 && _music.endAt >= 0 && Played(_music) >= _music.endAt) {
    Mix_HaltMusic();
    _music = Voice{};
  }
  // A loop normally repeats inside the mixer. This handles a voice started as a single pass whose
  // flag was set later: it starts again on the same channel, and its record is cleared if that
  // fails.
  auto restart = [this](Voice& v) {
    if (v.id == 0 || !v.loop || Alive(v)) return;
    Hold(v);
    if (!Play(v)) v = Voice{};
  };
  for (Voice& v : _channelVoices) restart(v);
  restart(_music);
}

int MixerAudioBackend::ActiveVoices() const {
  int n = Alive(_music) ? 1 : 0;
  for (const Voice& v : _channelVoices) n += Alive(v) ? 1 : 0;
  return n;
}

}  // namespace engine
