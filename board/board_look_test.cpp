// A headless frame of a small board built from the shipped art and templates: the theme
// background, the bottom bar, column shadows, tiles in their four looks and a hint burst.
// The frame is written to <build>/board/board_look.png for looking at.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "board/a_base_par_effect.h"
#include "board/board_components.h"
#include "board/com_repeat.h"
#include "board/light_fade.h"
#include "board/theme_backgrounds.h"
#include "board/eff_btn_star.h"
#include "board/effect_components.h"
#include "board/scene_assets.h"
#include "engine/bundle/text_asset.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/render/render_system.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/template.h"
#include "engine/scene/template_registry.h"
#include "engine/scene/text_mesh.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "framework/asset_bundle_system.h"
#include "tests/support/temp_dir.h"

namespace tessary {
namespace {

// Distance between neighbouring tile centres in world units, used for both columns and rows.
constexpr float kTile = 1.27f;
const std::string kTexture = "Assets/AssetBundle/Texture/";

// Pixels per unit divides the drawn size, so a larger value draws the same texture smaller: 126
// pixels cover 1.26 units at the default 100 and exactly 1 unit at 126.
engine::Sprite SpriteOf(const std::string& texture, float ppu = 100) {
  engine::Sprite sprite;
  sprite.texture = texture;
  sprite.pixelsPerUnit = ppu;
  return sprite;
}

// Returns the pixel as 0xRRGGBB whatever the surface's own format, so it compares directly with
// the hex colours in the tests. The coordinates are not checked; the caller must stay inside the
// surface. Rows are found through pitch, since a row may be padded beyond width times pixel size.
uint32_t PixelAt(SDL_Surface* s, int x, int y) {
  uint8_t r, g, b;
  const uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  uint32_t raw = 0;
  std::memcpy(&raw, p, size_t(s->format->BytesPerPixel));
  SDL_GetRGB(raw, s->format, &r, &g, &b);
  return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}

// The largest difference in any one channel, from 0 to 255, rather than a sum. For 0x8FD3A8
// against 0x8FC390 the channels differ by 0, 16 and 24, so the result is 24.
int Diff(uint32_t a, uint32_t b) {
  int d = 0;
  for (int shift = 0; shift <= 16; shift += 8)
    d = std::max(d, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
  return d;
}

// Builds the real asset path without a window: bundles, template decoders, container and a
// headless renderer over one world. Members are destroyed in reverse order, so the renderer and
// the container go before the assets, scenes and world they refer to.
class BoardLookTest : public ::testing::Test {
 protected:
  // A failed ASSERT here makes gtest skip the test body, so the tests can use the assets and the
  // renderer without checking them again.
  void SetUp() override {
    RegisterEffectComponents(registry);
    RegisterBoardComponents(registry);
    scenes = std::make_unique<engine::SceneManager>(world, registry);
    assets = std::make_unique<AssetBundleSystem>(testing_support::BuildDir() / "StreamingAssets");
    assets->Initialize();
    ASSERT_TRUE(assets->IsReady()) << assets->InitializeError();
    // Keeps a texture's encoded bytes as they are in a TextAsset, because the renderer's reader
    // below wants the file content and not a decoded image.
    assets->Decoders().Register<engine::TextAsset>(
        engine::AssetKind::Texture, [](engine::AssetSource& s, std::string*) {
          return std::make_shared<engine::TextAsset>(engine::TextAsset{std::move(s.bytes)});
        });
    AddSceneAssetDecoders(*assets, world);
    container.BindInstance(*assets);
    container.BindInstance(*scenes);
    engine::RenderConfig config;
    config.headless = true;
    render = std::make_unique<engine::RenderSystem>(
        config, [this](const std::string& path) -> std::optional<std::string> {
          auto handle = assets->Load<engine::TextAsset>(path);
          if (!handle) return std::nullopt;
          // The bytes are copied out before Unload, since the loaded asset must not be relied on
          // after its handle is given back.
          std::string bytes = handle->asset.As<engine::TextAsset>()->text;
          assets->Unload(*handle);
          return bytes;
        });
    ASSERT_TRUE(render->IsOpen());
    render->Attach(world);
  }
  // gtest calls this even when SetUp failed part way, so it touches only the container, which
  // exists from construction.
  void TearDown() override { container.Dispose(); }

  // Returns null when the template cannot be loaded, so callers assert on the result before using
  // it.
  engine::Node* Make(const std::string& path, engine::Node* parent = nullptr) {
    auto tmpl = assets->LoadRes<engine::Template>(path);
    return tmpl ? InstantiateTemplate(container, *tmpl, parent) : nullptr;
  }

  engine::ComponentRegistry registry;
  engine::World world;
  std::unique_ptr<engine::SceneManager> scenes;
  std::unique_ptr<AssetBundleSystem> assets;
  engine::Container container;
  std::unique_ptr<engine::RenderSystem> render;
};

TEST_F(BoardLookTest, ABoardOfTheFirstThemeDrawsFromTheShippedArt) {
  const int columns = 5, rows = 4;
  const engine::Vec2Int screen = world.ScreenSize();
  // The game camera frames the grid above a 240-design-pixel strip, as the camera service does.
  const float visibleWidth = columns * kTile + kTile * 0.5f;
  const float aspect = float(screen.x) / float(screen.y);
  // Orthographic size is half the visible height. The width is five tiles plus half a tile of
  // margin, 5 * 1.27 + 0.635 = 6.985 units; dividing by the aspect gives the full height, and half
  // of that is the size.
  const float size = visibleWidth / aspect * 0.5f;
  const float bottomPixels = 240.0f * float(screen.x) / 1080.0f;
  const float unitsPerPixel = size * 2 / float(screen.y);
  engine::Node* cameraNode = world.CreateNode("GameCamera");
  // Equals size minus the strip's height in units, so the lower edge of the view lies one strip
  // below y = 0 and the grid starts right above the strip.
  const float cameraY = (float(screen.y) * 0.5f - bottomPixels) * unitsPerPixel;
  // Column 0 is centred on x = 0, so the middle of five columns is 2 * 1.27 = 2.54, not half the
  // full width.
  cameraNode->SetLocalPosition({columns * kTile * 0.5f - kTile * 0.5f, cameraY, -10});
  auto* camera = cameraNode->AddComponent<engine::Camera>();
  camera->orthographicSize = size;

  engine::Node* bg = world.CreateNode("BackGround1");
  bg->SetLocalPosition({cameraNode->LocalPosition().x, cameraY, 0});
  auto* bgSprite = bg->AddComponent<engine::SpriteRenderer>();
  bgSprite->sprite = SpriteOf(kTexture + "bg/t1.png");
  bgSprite->sortingOrder = -100;

  engine::Node* bottomA = world.CreateNode("BottomA");
  auto* a = bottomA->AddComponent<engine::SpriteRenderer>();
  a->sprite = SpriteOf(kTexture + "BottomA.png");
  a->sortingOrder = -50;
  engine::Node* bottomB = world.CreateNode("BottomB");
  auto* b = bottomB->AddComponent<engine::SpriteRenderer>();
  b->sprite = SpriteOf(kTexture + "BottomB.png");
  b->sortingOrder = -50;
  bottomB->SetLocalScale({100, float(screen.y) / 1920.0f * 350.0f / 262.0f * 2, 1});
  bottomB->SetLocalPosition({0, -a->DrawnSize().y * 0.5f, 0});

  const char* letters = "SMILEHAPPYBRAVEKINDS";
  engine::Node* tiles[4][5] = {};
  for (int x = 0; x < columns; ++x) {
    engine::Node* shadow = Make("Assets/AssetBundle/Prefab/ShadowNode.prefab");
    ASSERT_TRUE(shadow);
    shadow->SetLocalPosition({x * kTile, 0.1f, 0});
    shadow->GetComponent<engine::SpriteRenderer>()->color = engine::Color::White();
    for (int y = 0; y < rows; ++y) {
      engine::Node* tile = Make("Assets/AssetBundle/Prefab/CharacterNode.prefab");
      ASSERT_TRUE(tile);
      tile->SetLocalPosition({x * kTile, (y + 0.5f) * kTile, 0});
      // Each tile owns a block of ten sorting orders and uses four: face, tip, press, text. The
      // tile at x = 2, y = 1 gets 120 to 123, so its layers never mix with those of a neighbour.
      const int base = y * 100 + x * 10;
      tile->GetComponent<engine::SpriteRenderer>()->sortingOrder = base;
      tile->Find("tip")->GetComponent<engine::SpriteRenderer>()->sortingOrder = base + 1;
      tile->Find("press")->GetComponent<engine::SpriteRenderer>()->sortingOrder = base + 2;
      auto* text = tile->Find("text")->GetComponent<engine::TextMesh>();
      text->sortingOrder = base + 3;
      // Row 0 is the bottom row while the string reads from the top, so y is reversed: y = 3 takes
      // letters 0 to 4, "SMILE", and y = 0 takes 15 to 19, "KINDS".
      text->text = std::string(1, letters[(rows - 1 - y) * columns + x]);
      tiles[y][x] = tile;
    }
  }
  const engine::Color ink{83 / 255.0f, 50 / 255.0f, 26 / 255.0f, 1};
  // The top row is a found answer; a swipe presses two tiles; one tile carries the hint.
  for (int x = 0; x < columns; ++x) {
    tiles[3][x]->GetComponent<engine::SpriteRenderer>()->sprite = SpriteOf(kTexture + "t14_block.png", 126);
    tiles[3][x]->Find("text")->GetComponent<engine::TextMesh>()->color = ink;
  }
  for (int x = 1; x <= 2; ++x) {
    tiles[1][x]->Find("press")->GetComponent<engine::SpriteRenderer>()->SetEnabled(true);
    tiles[1][x]->Find("text")->GetComponent<engine::TextMesh>()->color = ink;
  }
  tiles[0][4]->Find("tip")->GetComponent<engine::SpriteRenderer>()->SetEnabled(true);
  tiles[0][4]->Find("text")->GetComponent<engine::TextMesh>()->color = ink;
  tiles[0][4]->Find("paypal")->GetComponent<engine::SpriteRenderer>()->SetEnabled(true);

  engine::Node* burst = Make("Assets/AssetBundle/Eff/EFF/EFFPar_CubeBomb.prefab");
  ASSERT_TRUE(burst);
  burst->SetLocalPosition(tiles[2][3]->LocalPosition());
  auto* effect = burst->GetComponent<ABaseParEffect>();
  ASSERT_TRUE(effect);
  effect->SetScale(2);
  effect->Play();
  // Nine frames are 0.15 s, which puts the burst in the middle of its play when the frame is
  // drawn.
  for (int i = 0; i < 9; ++i) world.Update({1.0f / 60, 1.0f / 60});

  render->RenderFrame(world);
  const auto shot = testing_support::BuildDir() / "board" / "board_look.png";
  ASSERT_TRUE(render->SaveScreenshot(shot));

  // The checks read the saved picture back, so they cover the written file as well as the
  // rendering.
  SDL_Surface* s = IMG_Load(shot.string().c_str());
  ASSERT_TRUE(s) << IMG_GetError();
  // Converts a world point to picture coordinates. The camera's y grows upwards and the picture's
  // rows grow downwards, hence the flip: screen y 0 is the last row, height - 1.
  auto screenOf = [&](engine::Vec3 world) {
    engine::Vec3 p = camera->WorldToScreenPoint(world);
    return std::pair<int, int>{int(p.x), screen.y - 1 - int(p.y)};
  };
  // The background's top shows the theme's gradient top (#8FD3A8), softened by its shapes.
  EXPECT_LT(Diff(PixelAt(s, 4, 4), 0x8FD3A8), 40);
  // A normal tile's face is the theme's deep tile colour, away from its letter.
  auto [nx, ny] = screenOf(tiles[0][0]->LocalPosition() + engine::Vec3{-0.45f, -0.3f, 0});
  // The sample point lies 0.45 left of and 0.3 below the tile's centre. Half the spacing is 0.635,
  // so it stays within this tile's cell and clear of the letter in the middle.
  EXPECT_LT(Diff(PixelAt(s, nx, ny), 0xE07444), 40);
  // The answer row is the light answer tone; the pressed tiles the pressed tone.
  auto [ax, ay] = screenOf(tiles[3][0]->LocalPosition() + engine::Vec3{-0.45f, -0.3f, 0});
  EXPECT_LT(Diff(PixelAt(s, ax, ay), 0xFFE7B0), 40);
  auto [px, py] = screenOf(tiles[1][1]->LocalPosition() + engine::Vec3{-0.45f, -0.3f, 0});
  EXPECT_LT(Diff(PixelAt(s, px, py), 0xFFD98A), 40);
  // The letter of a normal tile is white.
  int white = 0;
  auto [cx, cy] = screenOf(tiles[0][1]->LocalPosition());
  // Counts near-white pixels in a 25 by 25 window around the centre of the bottom row's second
  // tile, the letter I. More than 20 of 625 is enough for a thin glyph, and a count does not
  // depend on exact glyph edges.
  for (int dy = -12; dy <= 12; ++dy)
    for (int dx = -12; dx <= 12; ++dx) white += Diff(PixelAt(s, cx + dx, cy + dy), 0xFFFFFF) < 30;
  EXPECT_GT(white, 20);
  SDL_FreeSurface(s);
}

// Every effect template draws: one instance of each on a plain camera, stepped into its play.
TEST_F(BoardLookTest, EveryEffectTemplateDrawsSomething) {
  engine::Node* cameraNode = world.CreateNode("UICamera");
  cameraNode->SetLocalPosition({0, 0, -10});
  auto* camera = cameraNode->AddComponent<engine::Camera>();
  camera->orthographicSize = 9.6f;  // 50 frame pixels a unit: 100 design pixels, as the UI shows effects
  camera->clearColor = engine::Color::FromHex(0x2E6FB0);
  const char* names[] = {"EFFPar_CubeBomb",
                         "EFF_TipStar",
                         "CoinPrefab",
                         "PaypalPrefab",
                         "EFF_WordTrail",
                         "EFF_BtnStar",
                         "EFF_DailyStar",
                         "EFF_SahuaBoom",
                         "EFF_SahuaLoop",
                         "EFF_UI_Bouns",
                         "Eff_Yumao",
                         "Par_PP",
                         "ConfettiExplosionRomantic"};
  std::vector<engine::Node*> nodes;
  for (size_t i = 0; i < std::size(names); ++i) {
    engine::Node* node = Make(std::string("Assets/AssetBundle/Eff/EFF/") + names[i] + ".prefab");
    ASSERT_TRUE(node) << names[i];
    // Lays the effects out three to a row at x = -3, 0 and 3, with rows 3.6 units apart. The
    // integer division i / 3 gives the row: the last index, 12, lands in row 4 at y = 7 - 14.4 =
    // -7.4, still inside the view's ±9.6.
    node->SetLocalPosition({float(int(i % 3) - 1) * 3.0f, 7.0f - float(i / 3) * 3.6f, 0});
    // The templates start in different ways: through the common effect script, through the
    // sparkle's two separate parts, or through a particle system on a child named "tra". Each way
    // is tried on every node, and those that do not apply are passed over.
    if (auto* effect = node->GetComponent<ABaseParEffect>()) effect->Play();
    if (auto* sparkle = node->GetComponent<EffBtnStar>()) {
      sparkle->PlayHuan();
      sparkle->PlayStar();
    }
    if (engine::Node* tra = node->Find("tra")) tra->GetComponent<engine::ParticleSystem>()->Play();
    nodes.push_back(node);
  }
  // A few looks over a second: the bursts early, the slow loops later.
  std::vector<int> drawn(nodes.size(), 0);
  // Four looks of 15 frames make one second. The counts add up over the looks, so an effect passes
  // if it shows at any of them, whether it is a short burst or a slow loop.
  for (int look = 0; look < 4; ++look) {
    for (int i = 0; i < 15; ++i) world.Update({1.0f / 60, 1.0f / 60});
    render->RenderFrame(world);
    for (size_t i = 0; i < nodes.size(); ++i) {
      const engine::Vec3 p = camera->WorldToScreenPoint(nodes[i]->Position());
      // Samples every second pixel within 40 pixels of the node. At 50 pixels a unit that is 0.8
      // units, while neighbours are at least 3 units (150 pixels) apart, so the windows do not
      // overlap.
      for (int dy = -40; dy <= 40; dy += 2) {
        for (int dx = -40; dx <= 40; dx += 2) {
          const int x = int(p.x) + dx, y = world.ScreenSize().y - 1 - int(p.y) + dy;
          // Points off the frame are left out before the pixel is read.
          if (x >= 0 && y >= 0 && x < world.ScreenSize().x && y < world.ScreenSize().y)
            drawn[i] += Diff(render->Frame().PixelRgb(x, y), 0x2E6FB0) > 24;
        }
      }
    }
    if (look == 1) {
      ASSERT_TRUE(render->SaveScreenshot(testing_support::BuildDir() / "board" / "effects_look.png"));
    }
  }
  for (size_t i = 0; i < nodes.size(); ++i) EXPECT_GT(drawn[i], 3) << names[i] << " draws nothing";
}

// The shipped theme backgrounds: each template carries its script with its parts found, its
// movers move, and nothing in it is missing.
TEST_F(BoardLookTest, ThemeBackgroundsCarryTheirScriptsAndMove) {
  // Capturing starts before the first template is made, so messages logged while it is built count
  // as well.
  engine::LogCapture log;
  engine::Node* cameraNode = world.CreateNode("BgCamera");
  cameraNode->SetLocalPosition({0, 0, -10});
  cameraNode->AddComponent<engine::Camera>()->orthographicSize = 6.4f;
  struct Case {
    int theme;
    size_t movers;
  };
  // Each case gives the theme number and how many movers its background must have collected.
  for (const Case& c : {Case{1, 2}, Case{2, 2}, Case{5, 1}}) {
    SCOPED_TRACE(c.theme);
    engine::Node* bg = Make("Assets/AssetBundle/Prefab/Background/BackGround" + std::to_string(c.theme) + ".prefab");
    ASSERT_TRUE(bg);
    BaseBg* script = bg->GetComponent<BaseBg>();
    ASSERT_TRUE(script);
    // The count is checked before any frame is stepped: the movers have to be in place as soon as
    // the template is instantiated.
    EXPECT_EQ(script->RepeatMovesArr.size(), c.movers);
    if (auto* one = dynamic_cast<BackGround1*>(script)) {
      EXPECT_TRUE(one->tree1 && one->tree2 && one->tree3 && one->whaterBgFore1 && one->whaterBgFore2 && one->sha);
    }
    if (auto* two = dynamic_cast<BackGround2*>(script)) {
      EXPECT_TRUE(two->ParComet);
    }
    if (c.theme == 5) {
      ASSERT_TRUE(bg->Find("lights"));
      EXPECT_EQ(bg->Find("lights")->GetComponent<LightFade>()->_Lights.size(), 4u);
    }
    // What each mover moves: its own object, or the band's first strip.
    auto moved = [](BaseComRepeat* m) -> engine::Node& {
      // A link mover is measured by its first strip, because its own node need not move. Measuring
      // the same node before and after is what makes the comparison below meaningful.
      if (auto* link = dynamic_cast<ComRepeatMove_Link*>(m); link && link->trans1) return *link->trans1;
      return m->GetNode();
    };
    std::vector<float> before;
    for (BaseComRepeat* m : script->RepeatMovesArr) before.push_back(moved(m).LocalPosition().x);
    // One second in 60 frames, with the tweens stepped before the world in each, so that movement
    // from either source shows in the positions.
    for (int i = 0; i < 60; ++i) {
      world.TweenSystem().Step(1.0f / 60, 1.0f / 60);
      world.Update({1.0f / 60, 1.0f / 60});
    }
    for (size_t i = 0; i < before.size(); ++i)
      EXPECT_NE(moved(script->RepeatMovesArr[i]).LocalPosition().x, before[i]);
    render->RenderFrame(world);
    ASSERT_TRUE(render->SaveScreenshot(testing_support::BuildDir() / "board" /
                                       ("theme" + std::to_string(c.theme) + "_look.png")));
    bg->Destroy();
    // Runs a frame after the background is destroyed, so each theme starts without the previous
    // one and errors from its removal reach the log checks below.
    world.Update({1.0f / 60, 1.0f / 60});
  }
  EXPECT_FALSE(log.Contains(engine::LogChannel::Error, ""));
  EXPECT_FALSE(log.Contains(engine::LogChannel::Warning, "template"));
}

}  // namespace
}  // namespace tessary
