#pragma once
// One run of the game: the clocks, the folders, drawing, sound, input, the world and its
// scenes, and the frame loop. The start-up scene is loaded at Start; it loads the game scene.
//
// A frame, in this order (RunFrame):
//   1. the frame clock advances: real time in the window, 1/60 s headless; a fixed wall
//      clock advances by the same step
//   2. window events and scripted input, then the HTTP client's poll (replies call back) and
//      the platform stand-ins' poll (ad, store, attribution and notification events)
//   3. the containers' tickables, in binding order: the start-up context, then the game scene's
//   4. routines and tasks that are due
//   5. tweens
//   6. behaviours' updates, then particles, animations, physics and audio sources
//   7. draw and present
//   8. end-of-frame routines
//   9. destroys asked for during the frame
//  10. scene loads and unloads asked for during the frame
#include <cstdint>
#include <memory>

#include "app/app_options.h"
#include "framework/run_clock.h"

namespace engine {
class AudioSystem;
class ComponentRegistry;
class GuiContext;
class HttpClient;
struct PlatformServices;
class Input;
class RenderSystem;
class SceneContext;
class SceneManager;
class World;
}  // namespace engine

namespace tessary {

struct RemoteSettings;

class Application {
 public:
  explicit Application(AppOptions options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Sets the clocks, the seed and the folders, opens drawing, sound and input, and loads the
  // start-up scene. kExitOk, or the exit status after a failure that was logged.
  int Start();
  void RunFrame();
  // Start, frames until --frames are done or a quit is asked for, the screenshot, Shutdown.
  int Run();
  // Unloads every scene (their containers dispose), then ends routines and tweens and closes
  // the world, input, sound and drawing. Safe to call twice.
  void Shutdown();

  bool QuitRequested() const;
  // The save database was refused: the run stops with kExitFailure.
  bool StartupFailed() const;
  int64_t FramesRun() const { return _framesRun; }
  const AppOptions& Options() const { return _options; }

  // Valid between Start and Shutdown.
  engine::World& GetWorld() const { return *_world; }
  engine::SceneManager& Scenes() const { return *_scenes; }
  engine::SceneContext* StartupContext() const;
  engine::RenderSystem& Render() const { return *_render; }
  engine::Input& GetInput() const { return *_input; }

 private:
  AppOptions _options;
  std::unique_ptr<InstanceLock> _lock;  // the data folder, held from Start to Shutdown
  std::unique_ptr<engine::RenderSystem> _render;
  std::unique_ptr<engine::AudioSystem> _audio;
  std::unique_ptr<engine::Input> _input;
  std::unique_ptr<engine::GuiContext> _gui;   // the UI toolkit, drawn after the cameras
  std::unique_ptr<RemoteSettings> _remote;    // from services.json or --services; bound at start-up
  std::unique_ptr<engine::HttpClient> _http;  // polled once per frame; bound at start-up
  std::unique_ptr<engine::PlatformServices> _platform;  // ads, store, ...: polled and bound the same way
  std::unique_ptr<engine::World> _world;
  std::unique_ptr<engine::ComponentRegistry> _registry;
  std::unique_ptr<engine::SceneManager> _scenes;
  int64_t _framesRun = 0;
  RunClock _clock{_options.headless};
};

}  // namespace tessary
