// The screen manager at the size of a real screen: a component of 150 objects created,
// injected and shown through UISystem, then closed; and a hidden screen shown again.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/di/container.h"
#include "engine/gui/gcomponent.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/ui_object_factory.h"
#include "engine/gui/ui_package.h"
#include "framework/ui_system.h"

namespace {

using tessary::EState;
using tessary::IUIData;

// 150 objects: 60 graphs, 30 texts and 20 cells of two children each (a third of the
// cells are widgets that the screen manager injects and initialises).
std::string BenchPackage() {
  std::string children;
  // Appends one child to the JSON list, putting the comma before each entry but the first, so no
  // trailing comma is left.
  auto add = [&](const std::string& child) { children += (children.empty() ? "" : ",\n") + child; };
  // Ten columns by six rows at a pitch of 100: graph 59 sits at (900, 500).
  for (int i = 0; i < 60; ++i)
    add(R"({ "id": "g)" + std::to_string(i) + R"(", "type": "graph", "shape": "rect", "fillColor": "#EFE6D6", "xy": [)" +
        std::to_string(i % 10 * 100) + ", " + std::to_string(i / 10 * 100) + R"(], "size": [90, 90] })");
  for (int i = 0; i < 30; ++i)
    add(R"({ "id": "t)" + std::to_string(i) + R"(", "name": "Txt)" + std::to_string(i) +
        R"(", "type": "text", "text": "Level )" + std::to_string(i) + R"(", "fontSize": 40, "xy": [40, )" +
        std::to_string(700 + i * 40) + "] }");
  // Every third cell, from 0 to 18, is a widget, which gives 7 widgets and 13 plain cells. They
  // fill five columns and four rows, the last row at y = 1400 + 3 * 120 = 1760.
  for (int i = 0; i < 20; ++i)
    add(R"({ "id": "c)" + std::to_string(i) + R"(", "name": "Cell)" + std::to_string(i) + R"(", "src": ")" +
        (i % 3 == 0 ? "wdg0" : "cel0") + R"(", "xy": [)" + std::to_string(i % 5 * 200) + ", " +
        std::to_string(1400 + i / 5 * 120) + "] }");
  // Both cell components share this child list, so widgets and plain cells weigh the same: the
  // cell itself plus two children.
  const std::string cell = R"([
      { "id": "bg", "type": "graph", "shape": "roundRect", "radius": 20, "fillColor": "#FFFFFF", "size": [180, 100] },
      { "id": "title", "type": "text", "text": "Cell", "fontSize": 32, "size": [180, 100], "autoSize": "none" } ])";
  return R"({ "format": 1, "id": "bench001", "name": "PkgBench", "items": [
    { "id": "cel0", "type": "component", "name": "Cell", "size": [180, 100], "children": )" +
         cell + R"( },
    { "id": "wdg0", "type": "component", "name": "WidgetCell", "size": [180, 100], "children": )" +
         cell + R"( },
    { "id": "big0", "type": "component", "name": "Big", "size": [1080, 1920], "children": [
)" + children + "\n] } ] }";
}

// The callbacks are empty, apart from a counter, so that the timings show the work of the screen
// manager and the object tree and not that of a screen's own logic.
class BenchScreen : public engine::GComponent, public tessary::ILayout {
 public:
  void OnCreate(const std::shared_ptr<IUIData>&) override {}
  void OnShow(const std::shared_ptr<IUIData>&) override { ++shows; }
  void OnLanguage() override {}
  void OnHide(const std::shared_ptr<IUIData>&) override {}
  void OnClose(const std::shared_ptr<IUIData>&) override {}
  void OnBackClick() override {}
  int shows = 0;
};

// Stands for the cells made from item wdg0; its Initialize does one small property change, so the
// call has a real effect.
class BenchWidget : public engine::GComponent, public tessary::IUIElementEx {
 public:
  void Initialize() override { SetAlpha(0.99f); }
};

// Members are destroyed in reverse order, so ui goes first, while the container it was given a
// pointer to and the gui context still exist. Keep it declared last.
struct BenchUI {
  engine::GuiContext gui;
  engine::Container container;
  tessary::UISystem ui;

  BenchUI() {
    // The package text is built in memory and needs no further files, so the loader callback
    // answers every request with nothing.
    engine::UIPackage::AddPackage(BenchPackage(), "UI/PkgBench/PkgBench",
                                  [](const std::string&) { return std::optional<std::string>(); });
    // The address joins the package id bench001 and the item id wdg0, so it must change with the
    // ids in BenchPackage. It is registered before any screen is created, so that the cells come
    // out as BenchWidget.
    engine::UIObjectFactory::SetPackageItemExtension<BenchWidget>("ui://bench001wdg0");
    ui.Initialize();
    tessary::UIInfo info;
    info.UIPKgPath = "UI/PkgBench/PkgBench";
    info.DiContainer = &container;
    ui.LoadUIInfo("Big", info);
  }
};

// Counts all descendants by recursion, without comp itself. For the bench screen that is 60 graphs
// + 30 texts + 20 cells * 3 = 150.
int CountObjects(const engine::GComponent& comp) {
  int n = 0;
  for (const auto& child : comp.Children()) {
    ++n;
    if (auto* c = child->As<engine::GComponent>()) n += CountObjects(*c);
  }
  return n;
}

// Times creating and showing only: each pass closes the screen with the timer paused, so that the
// next show has to start from a closed screen again.
void BM_CreateAndShowScreen150(benchmark::State& state) {
  BenchUI b;
  for (auto _ : state) {
    b.ui.ExcuteUI<BenchScreen>(EState::EShow, "Big", nullptr);
    benchmark::DoNotOptimize(b.ui.CurrentUI());
    state.PauseTiming();
    auto* screen = b.gui.Root().GetChild<engine::GComponent>("Big");
    // Guards the number in the benchmark's name: a screen that is missing or has another object
    // count marks the run as failed instead of giving a misleading time.
    if (!screen || CountObjects(*screen) != 150) state.SkipWithError("the screen is not 150 objects");
    b.ui.ExcuteUI<BenchScreen>(EState::EClose, "Big", nullptr);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CreateAndShowScreen150)->Unit(benchmark::kMicrosecond);

// Leaves the close inside the timed part and does without pausing the timer, whose own overhead
// weighs on short iterations.
void BM_CreateShowAndCloseScreen150(benchmark::State& state) {
  BenchUI b;
  for (auto _ : state) {
    b.ui.ExcuteUI<BenchScreen>(EState::EShow, "Big", nullptr);
    b.ui.ExcuteUI<BenchScreen>(EState::EClose, "Big", nullptr);
  }
}
BENCHMARK(BM_CreateShowAndCloseScreen150)->Unit(benchmark::kMicrosecond);

// The first show, before the loop, pays for creating the screen; each iteration then hides and
// shows it without closing it.
void BM_ShowHiddenScreen150(benchmark::State& state) {
  BenchUI b;
  b.ui.ExcuteUI<BenchScreen>(EState::EShow, "Big", nullptr);
  for (auto _ : state) {
    b.ui.ExcuteUI<BenchScreen>(EState::EHide, "Big", nullptr);
    b.ui.ExcuteUI<BenchScreen>(EState::EShow, "Big", nullptr);
  }
}
BENCHMARK(BM_ShowHiddenScreen150)->Unit(benchmark::kMicrosecond);

}  // namespace
