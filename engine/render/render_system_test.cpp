// The renderer with a scene: letterbox and coordinate mappings, draw order in pixels,
// camera viewports, blur, screenshots.
#include "engine/render/render_system.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/render/render_test_helpers.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/world.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

using render_test::PixelDiff;
using render_test::Rgb;

constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00;

struct Fixture {
  testing_support::TempDir assets{"render-system"};
  World world;
  std::unique_ptr<RenderSystem> render;

  explicit Fixture(int w = 540, int h = 960) {
    render_test::WriteShapePng(assets / "square.png", 16, render_test::Shape::Square);
    render_test::WriteShapePng(assets / "half.png", 16, render_test::Shape::LeftHalf);
    render_test::WriteShapePng(assets / "corner.png", 16, render_test::Shape::TopLeft);
    render = std::make_unique<RenderSystem>(render_test::Headless(w, h), FileByteLoader(assets.Path()));
    render->Attach(world);
  }
  Camera* AddCamera(float depth, CameraClear clear, Color color = Color::Black()) {
    Node* n = world.CreateNode("Camera");
    n->SetLocalPosition({0, 0, -10});
    auto* c = n->AddComponent<Camera>();
    c->orthographicSize = 5;
    c->depth = depth;
    c->clear = clear;
    c->clearColor = color;
    return c;
  }
  SpriteRenderer* AddSquare(Vec3 at, float size, uint32_t rgb, int order = 0) {
    Node* n = world.CreateNode("Square");
    n->SetLocalPosition(at);
    auto* sr = n->AddComponent<SpriteRenderer>();
    Sprite s;
    s.texture = "square.png";
    sr->sprite = s;
    sr->size = Vec2{size, size};
    sr->color = Color::FromHex(rgb);
    sr->sortingOrder = order;
    return sr;
  }
  uint32_t At(int x, int y) { return render->Frame().PixelRgb(x, y); }
  uint32_t Centre() { return At(270, 480); }
};

