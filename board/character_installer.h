#pragma once
// The game scene's installer of the tiles: the tile pool (26), the shadow pool (16), then
// CharacterController with its interfaces.
#include "engine/di/installer.h"

namespace tessary {

class CharacterInstaller : public engine::Installer {
 public:
  void InstallBindings(engine::Container& container) override;
};

}  // namespace tessary
