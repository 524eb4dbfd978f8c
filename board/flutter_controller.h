#pragma once
// The flights of a found word's letters to its slots in the answer list, and of a bonus
// word's letters to the bonus counter. The targets come from the answer list through the
// play flow (SetFlyTarget).
//
// Until the flying letters are drawn, a flight is its 0.8 s of time: the letters fly nowhere
// and the routine ends when they would have landed.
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

class FlutterController : public engine::IInitializable {
 public:
  static constexpr float kDuration = 0.8f;

  void Inject(engine::Container&) {}
  void Initialize() override { _flyTargets.clear(); }

  void SetFlyTarget(std::map<std::string, std::vector<engine::Vec3>> targets, float scale, engine::Vec3 collect);
  engine::Routine FlyCharacter(std::vector<int32_t> ids, std::vector<engine::Vec2Int> poss, int32_t dir,
                               std::string word);
  engine::Routine CollectBonus(std::vector<int32_t> ids, std::vector<engine::Vec2Int> poss, std::string word);
  void DespawnAll() {}

  const std::map<std::string, std::vector<engine::Vec3>>& FlyTargets() const { return _flyTargets; }
  float Scale() const { return _scale; }
  engine::Vec3 CollectTarget() const { return _collectTarget; }

 private:
  std::map<std::string, std::vector<engine::Vec3>> _flyTargets;
  float _scale = 1;
  engine::Vec3 _collectTarget;
};

}  // namespace tessary
