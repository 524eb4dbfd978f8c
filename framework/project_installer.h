#pragma once
// The start-up scene's installer, a component on the same object as ProjectManager. It
// sets the framework's log filter and fills the start-up context, in this order:
// ProjectManager, PersistSystem, the logo canvas (id "LogoCanvas"), the logo image, then
// AssetBundleSystemInstaller, UIInstaller and I18NInstaller. They initialise in that order.
#include <string_view>

#include "engine/di/installer.h"
#include "engine/scene/component.h"
#include "framework/log_util.h"

namespace engine {
class Node;
class ScreenImage;
}  // namespace engine

namespace tessary {

class ProjectInstaller : public engine::Component, public engine::Installer {
 public:
  static constexpr std::string_view kLogoCanvasId = "LogoCanvas";

  // Set by the scene: the launch logo's canvas node and its full-screen image (which
  // carries the opacity group the fade drives), and the framework's log filter.
  engine::Node* LogoCanvas = nullptr;
  engine::ScreenImage* LogoBackGround = nullptr;
  LogLevel Level = LogLevel::VERBOSE | LogLevel::INFO | LogLevel::WARN | LogLevel::ERROR;

  void InstallBindings(engine::Container& container) override;
};

}  // namespace tessary
