#pragma once
// The flights of a found word's letters to its slots in the answer list, and of a bonus
// word's letters to the bonus counter. The targets come from the answer list through the
// play flow (SetFlyTarget), already in UI-camera world points. A word the list has not
// published flies no letter.
//
// It reads from the container (Inject): FlutterNodePool, CameraController, AudioController.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/di/lifecycle.h"
#include "engine/routine/routine.h"

namespace engine {
class Container;
}

namespace tessary {

class AudioController;
class CameraController;
class FlutterNode;
class FlutterNodePool;

class FlutterController : public engine::IInitializable, public engine::IDisposable {
 public:
  static constexpr float kDuration = 0.8f;
  static constexpr const char* kReachSound = "Assets/AssetBundle/Audio/bounds_reach_target.ogg";

  void Inject(engine::Container& container);
  void Initialize() override { _flyTargets.clear(); }
  void Dispose() override;

  void SetFlyTarget(std::map<std::string, std::vector<engine::Vec3>> targets, float scale, engine::Vec3 collect);
  // ids, poss and word give one letter per index; the letters fly under the ids Spawn gave.
  engine::Routine FlyCharacter(std::vector<int32_t> ids, std::vector<engine::Vec2Int> poss, int32_t dir,
                               std::string word);
  engine::Routine CollectBonus(std::vector<int32_t> ids, std::vector<engine::Vec2Int> poss, std::string word);
  void DespawnAll();
  // The id is replaced when a flying letter holds it; null when no letter can be made.
  FlutterNode* Spawn(int32_t& id, char character, engine::Vec3 pos, engine::Vec3 target);
  void Despawn(int32_t id);

  const std::map<std::string, std::vector<engine::Vec3>>& FlyTargets() const { return _flyTargets; }
  float Scale() const { return _scale; }
  engine::Vec3 CollectTarget() const { return _collectTarget; }
  FlutterNodePool* Pool() const { return _flutterNodePool; }

 private:
  engine::Vec3 StartPoint(engine::Vec2Int cell) const;

  engine::Container* _container = nullptr;
  FlutterNodePool* _flutterNodePool = nullptr;
  CameraController* _cameraController = nullptr;
  AudioController* _audioController = nullptr;
  std::map<std::string, std::vector<engine::Vec3>> _flyTargets;
  float _scale = 1;
  engine::Vec3 _collectTarget;
};

}  // namespace tessary
