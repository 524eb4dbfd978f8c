#include "app/application.h"

#include <string>

#include "app/bundle_byte_loader.h"
#include "engine/audio/audio_system.h"
#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/di/container.h"
#include "engine/gui/groot.h"
#include "engine/gui/gui_context.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/net/http_client.h"
#include "engine/platform/platform_services.h"
#include "engine/render/render_system.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_context.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template_registry.h"
#include "engine/scene/world.h"
#include "framework/asset_bundle_system.h"
#include "framework/remote_settings.h"
#include "framework/run_clock.h"
#include "framework/persist_system.h"
#include "framework/startup_scene.h"
#include "services/ad_run_state.h"
#include "services/orvex/orvex.h"
#include "services/orvex/orvex_platform_bridge.h"
#include "services/qo_sdk_object.h"

namespace tessary {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kContext = "App";
// The longest step a real-time frame takes, so a stall does not jump the game ahead.

}  // namespace

Application::Application(AppOptions options) : _options(std::move(options)) {}

Application::~Application() { Shutdown(); }

engine::SceneContext* Application::StartupContext() const {
  return _scenes ? _scenes->StartupContext() : nullptr;
}

bool Application::StartupFailed() const {
  engine::SceneContext* startup = StartupContext();
  auto* persist = startup ? startup->GetContainer().TryResolve<PersistSystem>() : nullptr;
  return persist && !persist->LoadFailure().empty();
}

bool Application::QuitRequested() const { return _input && _input->QuitRequested(); }

int Application::Start() {
  // The data folder and its lock first: a second game on the folder changes nothing.
  const fs::path data = _options.dataDir.empty() ? engine::DefaultPersistentDataPath() : _options.dataDir;
  bool badFolder = false;
  _lock = OpenDataFolder(data, kContext, badFolder);
  if (!_lock) return badFolder ? kExitBadArguments : kExitFailure;

  // Clocks and randomness next: everything made from here on reads them.
  const uint64_t seed = StartRunClocks(_options.nowMillis, _options.seed);
  if (!_options.seed) engine::Log("random seed " + std::to_string(seed), kContext);

  engine::SetStreamingAssetsPath(_options.streamingAssets.empty() ? engine::DefaultStreamingAssetsPath()
                                                                  : _options.streamingAssets);
  engine::SetPersistentDataPath(data);
  // Without a services file every remote feature is off and the game plays offline.
  const bool namedServices = !_options.servicesFile.empty();
  _remote = std::make_unique<RemoteSettings>(LoadRemoteSettings(
      namedServices ? _options.servicesFile : data / kRemoteSettingsFileName, namedServices));
  _http = std::make_unique<engine::HttpClient>();

  std::optional<engine::ScriptedInput> script;
  if (!_options.inputFile.empty()) {
    script = engine::ScriptedInput::Load(_options.inputFile);
    if (!script) {
      engine::LogError("the input file " + _options.inputFile.string() + " cannot be read", kContext);
      return kExitBadArguments;
    }
  }

  // Textures and sounds come from the bundles once the start-up context has them.
  engine::ByteLoader loader = [this](const std::string& path) -> std::optional<std::string> {
    engine::SceneContext* startup = StartupContext();
    auto* bundles = startup ? startup->GetContainer().TryResolve<AssetBundleSystem>() : nullptr;
    if (!bundles || !bundles->IsReady()) return std::nullopt;
    return ReadBundledBytes(*bundles, path);
  };

  engine::RenderConfig renderConfig;
  renderConfig.headless = _options.headless;
  // The window opens at the frame's size; it may be resized after.
  renderConfig.frameWidth = _options.frameWidth;
  renderConfig.frameHeight = _options.frameHeight;
  _render = std::make_unique<engine::RenderSystem>(renderConfig, loader);
  if (!_render->IsOpen()) {
    engine::LogError(_options.headless ? "the frame cannot be made"
                                       : "the window cannot be opened (no display? try --headless)",
                     kContext);
    return kExitFailure;
  }
  engine::AudioConfig audioConfig;
  audioConfig.useDevice = !_options.headless;
  _audio = std::make_unique<engine::AudioSystem>(audioConfig, loader);
  // SDL's event queue also carries the quit that a SIGINT or SIGTERM asks for.
  _input = std::make_unique<engine::Input>(true);
  engine::RenderSystem* render = _render.get();
  _input->SetPointerMapping({[render](engine::Vec2 p) { return render->WindowToDesign(p); },
                             [render](engine::Vec2 p) { return render->DesignToScreen(p); }});
  if (script) _input->SetScript(std::move(*script));

  _gui = std::make_unique<engine::GuiContext>();
  _gui->Root().Attach(*_render, *_input);
  _gui->SetDefaultFont("Lato");
  _platform = std::make_unique<engine::PlatformServices>(
      _options.platform ? _options.platform(_gui->Root(), *_input)
                        : engine::MakeDesktopPlatform(_gui->Root(), *_input, data, _options.headless));

  _world = std::make_unique<engine::World>();
  _render->Attach(*_world);
  _world->SetAudioBackend(&_audio->Backend());
  _registry = std::make_unique<engine::ComponentRegistry>();
  RegisterGameComponents(*_registry);
  _scenes = std::make_unique<engine::SceneManager>(*_world, *_registry);
  StartupSceneSettings startupSettings;
  engine::Input* input = _input.get();
  startupSettings.bindRunServices = [input, remote = _remote.get(), http = _http.get(),
                                     platform = _platform.get()](engine::Container& container) {
    container.BindInstance(*input);
    container.BindInstance(*remote);
    container.BindInstance(*http);
    platform->Bind(container);
    // The ad gate's interstitial kind and cool-down last the whole run.
    container.Bind<AdRunState>();
    // The analytics SDK, over the platform stand-ins, lives for the whole run.
    BindOrvexPlatform(container);
    BindOrvexServices(container);
  };
  engine::SceneDefinition startupScene = StartupScene(startupSettings);
  // The cash-reward module's object is made with the start-up scene and outlives it.
  startupScene.createRoots = [roots = std::move(startupScene.createRoots)](engine::SceneContext& context) {
    if (roots) roots(context);
    CreateQoSdkObject(context);
  };
  _scenes->Register(kStartupSceneIndex, std::move(startupScene));
  _scenes->Register(kGameSceneIndex, GameScene(_options.gameScene));

  engine::SceneContext* startup = _scenes->LoadScene(kStartupSceneIndex);
  auto* bundles = startup ? startup->GetContainer().TryResolve<AssetBundleSystem>() : nullptr;
  if (!bundles || !bundles->IsReady()) {
    // The bundle system has logged "bundle manifest not exist." or "assets manifest not exist.".
    engine::LogError("the game cannot start without its asset bundles (" +
                         (bundles ? bundles->InitializeError() : std::string("no asset-bundle system")) + ")",
                     kContext);
    return kExitFailure;
  }
  AddByteDecoders(*bundles);
  _clock.Begin();
  return kExitOk;
}

