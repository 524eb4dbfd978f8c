// The level chooser over the shipped packages with the ladder of 2,000 levels (200 chapters,
// the current one open): one scroll step of its chapter list (cells recycled and rendered as
// they come into view), and the same step with the UI drawn at 1080 x 1920.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/chapter_entity.h"
#include "data/entity_defaults.h"
#include "data/entity_installer.h"
#include "data/global_entity.h"
#include "data/profile_services.h"
#include "data/signal_installer.h"
#include "data/signals.h"
#include "data/theme_config.h"
#include "engine/bundle/bundle_archive.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/gui/glist.h"
#include "engine/gui/groot.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/scroll_pane.h"
#include "engine/render/render_system.h"
#include "engine/store/database.h"
#include "framework/asset_bundle_system.h"
#include "framework/lan_system.h"
#include "framework/ui_system.h"
#include "screens/level/ui_level.h"
#include "screens/screen_classes.h"
#include "ui/game_ui_installer.h"

namespace {

// The build's StreamingAssets: benchmarks live in <build>/bench/.
std::filesystem::path StreamingAssets() {
  // With the error code a failed read gives an empty path instead of an exception. The two parent
  // steps lead from the executable to bench/ and on to the build folder.
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return exe.parent_path().parent_path() / "StreamingAssets";
}

// This stub and the two after it fill interfaces that are bound below, so the screens can be built
// without the services or a running game behind them.
struct NoTrace : tessary::ICoinTrace {
  void TraceAddCoin(const std::string&, int64_t, int64_t) override {}
  void TraceUseCoin(const std::string&, int64_t, int64_t) override {}
};
struct NoInfo : tessary::IPlayInfo {
  void AddCoin(int64_t) override {}
  void UseCoin(int64_t) override {}
  void GameCoinEventLog(int32_t, const std::string&) override {}
  void GameEndLog(bool) override {}
};
// Answers that no level is being played, which is the state in which the chooser is opened here.
struct NotPlaying : tessary::IGameRunState {
  bool IsGameStart() const override { return false; }
};

// The chooser opened at level 1000 of 2000 through the router, as the game opens it.
class Chooser {
 public:
  // Sets up three nested containers, start-up, data and scene, in which a child can resolve what
  // its parent binds. The profile is stored before any of them starts, so what reads it sees level
  // 1000 from the beginning.
  Chooser() {
    engine::SetLogSink([](const engine::LogRecord&) {});
    auto profiles = save->GetCollection<tessary::GlobalEntity>();
    tessary::GlobalEntity profile = tessary::CreateGlobalEntity(profiles);
    profile.CurrentLevel = profile.UnlockMaxLevel = 1000;
    profiles.Upsert(profile);
    // The stage gets its size before the window opens, so the list is laid out for 1080 x 1920
    // from the start.
    gui.Root().SetStageSize({1080, 1920});
    assets = std::make_unique<tessary::AssetBundleSystem>(StreamingAssets());
    startup.BindInstance(*assets);
    startup.Bind<tessary::UISystem>().AsSingle();
    startup.Bind<tessary::LanSystem>().AsSingle();
    // Each parent starts before its child, so the services a child resolves are already running.
    startup.Start();
    data = startup.CreateChild();
    data->Install<tessary::SignalInstaller>();
    data->BindInstance(databases);
    data->Install<tessary::EntityInstaller>();
    data->BindInstance<tessary::ICoinTrace>(trace);
    data->BindInstance<tessary::IPlayInfo>(info);
    data->BindInstance<tessary::IGameRunState>(game);
    data->BindInstance(themes);
    scene = data->CreateChild();
    scene->BindInstance(chapters);
    scene->Install<tessary::GameUIInstaller>(&tessary::AddScreenClasses);
    data->Start();
    scene->Start();
    // The window is looked up straight after the signal, with no frame in between. If it is not
    // there, the list stays null and the benchmarks report an error.
    scene->Resolve<engine::SignalBus>()->Fire(tessary::UISignal("Level", tessary::EState::EShow));
    auto* level = dynamic_cast<tessary::UILevel*>(gui.Root().GetChild("Level"));
    list = level ? level->ChapterList() : nullptr;
  }
  ~Chooser() {
    // Children are disposed before their parents, the reverse of the start order, because they use
    // services bound higher up.
    scene->Dispose();
    data->Dispose();
    startup.Dispose();
    engine::SetLogSink(nullptr);
  }

