#pragma once
// The game scene's installer of the effects: the hint trail template and its pool (EffectPool,
// 7 trails from the start). The board rules take the pool and hand it to the answer list.
#include <memory>

#include "engine/di/installer.h"

namespace engine {
class Template;
}  // namespace engine

namespace tessary {

// The loaded trail template; empty (logged) when the asset cannot be loaded.
struct EffWordTrailTemplate {
  std::shared_ptr<const engine::Template> value;
};

class EffectInstaller : public engine::Installer {
 public:
  static constexpr const char* kWordTrailPath = "Assets/AssetBundle/Eff/EFF/EFF_WordTrail.prefab";
  static constexpr int kWordTrailPoolSize = 7;

  void InstallBindings(engine::Container& container) override;
};

}  // namespace tessary
