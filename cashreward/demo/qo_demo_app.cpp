/*
 * Builds the demo's whole runtime, steps it frame by frame and takes it down again. Start fills
 * the members in the order they depend on each other and reports problems as an exit status,
 * leaving what it had already built for Shutdown to release. RunFrame uses those members
 * unchecked, so it needs a Start that returned kDemoExitOk. Run joins the three, and since the
 * destructor calls Shutdown as well, that method has to cope with members that are already empty.
 */
#include "cashreward/demo/qo_demo_app.h"


#include "cashreward/demo/qo_demo.h"
#include "cashreward/frontend/qo_front_package.h"
#include "cashreward/frontend/qo_ui_impl.h"
#include "cashreward/qo_base.h"
#include "cashreward/qo_sdk.h"
#include "cashreward/qo_settings.h"
#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/di/container.h"
#include "engine/gui/gcomponent.h"
#include "engine/gui/groot.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/ui_package.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/net/http_client.h"
#include "engine/platform/platform_services.h"
#include "engine/render/render_system.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/store/preferences.h"
#include "framework/remote_settings.h"

namespace tessary {

namespace {

namespace fs = std::filesystem;
constexpr std::string_view kContext = "QoDemo";
constexpr std::string_view kDemoPackage = "PkgQoDemo";

}  // namespace

QoDemoApp::QoDemoApp(QoDemoOptions options) : _options(std::move(options)) {}

QoDemoApp::~QoDemoApp() { Shutdown(); }

int QoDemoApp::Start() {
  const fs::path data =
      _options.dataDir.empty() ? engine::DefaultPersistentDataPath() / "qo_demo" : _options.dataDir;
  bool badFolder = false;
  // The data folder is locked before anything in it is opened. With no lock the start ends here,
  // and badFolder picks between the bad-arguments status and the plain failure.
  _lock = OpenDataFolder(data, kContext, badFolder);
  if (!_lock) return badFolder ? kDemoExitBadArguments : kDemoExitFailure;
  engine::SetPersistentDataPath(data);
  StartRunClocks(_options.nowMillis, _options.seed);

  // The script is loaded before the window is made, so an unreadable file ends the run without
  // opening one. It waits in this local until _input exists to receive it.
  std::optional<engine::ScriptedInput> script;
  if (!_options.inputFile.empty()) {
    script = engine::ScriptedInput::Load(_options.inputFile);
    if (!script) {
      engine::LogError("the input file " + _options.inputFile.string() + " cannot be read", kContext);
      return kDemoExitBadArguments;
    }
  }
  engine::RenderConfig renderConfig;
  renderConfig.headless = _options.headless;
  renderConfig.frameWidth = _options.frameWidth;
  renderConfig.frameHeight = _options.frameHeight;
  renderConfig.title = "Cash reward demo";
  _render = std::make_unique<engine::RenderSystem>(
      renderConfig, [](const std::string&) { return std::optional<std::string>(); });
  if (!_render->IsOpen()) {
    engine::LogError(_options.headless ? "the frame cannot be made"
                                       : "the window cannot be opened (no display? try --headless)",
                     kContext);
    return kDemoExitFailure;
  }
  _input = std::make_unique<engine::Input>(true);
  // Both mapping callbacks keep this raw pointer, so the renderer has to outlive _input. Shutdown
  // resets _input first for that reason.
  engine::RenderSystem* render = _render.get();
  _input->SetPointerMapping({[render](engine::Vec2 p) { return render->WindowToDesign(p); },
                             [render](engine::Vec2 p) { return render->DesignToScreen(p); }});
  if (script) _input->SetScript(std::move(*script));

  _gui = std::make_unique<engine::GuiContext>();
  _gui->Root().Attach(*_render, *_input);
  _gui->SetDefaultFont("Lato");
  const fs::path packages = _options.packageRoot.empty() ? DefaultQoPackageRoot() : _options.packageRoot;
  // Both packages are required: the scene is created from the demo's own package, and one missing
  // package is enough to end the start.
  if (!AddFolderPackage(packages, kQoFrontPackage) || !AddFolderPackage(packages, kDemoPackage)) {
    engine::LogError("the demo's UI packages are missing under " + packages.string(), kContext);
    return kDemoExitFailure;
  }
  _platform = std::make_unique<engine::PlatformServices>(
      engine::MakeDesktopPlatform(_gui->Root(), *_input, data, _options.headless));

  // The module's settings: open only with a usable address and a secret.
  CashRewardSettings remote;
  // This flag is only a request. FromRemote has the final say and puts its reason in why, and a
  // closed result is a warning rather than an exit, so the scene still comes up.
  remote.enabled = !_options.serverUrl.empty();
  remote.serverUrl = _options.serverUrl;
  remote.secret = _options.secret;
  std::string why;
  QoSettings settings = QoSettings::FromRemote(remote, &why);
  if (!settings.enabled) engine::LogWarning("cash rewards are off: " + why, kContext);
  // Set after the conversion, because FromRemote returns a whole new settings object that would
  // replace an earlier value.
  settings.debug = _options.debug;

  _http = std::make_unique<engine::HttpClient>();
  _prefs = std::make_unique<engine::store::Preferences>(data / "qo_demo_prefs.db");
  _container = std::make_unique<engine::Container>();
  // The bindings are made before the container starts and before Inject below is handed this
  // container.
  _container->BindInstance(*_http);
  _container->BindInstance(*_prefs);
  _container->BindInstance(settings);
  _container->Start();
  _world = std::make_unique<engine::World>();
  _render->Attach(*_world);
  {
    // The block keeps the batch open while the component is added, given its debug flag and
    // injected. It closes before the scene and the UI are built.
    engine::World::AwakeBatch batch(*_world);
    auto* node = _world->CreateNode("QoSdk");
    auto* sdk = node->AddComponent<QoSdk>();
    sdk->debug = _options.debug;
    sdk->Inject(*_container);
  }

  // The cast gives null both when no object was created and when the object is not a GComponent,
  // so one check covers the two cases.
  _scene = std::dynamic_pointer_cast<engine::GComponent>(
      engine::UIPackage::CreateObject(kDemoPackage, "DemoScene"));
  if (!_scene) return kDemoExitFailure;
  _gui->Root().AddChild(_scene);
  // The UI side comes before the demo because QoDemo keeps references to it and to the scene.
  _ui = std::make_unique<QoUIImpl>(_gui->Root(), CenterCanvasType::MulitTarget);
  QoDemoPlatform platform{_platform->ads.get(), _platform->attribution.get(), _platform->device.get()};
  _demo = std::make_unique<QoDemo>(*_scene, *_ui, platform);
  _demo->Start();
  _clock.Begin();
  return kDemoExitOk;
}

// The clock advances first so that everything after it reads this frame's count and delta. The
// platform gets unscaled time, while the demo and the UI get scaled time. Routines and behaviours
// run before the picture is drawn, end-of-frame routines after it, and destroyed nodes are flushed
// last.
void QoDemoApp::RunFrame() {
  _clock.Advance();
  _input->Update(engine::Time().FrameCount());
  _http->Poll();
  _platform->Poll(engine::Time().UnscaledDeltaTime());
  RunClock::StepRoutinesAndTweens();
  _world->UpdateBehaviours();
  _demo->Update(engine::Time().DeltaTime());
  _ui->Update(engine::Time().DeltaTime());
  _render->RenderFrame(*_world);
  engine::Routines().StepEndOfFrame();
  _world->FlushDestroys();
  ++_framesRun;
}

int QoDemoApp::Run() {
  int status = Start();
  if (status == kDemoExitOk) {
    // Without a frame limit only a quit request ends the loop. With a limit of 240 the last frame
    // runs while _framesRun is 239, and a limit of 0 runs no frame at all.
    while (!_input->QuitRequested() && (!_options.frames || _framesRun < *_options.frames)) {
      RunFrame();
      _clock.WaitForNextFrame();
    }
    // The picture has to be saved before Shutdown destroys the renderer. A failed write turns an
    // otherwise good run into a failure status.
    if (!_options.screenshotFile.empty() && !_render->SaveScreenshot(_options.screenshotFile)) {
      engine::LogError("the screenshot " + _options.screenshotFile.string() + " could not be written",
                       kContext);
      status = kDemoExitFailure;
    }
  }
  Shutdown();
  return status;
}

// Users go before what they use: the demo before the UI and scene it refers to, the container
// before the preferences and HTTP client bound in it. The lock goes last, so the data folder stays
// held until the preferences are closed. The null checks let this run after a Start that stopped
// early.
void QoDemoApp::Shutdown() {
  _demo.reset();
  _ui.reset();
  if (_scene) _scene->Dispose();
  _scene.reset();
  _world.reset();
  if (_container) _container->Dispose();
  _container.reset();
  _platform.reset();
  StopRunClocks();
  _gui.reset();
  _prefs.reset();
  _http.reset();
  _input.reset();
  _render.reset();
  _lock.reset();
}

}  // namespace tessary