  // One step of a steady drag: 40 units a frame down the ladder and back.
  void ScrollStep() {
    engine::ScrollPane& pane = *list->GetScrollPane();
    // Turns round when the new position reaches either end; this step still goes to that position
    // and the next one heads back. Going up from 30 gives -10, which flips the direction to down.
    float next = pane.PosY() + _direction * 40;
    if (next <= 0 || next >= pane.MaxPos().y) _direction = -_direction;
    pane.SetPosY(next);
  }

  // Opens the bundles on the first call and keeps them open, so later reads only search the list.
  // Files that do not open as a bundle are passed over, the first bundle containing the path wins,
  // and an unknown path gives nullopt.
  std::optional<std::string> ReadAsset(const std::string& path) {
    if (_bundles.empty()) {
      std::error_code ec;
      for (const auto& entry : std::filesystem::recursive_directory_iterator(StreamingAssets() / "AssetBundles" / "Linux", ec))
        if (entry.is_regular_file())
          if (auto bundle = engine::BundleArchive::Open(entry.path())) _bundles.push_back(std::move(bundle));
    }
    for (const auto& bundle : _bundles)
      if (bundle->Contains(path)) return bundle->Read(path);
    return std::nullopt;
  }

  engine::GuiContext gui;
  std::unique_ptr<engine::store::Database> save = engine::store::Database::OpenInMemory();
  std::unique_ptr<engine::store::Database> words = engine::store::Database::OpenInMemory();
  // Holds plain pointers to the two databases, so they have to be declared above it.
  tessary::DocumentDatabases databases{save.get(), words.get()};
  // Ten levels to a chapter over 2000 levels gives the 200 chapters that the benchmarks check for.
  tessary::ChapterEntity chapters{10, 2000};
  NoTrace trace;
  NoInfo info;
  NotPlaying game;
  tessary::ThemeConfig themes;
  std::unique_ptr<tessary::AssetBundleSystem> assets;
  engine::Container startup;
  // Declared after the objects bound by reference, so the containers are destroyed first. The
  // scene comes after its parent for the same reason.
  std::unique_ptr<engine::Container> data, scene;
  // Belongs to the window in the GUI tree and is not deleted here; null if the window did not
  // open.
  engine::GList* list = nullptr;

 private:
  float _direction = 1;
  std::vector<std::shared_ptr<engine::BundleArchive>> _bundles;
};

void BM_ChooserScroll(benchmark::State& state) {
  Chooser chooser;
  // Checked before the loop, because a step goes straight through the list pointer, and a shorter
  // list would give a time that cannot be compared.
  if (!chooser.list || chooser.list->NumItems() != 200) {
    state.SkipWithError("the chooser did not open with 200 chapters");
    return;
  }
  for (auto _ : state) chooser.ScrollStep();
}
BENCHMARK(BM_ChooserScroll);

void BM_ChooserScrollFrame(benchmark::State& state) {
  Chooser chooser;
  if (!chooser.list || chooser.list->NumItems() != 200) {
    state.SkipWithError("the chooser did not open with 200 chapters");
    return;
  }
  engine::RenderConfig config;
  config.headless = true;
  config.frameWidth = 1080;
  config.frameHeight = 1920;
  // The reader refers to the chooser, which is declared earlier and therefore outlives the render
  // system.
  engine::RenderSystem render(config, [&](const std::string& path) { return chooser.ReadAsset(path); });
  // Needs the render system to exist, and gives the GUI a pointer into it.
  chooser.gui.SetTextureCache(&render.Textures());
  for (auto _ : state) {
    chooser.ScrollStep();
    render.BeginFrame();
    // Drawn between BeginFrame and EndFrame, after the scroll step, so cells that have just come
    // into view are part of the frame.
    chooser.gui.Root().DrawTree(render.GetCanvas());
    render.EndFrame();
  }
  // The render system is destroyed before the chooser, so the GUI must let go of the texture cache
  // first or it would hold a dangling pointer during its own teardown.
  chooser.gui.SetTextureCache(nullptr);
}
BENCHMARK(BM_ChooserScrollFrame)->Unit(benchmark::kMillisecond);

}  // namespace