TEST(Letterbox, FitsContentCentredAtOneScale) {
  struct Case {
    Vec2 outer;
    float scale;
    Vec2 offset;
  } cases[] = {
      {{540, 960}, 1, {0, 0}},     // the same shape
      {{1080, 960}, 1, {270, 0}},  // wider: bars left and right
      {{540, 1920}, 1, {0, 480}},  // taller: bars above and below
      {{270, 480}, 0.5f, {0, 0}},  // smaller
      {{1920, 1080}, 1.125f, {656.25f, 0}},
  };
  for (const Case& c : cases) {
    Letterbox box({540, 960}, c.outer);
    EXPECT_FLOAT_EQ(box.Scale(), c.scale) << c.outer.x << "x" << c.outer.y;
    EXPECT_FLOAT_EQ(box.Offset().x, c.offset.x);
    EXPECT_FLOAT_EQ(box.Offset().y, c.offset.y);
    Vec2 p{123, 456};
    Vec2 back = box.OuterToContent(box.ContentToOuter(p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
  }
  Letterbox wide({540, 960}, {1080, 960});
  EXPECT_FALSE(wide.InsideContent({100, 480}));  // on the left bar
  EXPECT_TRUE(wide.InsideContent({540, 480}));
}

TEST(RenderSystem, ScreenToWorldAndBackThroughTheLetterbox) {
  Fixture f;
  Camera* camera = f.AddCamera(0, CameraClear::SolidColor);
  camera->GetNode().SetLocalPosition({2, 1, -10});
  // A window twice as wide as the frame: the frame sits in its middle half.
  Letterbox window({540, 960}, {1080, 960});
  auto windowToWorld = [&](Vec2 w) {
    Vec2 frame = window.OuterToContent(w);
    return camera->ScreenToWorldPoint(Vec3(frame.x, 960 - frame.y, 10));
  };
  Vec3 centre = windowToWorld({540, 480});
  EXPECT_NEAR(centre.x, 2, 1e-4);
  EXPECT_NEAR(centre.y, 1, 1e-4);
  // The frame's top-left corner (window x 270) is the camera's top-left world corner.
  Vec3 corner = windowToWorld({270, 0});
  EXPECT_NEAR(corner.x, 2 - 5 * 0.5625f, 1e-4);
  EXPECT_NEAR(corner.y, 1 + 5, 1e-4);
  for (Vec2 w : {Vec2{300, 40}, Vec2{777, 901}, Vec2{540, 480}}) {
    Vec3 screen = camera->WorldToScreenPoint(windowToWorld(w));
    Vec2 back = window.ContentToOuter({screen.x, 960 - screen.y});
    EXPECT_NEAR(back.x, w.x, 1e-3);
    EXPECT_NEAR(back.y, w.y, 1e-3);
  }
  // Design pixels and screen pixels: the design's top-left is the screen's top-left.
  Vec2 s = f.render->DesignToScreen({0, 0});
  EXPECT_FLOAT_EQ(s.x, 0);
  EXPECT_FLOAT_EQ(s.y, 960);
  Vec2 d = f.render->ScreenToDesign(f.render->DesignToScreen({300, 1500}));
  EXPECT_NEAR(d.x, 300, 1e-3);
  EXPECT_NEAR(d.y, 1500, 1e-3);
  // Headless, the window is the frame.
  Vec2 wd = f.render->WindowToDesign({270, 480});
  EXPECT_NEAR(wd.x, 540, 1e-3);
  EXPECT_NEAR(wd.y, 960, 1e-3);
}

TEST(RenderSystem, SortingDecidesWhatIsOnTop) {
  struct Case {
    int redOrder, blueOrder;
    float redZ, blueZ;
    uint32_t expected;
  } cases[] = {
      {1, 0, 0, 0, kRed},                        // higher order on top
      {0, 1, 0, 0, kBlue}, {0, 0, 1, 0, kBlue},  // same order: nearer (smaller z) on top
      {0, 0, -1, 0, kRed}, {0, 0, 0, 0, kBlue},  // all equal: created later on top
  };
  for (const Case& c : cases) {
    Fixture f;
    f.AddCamera(0, CameraClear::SolidColor);
    f.AddSquare({0, 0, c.redZ}, 2, kRed, c.redOrder);
    f.AddSquare({0, 0, c.blueZ}, 2, kBlue, c.blueOrder);
    f.render->RenderFrame(f.world);
    EXPECT_EQ(f.Centre(), c.expected) << c.redOrder << " " << c.blueOrder << " " << c.redZ << " " << c.blueZ;
  }
  Fixture f;
  f.world.SortingLayers().Add("Front");
  f.AddCamera(0, CameraClear::SolidColor);
  f.AddSquare({0, 0, 0}, 2, kRed, 100);
  f.AddSquare({0, 0, 0}, 2, kBlue, -100)->sortingLayer = "Front";
  f.render->RenderFrame(f.world);
  EXPECT_EQ(f.Centre(), kBlue) << "a later sorting layer beats any order";
}

TEST(RenderSystem, CamerasDrawByDepthInTheirViewportsAndLayers) {
  Fixture f;
  Camera* front = f.AddCamera(5, CameraClear::Nothing);
  Camera* back = f.AddCamera(-1, CameraClear::SolidColor, Color::FromHex(kGreen));
  int ui = f.world.Layers().NameToLayer("UI");
  back->cullingMask = ~(1u << ui);
  front->cullingMask = 1u << ui;
  f.AddSquare({0, 0, 0}, 2, kRed, 50);                            // drawn by the back camera
  f.AddSquare({0, 0, 0}, 1, kBlue, -50)->GetNode().SetLayer(ui);  // drawn later by the front one
  f.render->RenderFrame(f.world);
  EXPECT_EQ(f.Centre(), kBlue);
  EXPECT_EQ(f.At(270, 480 - 70), kRed);
  EXPECT_EQ(f.At(10, 10), kGreen);

  // A camera on the left half clears and draws only there.
  Fixture g;
  Camera* left = g.AddCamera(0, CameraClear::SolidColor, Color::FromHex(kGreen));
  left->viewport = {0, 0, 0.5f, 1};
  g.render->RenderFrame(g.world);
  EXPECT_EQ(g.At(100, 480), kGreen);
  EXPECT_EQ(g.At(400, 480), 0u);
}

TEST(RenderSystem, ACameraFlaggedOverUiDrawsAfterTheToolkitsRoot) {
  Fixture f;
  Camera* game = f.AddCamera(0, CameraClear::SolidColor, Color::FromHex(kGreen));
  Camera* over = f.AddCamera(1, CameraClear::Nothing);
  over->drawOverUi = true;
  int ui = f.world.Layers().NameToLayer("UI");
  game->cullingMask = ~(1u << ui);
  over->cullingMask = 1u << ui;
  f.AddSquare({0, 0, 0}, 2, kRed, 5000);                          // under the screen whatever its order
  f.AddSquare({0, 0, 0}, 1, kBlue, -50)->GetNode().SetLayer(ui);  // over it
  // The screen: a white panel over the whole design.
  f.render->SetUiHook([](Canvas& canvas) { canvas.FillRect({0, 0, 1080, 1920}, Color::White()); });
  f.render->RenderFrame(f.world);
  EXPECT_EQ(f.Centre(), kBlue);
  EXPECT_EQ(f.At(270, 480 - 70), 0xFFFFFFu);
  // Unflagged, the same camera is covered by the screen like any other.
  over->drawOverUi = false;
  f.render->RenderFrame(f.world);
  EXPECT_EQ(f.Centre(), 0xFFFFFFu);
}

TEST(RenderSystem, SpriteFlipsRotationAndTint) {
  Fixture f;
  f.AddCamera(0, CameraClear::SolidColor);
  // A square rotated 45 degrees: its corner region is empty, its diagonal reaches further.
  SpriteRenderer* sr = f.AddSquare({0, 0, 0}, 2, 0xFFFFFF);
  sr->GetNode().SetLocalRotation(45);
  sr->color = Color(1, 1, 1, 0.5f);
  f.render->RenderFrame(f.world);
  // 2 units = 192 px; the upright square's corner (270 + 90, 480 - 90) is outside the diamond.
  EXPECT_EQ(f.At(270 + 90, 480 - 90), 0u);
  EXPECT_LT(PixelDiff(f.At(270 + 130, 480), 0x808080), 3) << "the diamond's tip, at half alpha";

  // A sprite pivoted on its left edge, whose texture is opaque on its left half: flipX
  // mirrors it about the node's origin, so it then extends to the left with its opaque half
  // still next to the origin.
  Fixture g;
  g.AddCamera(0, CameraClear::SolidColor);
  SpriteRenderer* half = g.AddSquare({0, 0, 0}, 2, 0xFFFFFF);
  half->sprite->texture = "half.png";
  half->sprite->pivot = {0, 0.5f};
  g.render->RenderFrame(g.world);
  EXPECT_EQ(g.At(270 + 48, 480), 0xFFFFFFu);
  EXPECT_EQ(g.At(270 + 144, 480), 0u);
  EXPECT_EQ(g.At(270 - 48, 480), 0u);
  half->flipX = true;
  g.render->RenderFrame(g.world);
  EXPECT_EQ(g.At(270 - 48, 480), 0xFFFFFFu);
  EXPECT_EQ(g.At(270 - 144, 480), 0u);
  EXPECT_EQ(g.At(270 + 48, 480), 0u);
  half->flipX = false;
  half->GetNode().SetLocalScale({-1, 1, 1});  // a negative scale mirrors the same way
  g.render->RenderFrame(g.world);
  EXPECT_EQ(g.At(270 - 48, 480), 0xFFFFFFu);
  EXPECT_EQ(g.At(270 - 144, 480), 0u);
  EXPECT_EQ(g.At(270 + 48, 480), 0u);
  half->flipX = true;  // both: mirrored twice
  g.render->RenderFrame(g.world);
  EXPECT_EQ(g.At(270 + 48, 480), 0xFFFFFFu);
  EXPECT_EQ(g.At(270 - 48, 480), 0u);

  // Mirrors keep top and bottom apart from left and right: a texture opaque only on its
  // top-left quarter, centred on the node (96 px to each side).
  struct Mirror {
    Vec3 scale;
    bool flipX, flipY;
    int opaqueX, opaqueY;  // offsets from the centre of the quarter that is opaque
  } mirrors[] = {
      {{1, 1, 1}, false, false, -48, -48}, {{-1, 1, 1}, false, false, 48, -48},
      {{1, -1, 1}, false, false, -48, 48}, {{1, 1, 1}, true, false, 48, -48},
      {{1, 1, 1}, false, true, -48, 48},   {{-1, -1, 1}, false, false, 48, 48},
  };
  for (const Mirror& m : mirrors) {
    Fixture h;
    h.AddCamera(0, CameraClear::SolidColor);
    SpriteRenderer* corner = h.AddSquare({0, 0, 0}, 2, 0xFFFFFF);
    corner->sprite->texture = "corner.png";
    corner->flipX = m.flipX;
    corner->flipY = m.flipY;
    corner->GetNode().SetLocalScale(m.scale);
    h.render->RenderFrame(h.world);
    for (int qx : {-48, 48})
      for (int qy : {-48, 48})
        EXPECT_EQ(h.At(270 + qx, 480 + qy), qx == m.opaqueX && qy == m.opaqueY ? 0xFFFFFFu : 0u)
            << "scale " << m.scale.x << "," << m.scale.y << " flips " << m.flipX << m.flipY << " at " << qx
            << "," << qy;
  }
}

TEST(RenderSystem, BackgroundBlurSoftensOnlyThatCamera) {
  Fixture f;
  Camera* bg = f.AddCamera(0, CameraClear::SolidColor);
  bg->blur = true;
  f.AddSquare({-2.5f, 0, 0}, 5, 0xFFFFFF);  // white left half (x < 270), black right half
  f.render->RenderFrame(f.world);
  uint32_t edge = f.At(270, 480);
  EXPECT_GT(edge & 0xFF, 40u);
  EXPECT_LT(edge & 0xFF, 215u);
  EXPECT_EQ(f.At(30, 480), 0xFFFFFFu);
  EXPECT_EQ(f.At(500, 480), 0u);

  bg->blur = false;
  f.render->RenderFrame(f.world);
  EXPECT_TRUE(f.At(269, 480) == 0xFFFFFFu && f.At(271, 480) == 0u) << "a hard edge without blur";
}

TEST(RenderSystem, ScreenshotHoldsTheFrame) {
  Fixture f;
  f.AddCamera(0, CameraClear::SolidColor, Color::FromHex(0x336699));
  f.AddSquare({0, 0, 0}, 1, kRed);
  f.render->RenderFrame(f.world);
  testing_support::TempDir out("render-shot");
  ASSERT_TRUE(f.render->SaveScreenshot(out / "deep/shot.png"));
  SDL_Surface* loaded = IMG_Load((out / "deep/shot.png").string().c_str());
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_EQ(rgb->w, 540);
  int mismatches = 0;
  for (int y = 0; y < rgb->h; y += 7)
    for (int x = 0; x < rgb->w; x += 7) {
      uint32_t p =
          reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(rgb->pixels) + y * rgb->pitch)[x] & 0xFFFFFF;
      mismatches += p != f.At(x, y);
    }
  SDL_FreeSurface(rgb);
  EXPECT_EQ(mismatches, 0);
  EXPECT_FALSE(f.render->SaveScreenshot("/proc/no/such/dir/shot.png"));
}

TEST(RenderSystem, AttachGivesTheWorldScreenAndTextureSizes) {
  Fixture f(270, 480);
  EXPECT_EQ(f.world.ScreenSize(), Vec2Int(270, 480));
  EXPECT_EQ(f.world.TextureSize("square.png"), Vec2Int(16, 16));
  EXPECT_EQ(f.world.TextureSize("missing.png"), std::nullopt);
  // A sprite without an explicit size is its pixels ÷ pixels per unit.
  SpriteRenderer* sr = f.AddSquare({0, 0, 0}, 1, kRed);
  sr->size.reset();
  EXPECT_FLOAT_EQ(sr->DrawnSize().x, 0.16f);
}

}  // namespace
}  // namespace engine
