#pragma once
// The game scene's installer of the flying letters: the letter pool (26, made from the
// "FlutterNode" template under "[FlutterNode]"), then FlutterController.
#include "engine/di/installer.h"

namespace tessary {

class FlutterInstaller : public engine::Installer {
 public:
  void InstallBindings(engine::Container& container) override;
};

}  // namespace tessary
