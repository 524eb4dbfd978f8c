// The in-level screen over the game's built UI packages at 1080 x 1920: opening it (made from
// its package item, injected, created and shown with a level of five answer rows), and one
// drawn frame of it with the full list.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/signal_installer.h"
#include "data/ui_game_data.h"
#include "engine/di/container.h"
#include "engine/gui/groot.h"
#include "engine/gui/ui_object_factory.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "framework/ui_system.h"
#include "screens/game/ui_game.h"
#include "ui/ingame/create_widget.h"
#include "ui/ingame/ingame_widgets.h"
#include "ui/views/all_package_binders.h"
#include "ui/views/built_ui_packages.h"

namespace testing_support {
// The build folder: the benchmarks run from <build>/bench.
std::filesystem::path BuildDir() {
  std::error_code ec;
  // Gives <build> for a program in <build>/bench, or an empty path if the link cannot be read. The
  // function stands outside the unnamed namespace, so other source files can link to it.
  return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
}
}  // namespace testing_support

namespace {

using namespace tessary;

// Five rows: the answer list's longest layout.
std::shared_ptr<UIGameData> FiveRows() {
  auto data = std::make_shared<UIGameData>();
  data->NetTheme = "Kitchen Tools";
  data->Words = {"pan", "pot", "cup", "jug", "fork", "bowl", "ladle", "knife", "spoon", "grater", "kettle", "sieve"};
  // GainWords gets one default entry for each of the twelve words, so the two lists can be indexed
  // together.
  data->GainWords.resize(data->Words.size());
  data->EGameMode = GameType::Common;
  return data;
}

// Members are destroyed in reverse order, so packages must stay declared before render: the
// renderer's loader captures this and reads its assets through packages. For the same reason a
// BenchScreen must not be copied or moved.
struct BenchScreen {
  views_test::BuiltUiPackages packages;
  engine::Container container;
  std::unique_ptr<engine::RenderSystem> render;
  engine::Input input{false};
  engine::World world;

  BenchScreen() {
    views_test::BindAllPackages();
    RegisterInGameWidgets();
    // Ties the game screen's package item to the UIGame class. This has to be done before Open,
    // which asks CreateWidget for that type.
    engine::UIObjectFactory::SetPackageItemExtension<UIGame>(std::string(PkgGame::UI_Game::URL));
    engine::RenderConfig config;
    config.headless = true;
    config.frameWidth = 1080;
    config.frameHeight = 1920;
    render = std::make_unique<engine::RenderSystem>(
        config, [this](const std::string& path) { return packages.ReadAsset(path); });
    render->Attach(world);
    engine::GRoot& root = packages.Gui().Root();
    root.Attach(*render, input);
    root.SetStageSize({1080, 1920});
    // The design size equals the stage size, so the content scale is 1 and the layout is drawn
    // pixel for pixel.
    root.SetContentScaleFactor(1080, 1920);
    container.Install<SignalInstaller>();
    container.Start();
  }
  ~BenchScreen() {
    // An end index of -1 means up to the last child, and true disposes what is removed. Screens go
    // first, while the container they were injected from still works; then the tweens that may
    // still point at them are dropped.
    packages.Gui().Root().RemoveChildren(0, -1, true);
    engine::UITweens().KillAll();
    container.Dispose();
    packages.Gui().Root().Detach();  // before the render and input go
  }
  // The order matters: the child widgets and then the screen get their services before OnCreate
  // and OnShow run, since those may use them. Returns null if the package item cannot be made as a
  // UIGame.
  std::shared_ptr<UIGame> Open(const std::shared_ptr<UIGameData>& data) {
    auto game = CreateWidget<UIGame>("PkgGame", "Game");
    if (!game) return nullptr;
    packages.Gui().Root().AddChild(game);
    UISystem::GetChildsInject(*game, container);
    container.Inject(*game);
    game->OnCreate(data);
    game->OnShow(data);
    return game;
  }
};

void BM_OpenInLevelScreen(benchmark::State& state) {
  BenchScreen b;
  auto data = FiveRows();
  for (auto _ : state) {
    auto game = b.Open(data);
    if (!game) {
      state.SkipWithError("the in-level screen could not be made");
      // SkipWithError does not end the loop by itself, so the break is needed to keep the null
      // screen from being used.
      break;
    }
    // Closing and disposing are not timed, but they must happen in every pass so that the next
    // screen opens on an empty root.
    state.PauseTiming();
    game->OnClose(nullptr);
    b.packages.Gui().Root().RemoveChild(game.get(), true);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenInLevelScreen)->Unit(benchmark::kMillisecond);

void BM_InLevelScreenFrame1080(benchmark::State& state) {
  BenchScreen b;
  auto game = b.Open(FiveRows());
  if (!game) {
    state.SkipWithError("the in-level screen could not be made");
    return;
  }
  // The loop below draws without stepping the tweens, so each timed frame shows the same settled
  // screen.
  engine::UITweens().Step(5.0f, 5.0f);  // the enter animations done
  for (auto _ : state) b.render->RenderFrame(b.world);
  game->OnClose(nullptr);
}
BENCHMARK(BM_InLevelScreenFrame1080)->Unit(benchmark::kMicrosecond);

}  // namespace
