// The UI toolkit on a screen of 150 objects (a full-screen component with panels, buttons,
// texts, shapes and a list): building and showing it from its package, and one frame of
// hit testing and drawing it headless at the default frame size.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/scene/world.h"

namespace {

using namespace engine;
using nlohmann::json;

// A package whose "Screen" holds 150 objects in all (counting the buttons' children).
std::string ScreenPackage() {
  // Each use of this component adds three objects to the screen: the button itself, its background
  // and its title.
  json button = {{"id", "btn"}, {"type", "component"}, {"name", "Btn"}, {"extension", "button"},
                 {"size", {300, 120}},
                 {"controllers", json::array({{{"name", "button"}, {"pages", {"up", "down"}}}})},
                 {"children", json::array({
                      {{"id", "bg"}, {"type", "graph"}, {"shape", "roundRect"}, {"radius", 28},
                       {"fillColor", "#FF7A59"}, {"size", {300, 120}}},
                      {{"id", "title"}, {"type", "text"}, {"text", "PLAY"}, {"fontSize", 48}, {"bold", true},
                       {"color", "#FFFFFF"}, {"align", "center"}, {"valign", "middle"}, {"autoSize", "none"},
                       {"size", {300, 120}}},
                  })}};
  json children = json::array();
  children.push_back({{"id", "bg"}, {"type", "graph"}, {"shape", "rect"}, {"fillColor", "#4FA38A"}, {"size", {1080, 1920}}});
  // Each pass adds a panel, a text and a button of three objects, so the loop adds 140. The
  // background, title and coin add three more and the list seven, which makes 150. Keep this sum
  // in step when changing the layout.
  for (int i = 0; i < 28; ++i) {  // 28 panels of five objects
    // Three columns, filled row by row; i / 3 is an integer division, so it gives the row. Panel 4
    // is at x = 380, y = 230. The last one, 27, is at x = 40, y = 1430 and ends at 1560, just
    // above the title at 1580.
    float x = 40 + (i % 3) * 340.0f, y = 80 + (i / 3) * 150.0f;
    std::string n = std::to_string(i);
    children.push_back({{"id", "p" + n}, {"type", "graph"}, {"shape", "roundRect"}, {"radius", 24},
                        {"fillColor", "#FFFFFF"}, {"xy", {x, y}}, {"size", {320, 130}}});
    children.push_back({{"id", "t" + n}, {"type", "text"}, {"text", "Level {n=" + n + "}"}, {"templateVars", true},
                        {"fontSize", 40}, {"color", "#3B2A1A"}, {"xy", {x + 20, y + 20}}});
    // The scale brings the 300 by 120 button down to 120 by 48, which fits inside the 320 by 130
    // panel.
    children.push_back({{"id", "b" + n}, {"src", "btn"}, {"xy", {x + 170, y + 60}}, {"scale", {0.4, 0.4}}});
  }
  children.push_back({{"id", "title"}, {"type", "text"}, {"text", "Choose a level"}, {"fontSize", 72}, {"bold", true},
                      {"color", "#FFFFFF"}, {"xy", {40, 1580}}});
  children.push_back({{"id", "coin"}, {"type", "graph"}, {"shape", "circle"}, {"fillColor", "#FFD36E"},
                      {"xy", {960, 1590}}, {"size", {80, 80}}});
  // The two empty item entries name no source of their own, so both are made from defaultItem. The
  // list counts as seven objects: itself and two buttons of three.
  children.push_back({{"id", "list"}, {"type", "list"}, {"layout", "row"}, {"columnGap", 8}, {"defaultItem", "btn"},
                      {"items", json::array({json::object(), json::object()})}, {"xy", {40, 1700}}, {"size", {1000, 120}}});
  // The button's id "btn" is what the children's src and the list's defaultItem refer to. The
  // screen is asked for by its name, "Screen", and not by its id.
  json package = {{"format", 1}, {"id", "b3nchpkg"}, {"name", "PkgBench"},
                  {"items", json::array({button, {{"id", "scr"}, {"type", "component"}, {"name", "Screen"},
                                                   {"size", {1080, 1920}}, {"children", children}}})}};
  return package.dump();
}

struct BenchGui {
  std::unique_ptr<RenderSystem> render;
  Input input{false};
  World world;
  std::unique_ptr<GuiContext> gui;

  BenchGui() {
    RenderConfig config;
    config.headless = true;
    render = std::make_unique<RenderSystem>(config, FileByteLoader("."));
    render->Attach(world);
    gui = std::make_unique<GuiContext>();
    gui->Root().Attach(*render, input);
    // The package text is handed over directly, after the GUI context has been created. Each
    // benchmark builds its own BenchGui and so adds the package again.
    UIPackage::AddPackage(ScreenPackage(), "UI/PkgBench/PkgBench", {});
  }
  // The root is attached to render and input, so the context must be destroyed while both still
  // exist.
  ~BenchGui() { gui.reset(); }
};

// Counts the object itself and everything below it. An object that is not a component counts as
// one; a button gives 1 + 2 = 3.
int CountObjects(const GObject& o) {
  int n = 1;
  if (auto* c = o.As<GComponent>())
    for (const auto& child : c->Children()) n += CountObjects(*child);
  return n;
}

void BM_CreateAndShowScreen(benchmark::State& state) {
  BenchGui bench;
  int objects = 0;
  for (auto _ : state) {
    auto screen = UIPackage::CreateObject("PkgBench", "Screen");
    screen->MakeFullScreen();
    bench.gui->Root().AddChild(screen);
    // The screen itself is left out, so the counter shows the 150 objects inside it. This walk
    // over the tree and the disposal after it are both part of the measured time.
    objects = CountObjects(*screen) - 1;
    screen->Dispose();
  }
  state.counters["objects"] = objects;
}
BENCHMARK(BM_CreateAndShowScreen)->Unit(benchmark::kMicrosecond);

void BM_HitTestAndDrawFrame(benchmark::State& state) {
  BenchGui bench;
  auto screen = UIPackage::CreateObject("PkgBench", "Screen");
  screen->MakeFullScreen();
  bench.gui->Root().AddChild(screen);
  bench.render->RenderFrame(bench.world);  // texts set once
  GRoot& root = bench.gui->Root();
  for (auto _ : state) {
    GObject* hit = root.HitTestGlobal({300, 500});
    benchmark::DoNotOptimize(hit);
    bench.render->RenderFrame(bench.world);
  }
}
BENCHMARK(BM_HitTestAndDrawFrame)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
  BenchGui bench;
  auto screen = UIPackage::CreateObject("PkgBench", "Screen");
  bench.gui->Root().AddChild(screen);
  GRoot& root = bench.gui->Root();
  float y = 0;
  for (auto _ : state) {
    // Moves the point down the screen so that successive tests do not repeat one position. y goes
    // 37, 74 and so on to 1924, then back to 0; halved, the tested points run from 0 to 962 in
    // steps of 18.5, all at x = 270.
    y = y > 1900 ? 0 : y + 37;
    benchmark::DoNotOptimize(root.HitTestGlobal({270, y * 0.5f}));
  }
}
BENCHMARK(BM_HitTest);

}  // namespace
