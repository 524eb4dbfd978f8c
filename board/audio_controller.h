#pragma once
// Every sound and the music of the game: short effects on a ring of 13 sound sources used in
// turn (a 14th sound in a row takes the oldest source), and one looping music track on its
// own source. Clips are addressed by project path ("Assets/AssetBundle/Audio/BtnClick.ogg"),
// loaded once through the asset-bundle system and cached until Dispose. The profile's sound
// and music switches decide whether anything new starts.
//
// A singleton of the game scene, bound right after the camera controller. It reads from the
// container (Inject): GlobalDataController, AssetBundleSystem, and, when bound, the camera its
// source holders hang under (engine::Camera), whether a level is in play (IGameRunState) and
// the scene manager (whose world holds the sources when there is no camera).
//
// There is no program-wide instance: the UI plays its sounds through the toolkit's sound
// player, which ui/'s UISound points at this controller.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/di/lifecycle.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_host.h"
#include "engine/scene/audio_backend.h"
#include "engine/scene/node_handle.h"

namespace engine {
class AudioSource;
class Camera;
class Container;
class World;
}  // namespace engine

namespace tessary {

class AssetBundleSystem;
class GlobalDataController;
class IGameRunState;

class AudioController : public engine::IInitializable, public engine::IDisposable {
 public:
  static constexpr int kSoundSourceCount = 13;
  static constexpr float kMusicVolume = 0.3f;
  static constexpr const char* kBtnClickPath = "Assets/AssetBundle/Audio/BtnClick.ogg";
  // {0}: the selection's letter count, at least 1.
  static constexpr const char* kNodePathFormat = "Assets/AssetBundle/Audio/node{0}.ogg";

  AudioController() = default;
  ~AudioController() override;
  AudioController(const AudioController&) = delete;
  AudioController& operator=(const AudioController&) = delete;
  void Inject(engine::Container& container);

  // Makes the holders "AudioSound", "AudioMusic" and
  // "Audio3Ds" under the camera, with 13 sound sources and the music source.
  void Initialize() override;
  // Gives back one reference of every cached clip.
  void Dispose() override;

  // Plays a sound on the next source of the ring (2D, looping when asked); none when the sound
  // switch is off or the controller has no sources. A path that loads no clip plays nothing.
  // isAutoStop has no effect.
  engine::AudioSource* PlayAudio(const std::string& soundName, bool loop, bool isAutoStop);
  // The same, leaving the source's spatial blend alone; with a callback, it runs once the
  // clip's length has passed.
  engine::AudioSource* PlayAudio(const std::string& soundName, std::function<void()> playComplete, bool loop);
  // Plays looping; after the clip's length times `times` the loop is cleared (the current pass
  // ends the sound) and playComplete runs.
  engine::AudioSource* PlayAudioTimes(const std::string& soundName, int times,
                                      std::function<void()> playComplete);

  // The cached clip of a path, or a new load (cached when it is a sound); null otherwise.
  std::shared_ptr<engine::AudioClip> LoadAudioClip(const std::string& audioPath);

  // Starts the music (looping, volume 0.3) when the music switch is on and forcePlay is set,
  // or nothing plays, or there is no clip; otherwise the playing music goes on.
  void PlayMusic(const std::string& fullName, bool forcePlay);
  // ismute: every sound stops.
  void ChangeSetting_Sound(bool ismute);
  void StopAllSound();
  // On: a new start (isReset, or no clip yet) of bgmPath, or the paused music goes on.
  // Off: isReset stops the music, otherwise it is paused.
  void ChangeSetting_Music(bool isOn, const std::string& bgmPath, bool isReset);

  // While a level is in play: "node{n}.ogg" for n = max(1, len). Called when a selection grows (or shrinks) to len letters.
  void PlaySelectCombo(int len);
  void PlayUnSelectedCombo(int len);

  // The next source of the ring; null before Initialize.
  engine::AudioSource* GetAudioSource();
  // Waits durationSec seconds of game time, then calls playComplete when set.
  static engine::Routine DetectAudio(float durationSec, std::function<void()> playComplete);

  // For inspection.
  bool IsHasLoad() const { return _isHasLoad; }
  engine::AudioSource* SoundSource(int index) const;
  engine::AudioSource* MusicSource() const;
  engine::Node* AudioSoundHolder() const { return _audioSound.Get(); }

 private:
  void PlayNode(int len);

  GlobalDataController* _globalDataController = nullptr;
  AssetBundleSystem* _abLoadSystem = nullptr;
  IGameRunState* _gameRunState = nullptr;
  engine::Camera* _camera = nullptr;
  engine::World* _world = nullptr;

  std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> _dicInfos;
  // Per instance: a second scene's controller makes sources of its own.
  bool _isHasLoad = false;
  std::array<engine::ComponentHandle<engine::AudioSource>, kSoundSourceCount> _soundSources{};
  engine::ComponentHandle<engine::AudioSource> _musicSource;
  engine::NodeHandle _audioSound, _audioMusic, _audio3Ds;
  int _indexSoundSource = 0;
  // Hosts the timed routines of the callback plays.
  engine::RoutineHost _routines;
};

}  // namespace tessary
