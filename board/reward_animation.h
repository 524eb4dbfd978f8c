#pragma once
// Coin and cash flights: a handful of sprites pop out around a start point and fly one after
// another to a counter, each arrival reporting its share through the flight's step callback.
// The flights only count; the caller has already stored the reward.
//
// Each flight keeps its own callback and step, so two flights in the air at once report to
// their own callers; the last arrival of a flight carries the part of the amount the even
// steps leave over (52 in 10 sprites: nine report 5, the last 7). The sprites are drawn by the
// UI camera under a parent object on it; their sequences carry the tween id "RewardAnim",
// which the play flow keeps when it kills the scene's other tweens.
//
// It reads from the container (Inject): the UI camera (by id), the asset-bundle system and the
// scene manager.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/di/lifecycle.h"
#include "engine/scene/node_handle.h"
#include "engine/tween/tween.h"

namespace engine {
class Camera;
class Container;
class Node;
class Template;
}  // namespace engine

namespace tessary {

class EffCoinPrefab;

class CoinFlight : public engine::IInitializable, public engine::IDisposable {
 public:
  static constexpr const char* kTweenId = "RewardAnim";
  static constexpr int _maxAnimCount = 10;
  static constexpr const char* kReachSound = "Assets/AssetBundle/Audio/add_gold.ogg";

  // How many sprites fly for an amount and what each reports (the last adds the rest).
  struct Split {
    int32_t count = 0;
    int32_t step = 0;
    int32_t last = 0;
  };
  static Split SplitAmount(int32_t num);

  void Inject(engine::Container& container);
  void Initialize() override;
  void Dispose() override;

  // startPos and targetWorldPos in UI-camera world points; radius in world units; animType
  // picks the sprite (0 coin or cash, else a prop's icon).
  void Play(engine::Vec3 startPos, engine::Vec3 targetWorldPos, int32_t num, float radius,
            std::function<void(int32_t)> onStepComplete, int32_t animType,
            engine::Random& random = engine::GlobalRandom());

  engine::Node* spwawnGm();
  void Upspawn(engine::Node* gm);
  void UnSpawnGmAll();

  engine::Node* Parent() const { return _coinParent.Get(); }
  size_t SpriteCount() const { return _listCoins.size(); }

 protected:
  CoinFlight(std::string parentName, std::string templatePath)
      : _parentName(std::move(parentName)), _templatePath(std::move(templatePath)) {}

 private:
  struct Flight;
  void Fly(engine::Node& sprite, int32_t index, engine::Vec3 target, engine::Vec2 p, std::shared_ptr<Flight> flight);

  std::string _parentName;
  std::string _templatePath;
  engine::Container* _container = nullptr;
  engine::Camera* _camera = nullptr;
  engine::NodeHandle _coinParent;
  std::shared_ptr<const engine::Template> _prefab;
  std::vector<engine::NodeHandle> _listCoins;
  std::vector<engine::Sequence> _sequences;
};

class RewardAnimation : public CoinFlight {
 public:
  static constexpr const char* kParentName = "EffCoinParent";
  static constexpr const char* kTemplatePath = "Assets/AssetBundle/Eff/EFF/CoinPrefab.prefab";
  RewardAnimation() : CoinFlight(kParentName, kTemplatePath) {}

  void PlayCoinAnim(engine::Vec3 startPos, engine::Vec3 targetWorldPos, int32_t num, float radius,
                    std::function<void(int32_t)> onStepComplete, int32_t animType) {
    Play(startPos, targetWorldPos, num, radius, std::move(onStepComplete), animType);
  }
};

class PaypalAnimation : public CoinFlight {
 public:
  static constexpr const char* kParentName = "EffPaypalParent";
  static constexpr const char* kTemplatePath = "Assets/AssetBundle/Eff/EFF/PaypalPrefab.prefab";
  PaypalAnimation() : CoinFlight(kParentName, kTemplatePath) {}

  void PlayPaypalAnim(engine::Vec3 startPos, engine::Vec3 targetWorldPos, int32_t num, float radius,
                      std::function<void(int32_t)> onStepComplete, int32_t animType) {
    Play(startPos, targetWorldPos, num, radius, std::move(onStepComplete), animType);
  }
};

}  // namespace tessary