void Application::RunFrame() {
  _clock.Advance();

  _input->Update(engine::Time().FrameCount());
  _audio->SetPaused(_input->IsPaused());
  _http->Poll();
  _platform->Poll(engine::Time().UnscaledDeltaTime());

  _scenes->Tick();
  RunClock::StepRoutinesAndTweens();

  _world->UpdateBehaviours();
  _world->StepComponents({engine::Time().DeltaTime(), engine::Time().UnscaledDeltaTime()});
  _audio->Update();

  _render->RenderFrame(*_world);
  engine::Routines().StepEndOfFrame();
  _world->FlushDestroys();
  _scenes->ProcessPending();
  ++_framesRun;
}

int Application::Run() {
  int status = Start();
  if (status == kExitOk) {
    while (!QuitRequested() && (!_options.frames || _framesRun < *_options.frames)) {
      RunFrame();
      if (StartupFailed()) {
        status = kExitFailure;
        break;
      }
      _clock.WaitForNextFrame();
    }
    if (status == kExitOk && !_options.screenshotFile.empty() && !_render->SaveScreenshot(_options.screenshotFile)) {
      engine::LogError("the screenshot " + _options.screenshotFile.string() + " could not be written",
                       kContext);
      status = kExitFailure;
    }
  }
  Shutdown();
  return status;
}

void Application::Shutdown() {
  // Scenes first, newest first: their containers dispose while every service still exists.
  _scenes.reset();
  _platform.reset();  // its cards live in the UI root
  StopRunClocks();
  _world.reset();
  _registry.reset();
  _gui.reset();
  _http.reset();
  _remote.reset();
  _input.reset();
  _audio.reset();
  _render.reset();
  _lock.reset();
}

}  // namespace tessary
