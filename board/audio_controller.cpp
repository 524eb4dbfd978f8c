/*
 * Plays the game's sounds and music through a fixed ring of sound sources and one music source,
 * created in the scene's world. Inject finds the services and the world, and Initialize must then
 * create the sources; until it has, play calls return without a sound. Clips are loaded by path
 * through the bundle system on first use and kept in a cache until Dispose gives them back.
 * Completion callbacks come from routines that wait for the clip's length, not from the sources.
 * The sound and music settings are read at each play call.
 */
#include "board/audio_controller.h"

#include <algorithm>

#include "board/scene_assets.h"
#include "data/global_data_controller.h"
#include "data/profile_services.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/routine/frame_waits.h"
#include "engine/scene/audio_source.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "framework/asset_bundle_system.h"
#include "framework/string_util.h"

namespace tessary {

namespace {
constexpr std::string_view kContext = "AudioController";
}  // namespace

AudioController::~AudioController() = default;

// The game state and the camera are optional. The world comes from the camera, else from the scene
// manager; with neither it stays null and Initialize creates nothing.
void AudioController::Inject(engine::Container& container) {
  _globalDataController = container.Resolve<GlobalDataController>();
  _abLoadSystem = container.Resolve<AssetBundleSystem>();
  _gameRunState = container.TryResolve<IGameRunState>();
  _camera = container.TryResolve<engine::Camera>();
  if (_camera) {
    _world = &_camera->GetWorld();
  } else if (engine::SceneManager* scenes = FindSceneManager(container)) {
    _world = &scenes->GetWorld();
  }
}

void AudioController::Initialize() {
  // The sources belong to this controller's holders, so each instance makes its own: a later
  // scene's controller is never left with holders and no sources.
  if (_isHasLoad) return;
  // _isHasLoad stays false on this path, so a later call can still succeed once a world is there.
  if (!_world) {
    engine::LogError("no camera and no scene manager: sounds have no sources", kContext);
    return;
  }
  if (_abLoadSystem) AddSceneAssetDecoders(*_abLoadSystem, *_world);
  // With a camera the holders become its children and move with it.
  engine::Node* parent = _camera ? &_camera->GetNode() : nullptr;
  engine::Node* sound = _world->CreateNode("AudioSound", parent);
  engine::Node* music = _world->CreateNode("AudioMusic", parent);
  engine::Node* spatial = _world->CreateNode("Audio3Ds", parent);
  _audioSound = sound->Handle();
  _audioMusic = music->Handle();
  _audio3Ds = spatial->Handle();
  _dicInfos.clear();
  // All sources of the ring share one node, so destroying that node silences the whole ring.
  for (auto& source : _soundSources) source = {sound->Handle(), sound->AddComponent<engine::AudioSource>()};
  _musicSource = {music->Handle(), music->AddComponent<engine::AudioSource>()};
  _isHasLoad = true;
}

// Gives back the one load held for each cached path. Stopping the routines also drops completion
// callbacks that are still waiting, so they never run.
void AudioController::Dispose() {
  if (_abLoadSystem) {
    for (const auto& [path, clip] : _dicInfos) _abLoadSystem->UnLoadByPath(path);
  }
  _dicInfos.clear();
  _routines.StopAllRoutines();
}

// Hands out the sources in turn without looking for an idle one: once the ring has gone round, a
// sound still playing on the next source is replaced. The index may rest at kSoundSourceCount
// after the last source and wraps to 0 on the next call.
engine::AudioSource* AudioController::GetAudioSource() {
  if (!_isHasLoad) return nullptr;
  if (_indexSoundSource >= kSoundSourceCount) _indexSoundSource = 0;
  return _soundSources[size_t(_indexSoundSource++)].Get();
}

// Returns null when sound is off or there is no source. A clip that fails to load does not stop
// the call: the source is still returned, with a null clip.
engine::AudioSource* AudioController::PlayAudio(const std::string& soundName, bool loop,
                                                bool /*isAutoStop*/) {
  if (!_globalDataController || !_globalDataController->IsSoundOn()) return nullptr;
  engine::AudioSource* source = GetAudioSource();
  if (!source) return nullptr;
  source->clip = LoadAudioClip(soundName);
  source->SetLoop(loop);
  source->spatialBlend = 0;
  source->Play();
  return source;
}

// playComplete runs once, after one clip length, even when the sound loops. If null is returned,
// it is not called at all.
engine::AudioSource* AudioController::PlayAudio(const std::string& soundName,
                                                std::function<void()> playComplete, bool loop) {
  if (!_globalDataController || !_globalDataController->IsSoundOn()) return nullptr;
  engine::AudioSource* source = GetAudioSource();
  if (!source) return nullptr;
  source->clip = LoadAudioClip(soundName);
  source->SetLoop(loop);
  source->Play();
  if (playComplete) _routines.StartRoutine(DetectAudio(source->ClipLength(), std::move(playComplete)));
  return source;
}

// Starts the clip looping and switches the loop off after length * times: a 2 second clip played 3
// times waits 6 seconds. A negative times counts as 0.
engine::AudioSource* AudioController::PlayAudioTimes(const std::string& soundName, int times,
                                                     std::function<void()> playComplete) {
  engine::AudioSource* source = PlayAudio(soundName, true, false);
  if (!source) return nullptr;
  // The wait can outlast the source, so the routine keeps a handle and checks it instead of
  // holding the raw pointer.
  engine::ComponentHandle<engine::AudioSource> handle(source->GetNodeHandle(), source);
  const float duration = source->ClipLength() * float(std::max(times, 0));
  _routines.StartRoutine(DetectAudio(duration, [handle, playComplete = std::move(playComplete)] {
    if (engine::AudioSource* s = handle.Get()) s->SetLoop(false);
    if (playComplete) playComplete();
  }));
  return source;
}

// Takes the callback by value, because the coroutine goes on after its caller has returned and
// must own what it calls.
engine::Routine AudioController::DetectAudio(float durationSec, std::function<void()> playComplete) {
  co_await engine::WaitSeconds(durationSec);
  if (playComplete) playComplete();
}

// Each path is loaded once and then served from the cache. Failures are not cached, so the next
// request for that path tries again.
std::shared_ptr<engine::AudioClip> AudioController::LoadAudioClip(const std::string& audioPath) {
  if (auto it = _dicInfos.find(audioPath); it != _dicInfos.end()) return it->second;
  if (!_abLoadSystem) return nullptr;
  auto handle = _abLoadSystem->Load<engine::AudioClip>(audioPath);
  if (!handle) return nullptr;
  auto clip = handle->asset.As<engine::AudioClip>();
  if (!clip) {
    // Loaded as something else: nothing is cached, so the reference goes back at once.
    engine::LogWarning(audioPath + " is not loaded as a sound", kContext);
    _abLoadSystem->Unload(*handle);
    return nullptr;
  }
  _dicInfos.emplace(audioPath, clip);
  return clip;
}

// Without forcePlay, music that is already playing a clip goes on, even if fullName names another
// track.
void AudioController::PlayMusic(const std::string& fullName, bool forcePlay) {
  if (!_globalDataController || !_globalDataController->IsMusicOn()) return;
  engine::AudioSource* music = _musicSource.Get();
  if (!music) return;
  if (forcePlay || !music->IsPlaying() || !music->clip) {
    music->clip = LoadAudioClip(fullName);
    music->SetLoop(true);
    music->SetVolume(kMusicVolume);
    music->Play();
  }
}

// Muting only stops what is playing now; later sounds are held back by the setting that PlayAudio
// checks.
void AudioController::ChangeSetting_Sound(bool ismute) {
  if (ismute) StopAllSound();
}

void AudioController::StopAllSound() {
  // Every source of the ring, the first one included.
  for (auto& handle : _soundSources) {
    if (engine::AudioSource* source = handle.Get()) source->Stop();
  }
}

// Switching on either resumes the paused track or, on a reset or with no clip, starts bgmPath.
// That start goes through PlayMusic, which checks IsMusicOn, so the stored setting must be on
// before this call. Switching off pauses, so the track can resume where it was, unless isReset
// asks for a full stop.
void AudioController::ChangeSetting_Music(bool isOn, const std::string& bgmPath, bool isReset) {
  engine::AudioSource* music = _musicSource.Get();
  if (!music) return;
  if (isOn) {
    if (isReset || !music->clip)
      PlayMusic(bgmPath, false);
    else
      music->UnPause();
  } else if (isReset) {
    music->Stop();
  } else {
    music->Pause();
  }
}

// Silent until the game has started, and also when no run state was injected. The length picks the
// clip's number and is at least 1, so 0 plays the same clip as 1; there is no upper limit here.
void AudioController::PlayNode(int len) {
  if (!_gameRunState || !_gameRunState->IsGameStart()) return;
  PlayAudio(StringUtil::ReplaceFirst("{0}", std::to_string(std::max(1, len)), kNodePathFormat), false, false);
}

void AudioController::PlaySelectCombo(int len) { PlayNode(len); }

void AudioController::PlayUnSelectedCombo(int len) { PlayNode(len); }

// An index outside the ring gives null, as does a source that no longer exists.
engine::AudioSource* AudioController::SoundSource(int index) const {
  return index >= 0 && index < kSoundSourceCount ? _soundSources[size_t(index)].Get() : nullptr;
}

engine::AudioSource* AudioController::MusicSource() const { return _musicSource.Get(); }

}  // namespace tessary
