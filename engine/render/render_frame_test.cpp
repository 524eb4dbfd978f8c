// A headless frame of a small scene compared with the golden PNG in testdata/.
// To write the golden again (after a deliberate change, and after looking at the result):
//   TESSARY_UPDATE_GOLDEN=1 ctest --test-dir <build> -R RenderFrame.MatchesGolden
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/render_system.h"
#include "engine/render/render_test_helpers.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/text_mesh.h"
#include "engine/scene/world.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

using render_test::PixelDiff;

// The spacing of the letter tiles; drawn at 0.94 of it, they leave gaps of about 0.06 units.
constexpr float kTile = 1.016f;  // world units

Sprite SpriteOf(const std::string& texture) {
  Sprite sprite;
  sprite.texture = texture;
  return sprite;
}

// Holds all that the frame depends on. The constructor writes the textures before anything can ask
// for them and attaches the renderer before Build, because Build already runs world updates and
// these may need the screen and texture sizes. The renderer is declared last, so it is destroyed
// before the world and the folder.
struct TestScene {
  testing_support::TempDir assets{"render-frame"};
  World world;
  std::unique_ptr<RenderSystem> render;

  TestScene() {
    render_test::WriteShapePng(assets / "tile.png", 128, render_test::Shape::Tile, 23);
    render_test::WriteShapePng(assets / "dot.png", 32, render_test::Shape::Dot);
    render = std::make_unique<RenderSystem>(render_test::Headless(), FileByteLoader(assets.Path()));
    render->Attach(world);
    Build();
  }

  void Build() {
    Node* cameraNode = world.CreateNode("Camera");
    cameraNode->SetLocalPosition({0, 0, -10});
    auto* camera = cameraNode->AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->clearColor = Color::FromHex(0x4FA38A);

    const char* letters = "TILES";
    const uint32_t fills[] = {0xFFF4DC, 0xFFD98A, 0xFFF4DC, 0xFFB547, 0xFFF4DC};
    for (int i = 0; i < 5; ++i) {
      Node* tile = world.CreateNode(std::string("Tile") + letters[i]);
      // Centres the row on x = 0: the first tile sits at -2.032 and the last at 2.032.
      tile->SetLocalPosition({(i - 2) * kTile, 0.2f, 0});
      auto* sr = tile->AddComponent<SpriteRenderer>();
      sr->sprite = SpriteOf("tile.png");
      sr->size = Vec2{kTile * 0.94f, kTile * 0.94f};
      sr->color = Color::FromHex(fills[i]);
      // A child of the tile, so it takes its place from the tile's transform.
      Node* letter = world.CreateNode("Letter", tile);
      auto* text = letter->AddComponent<TextMesh>();
      text->text = std::string(1, letters[i]);
      text->font = "Lato-Black";
      text->fontSize = 64;
      text->color = Color::FromHex(0x3B2A1A);
      text->sortingOrder = 1;
    }
    // A tilted tile in front of another: sorting order decides which is on top.
    for (int i = 0; i < 2; ++i) {
      Node* tile = world.CreateNode("Stack");
      // The centres are 0.7 apart and the tiles 1.016 wide, so they overlap. The covering tile is
      // created first, so drawing in creation order would give the wrong picture.
      tile->SetLocalPosition({-0.6f + i * 0.7f, -1.4f, 0});
      tile->SetLocalRotation(i == 0 ? 0.0f : -12.0f);
      auto* sr = tile->AddComponent<SpriteRenderer>();
      sr->sprite = SpriteOf("tile.png");
      sr->size = Vec2{kTile, kTile};
      sr->color = Color::FromHex(i == 0 ? 0xFFF4DC : 0xFF7A59);
      sr->sortingOrder = i == 0 ? 5 : 2;  // the first (upright) one covers the tilted one
    }
    Node* line = world.CreateNode("Title");
    line->SetLocalPosition({0, 2.6f, 0});
    auto* title = line->AddComponent<TextMesh>();
    title->text = "Find the hidden words";
    title->bold = true;
    title->fontSize = 48;
    title->color = Color::White();

    for (int i = 0; i < 2; ++i) {
      Node* burst = world.CreateNode("Burst");
      burst->SetLocalPosition({i == 0 ? -1.2f : 1.2f, -3.0f, 0});
      auto* ps = burst->AddComponent<ParticleSystem>();
      ps->looping = false;
      ps->duration = 1;
      ps->rateOverTime = 0;
      // Equal bounds fix the count at 24, and with a rate of 0 this burst is the only source of
      // particles.
      ps->bursts = {ParticleBurst{.time = 0, .minCount = 24, .maxCount = 24}};
      ps->shape = ParticleShape::Circle;
      ps->shapeRadius = 0.1f;
      ps->startSpeed = MinMax(1.5f, 3.0f);
      ps->startLifetime = 1.5f;
      ps->startSize = MinMax(0.12f, 0.24f);
      ps->startColor = i == 0 ? Color::FromHex(0xFF7A59) : Color::White();
      // Speeds and sizes are drawn from ranges, so a fixed seed is needed for the same picture on
      // every run; the two bursts differ by one.
      ps->randomSeed = 7 + i;
      // Only the second burst gets a texture, so the frame covers particles both with and without
      // a sprite set here.
      if (i == 1) ps->sprite = SpriteOf("dot.png");
      ps->sortingOrder = 10;
    }
    // Eighteen fixed steps make 0.3 seconds, well inside the particles' lifetime of 1.5, so the
    // bursts are caught in flight. Using the real clock would change the picture from run to run.
    for (int frame = 0; frame < 18; ++frame) world.Update(FrameStep{1.0f / 60, 1.0f / 60});

    render->SetUiHook([](Canvas& canvas) {
      // Coordinates are design pixels: 240 plus half of 600 is 540, the middle of the 1080 wide
      // design. This shadow sits 12 lower than the button and is drawn first, so only its lower
      // edge shows.
      canvas.FillRoundedRect({240, 1560, 600, 140}, 32, Color(0, 0, 0, 0.2f));
      canvas.FillRoundedRect({240, 1548, 600, 140}, 32, Color::FromHex(0xFF7A59));
      TextStyle label;
      label.weight = FontWeight::Bold;
      label.size = 64;
      label.align = TextAlign::Center;
      label.valign = TextVAlign::Middle;
      // The middle of the button: 1548 + 140 / 2 = 1618.
      canvas.DrawText("PLAY", label, {540, 1618});
      canvas.FillCircle({120, 160}, 56, Color::FromHex(0xFFD36E));
      canvas.FillCircle({120, 160}, 30, Color(1, 1, 1, 0.6f));
    });
  }
};

TEST(RenderFrame, MatchesGolden) {
  TestScene scene;
  // Stops here when there is no usable frame, instead of going on to draw into it.
  ASSERT_TRUE(scene.render->IsOpen());
  scene.render->RenderFrame(scene.world);
  // The golden is found beside this source through __FILE__, so the source tree must still be
  // reachable by its compile-time path; the other path lies in the build folder.
  const std::filesystem::path golden =
      std::filesystem::path(__FILE__).parent_path() / "testdata/frame_golden.png";
  render_test::ExpectFrameMatchesGolden(*scene.render, golden, testing_support::BuildDir() / "frame_actual.png");
}

}  // namespace
}  // namespace engine
