#pragma once
// The start-up scene (build index 0): the object "Project" with ProjectInstaller and
// ProjectManager, and the launch logo: the canvas "LogoCanvas" holding the full-screen image
// "LogoBackGround" with its opacity group. Its context also offers the scene loader
// (engine::SceneManager), which ProjectManager takes.
#include <functional>
#include <optional>

#include "engine/core/math.h"
#include "engine/di/container.h"
#include "engine/scene/scene_definition.h"
#include "engine/scene/sprite.h"
#include "framework/log_util.h"

namespace tessary {

struct StartupSceneSettings {
  std::optional<engine::Sprite> logoSprite;                    // none: a plain fill of logoColor
  engine::Color logoColor = engine::Color::FromHex(0x4FA38A);  // the first theme's background
  int logoSortingOrder = 32767;                                // over every other screen image
  LogLevel level = LogLevel::VERBOSE | LogLevel::INFO | LogLevel::WARN | LogLevel::ERROR;
  // Instances the app owns (input, ...), bound ahead of the installer's bindings.
  std::function<void(engine::Container&)> bindRunServices;
};

inline constexpr int kStartupSceneIndex = 0;

engine::SceneDefinition StartupScene(StartupSceneSettings settings = {});

}  // namespace tessary
