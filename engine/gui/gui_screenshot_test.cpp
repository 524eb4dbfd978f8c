// A headless frame of the sample package's dialog compared with the golden PNG in testdata/.
// To write the golden again (after a deliberate change, and after looking at the result):
//   TESSARY_UPDATE_GOLDEN=1 ctest --test-dir <build> -R GuiScreenshot
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/gui/gui.h"
#include "engine/gui/gui_test_support.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/render/render_test_helpers.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

struct Screen {
  std::unique_ptr<RenderSystem> render;
  Input input{false};
  World world;
  std::unique_ptr<gui_test::SampleGui> gui;

  Screen() {
    RenderConfig config;
    config.headless = true;
    config.clearColor = Color::FromHex(0x4FA38A);
    render = std::make_unique<RenderSystem>(config, FileByteLoader(gui_test::TestData()));
    render->Attach(world);
    gui = std::make_unique<gui_test::SampleGui>();
    gui->gui.Root().Attach(*render, input);
  }
  ~Screen() { gui.reset(); }
};

TEST(GuiScreenshot, SampleDialogMatchesGolden) {
  Screen screen;
  ASSERT_TRUE(screen.render->IsOpen());
  GRoot& root = screen.gui->gui.Root();
  EXPECT_FLOAT_EQ(root.ContentScaleFactor(), 0.5f);  // 1080 x 1920 design on a 540 x 960 frame
  EXPECT_EQ(root.Size(), Vec2(1080, 1920));
  auto dialog = UIPackage::CreateObject("PkgSample", "Dialog");
  ASSERT_NE(dialog, nullptr);
  dialog->MakeFullScreen();
  root.AddChild(dialog);
  auto* panel = dialog->As<GComponent>()->GetChild<GComponent>("Content");
  panel->GetChild<GTextField>("coinText")->SetVar("value", "250")->FlushVars();
  panel->GetChild<GList>("ListStar")->GetChildAt(0)->As<GButton>()->SetSelected(true);
  panel->GetChild<GList>("ListStar")->GetChildAt(1)->As<GButton>()->SetSelected(true);
  screen.render->RenderFrame(screen.world);

  const std::filesystem::path golden = gui_test::TestData() / "dialog_golden.png";
  render_test::ExpectFrameMatchesGolden(*screen.render, golden, testing_support::BuildDir() / "dialog_actual.png");
}

// A scene node hosted in a graph, a loader showing a PNG by asset path and a tinted image are
// drawn where the UI places them.
TEST(GuiScreenshot, GraphsHostSceneNodesAndLoadersShowAssetPictures) {
  testing_support::TempDir assets("gui-draw");
  ASSERT_TRUE(render_test::WriteShapePng(assets / "square.png", 32, render_test::Shape::Square));
  RenderConfig config;
  config.headless = true;
  config.clearColor = Color::Black();
  RenderSystem render(config, FileByteLoader(assets.Path()));
  Input input(false);
  World world;
  render.Attach(world);
  GuiContext gui;
  gui.Root().Attach(render, input);

  Node* node = world.CreateNode("Parrot");
  auto* sprite = node->AddComponent<SpriteRenderer>();
  Sprite pic;
  pic.texture = "square.png";
  sprite->sprite = pic;
  sprite->size = Vec2{1, 1};
  sprite->color = Color::FromHex(0xFF0000);
  node->SetLocalPosition({0.5f, -0.5f, 0});  // its quad from (0, -1) to (1, 0) in world units
  auto graph = std::make_shared<GGraph>();
  graph->SetSize(200, 200);
  graph->SetXY({100, 100});
  graph->SetNativeObject(node->Handle(), 200);  // a world unit is 200 pixels of the graph
  gui.Root().AddChild(graph);

  auto loader = std::make_shared<GLoader>();
  loader->SetSize(200, 200);
  loader->SetXY({600, 100});
  loader->SetFill(LoaderFillType::ScaleFree);
  loader->SetColor(Color::FromHex(0x00FF00));
  loader->SetUrl("square.png");
  gui.Root().AddChild(loader);

  render.RenderFrame(world);
  FrameTarget& frame = render.Frame();
  // Design pixels at half scale on the frame.
  auto at = [&](float x, float y) { return frame.PixelRgb(int(x / 2), int(y / 2)); };
  EXPECT_EQ(at(200, 200), 0xFF0000u);  // the node: below the graph's top-left corner (y turned down)
  EXPECT_EQ(at(90, 200), 0x000000u);
  EXPECT_EQ(at(700, 200), 0x00FF00u);
  EXPECT_EQ(at(810, 200), 0x000000u);
  // Hidden: nothing drawn; a destroyed node is simply not drawn.
  graph->SetVisible(false);
  render.RenderFrame(world);
  EXPECT_EQ(at(200, 200), 0x000000u);
  graph->SetVisible(true);
  node->Destroy();
  world.Update();
  render.RenderFrame(world);
  EXPECT_EQ(at(200, 200), 0x000000u);
  gui.Root().Detach();
}

}  // namespace
}  // namespace engine
