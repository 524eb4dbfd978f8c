#pragma once
// One run of the demo: a window (or a headless frame), the module's object with its own
// preferences in the data folder, the platform stand-ins, the demo scene and the reference
// front end, stepped frame by frame.
//
// [SECTION] Rules
//  - The server address and secret come from the options; without both the module stays
//    closed (one log line) and the demo still runs.
//  - The secret is held in memory only: never logged, shown or written.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "framework/run_clock.h"
#include "framework/secret.h"

namespace engine {
class Container;
class GComponent;
class GuiContext;
class HttpClient;
class Input;
class RenderSystem;
class World;
struct PlatformServices;
namespace store {
class Preferences;
}
}  // namespace engine

namespace tessary {

class QoDemo;
class QoSdk;
class QoUIImpl;

inline constexpr int kDemoExitOk = 0;
inline constexpr int kDemoExitFailure = 1;
inline constexpr int kDemoExitBadArguments = 2;

struct QoDemoOptions {
  bool headless = false;
  std::optional<int64_t> frames;
  std::optional<uint64_t> seed;
  std::optional<int64_t> nowMillis;
  std::filesystem::path inputFile;
  std::filesystem::path screenshotFile;
  int frameWidth = 540;
  int frameHeight = 960;
  std::filesystem::path dataDir;      // empty: the default data folder's "qo_demo"
  std::filesystem::path packageRoot;  // the front end's packages; empty: beside the executable
  std::string serverUrl;              // empty: the module stays closed
  Secret secret;
  bool debug = true;  // the module's "qo:" lines
};

class QoDemoApp {
 public:
  explicit QoDemoApp(QoDemoOptions options);
  ~QoDemoApp();

  // Everything up to the first frame; an exit status (kDemoExitOk to go on).
  int Start();
  void RunFrame();
  // Start, the frames, the screenshot; the exit status.
  int Run();
  void Shutdown();

  engine::RenderSystem& Render() { return *_render; }
  engine::GuiContext& Gui() { return *_gui; }
  QoUIImpl& Ui() { return *_ui; }
  QoDemo& Demo() { return *_demo; }
  engine::PlatformServices& Platform() { return *_platform; }
  engine::GComponent* Scene() const { return _scene.get(); }
  int64_t FramesRun() const { return _framesRun; }

 private:
  QoDemoOptions _options;
  std::unique_ptr<InstanceLock> _lock;
  std::unique_ptr<engine::RenderSystem> _render;
  std::unique_ptr<engine::Input> _input;
  std::unique_ptr<engine::GuiContext> _gui;
  std::unique_ptr<engine::PlatformServices> _platform;
  std::unique_ptr<engine::HttpClient> _http;
  std::unique_ptr<engine::store::Preferences> _prefs;
  std::unique_ptr<engine::Container> _container;
  std::unique_ptr<engine::World> _world;
  std::shared_ptr<engine::GComponent> _scene;
  std::unique_ptr<QoUIImpl> _ui;
  std::unique_ptr<QoDemo> _demo;
  int64_t _framesRun = 0;
  RunClock _clock{_options.headless};
};

}  // namespace tessary
