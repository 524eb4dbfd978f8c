// Drawing calls without a scene: primitives, text, caches and the design-pixel Canvas.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/render/render_test_helpers.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/world.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

using render_test::PixelDiff;

struct Fixture {
  testing_support::TempDir assets{"painter"};
  std::unique_ptr<RenderSystem> render;
  Fixture() {
    render_test::WriteShapePng(assets / "half.png", 16, render_test::Shape::LeftHalf);
    render_test::WriteShapePng(assets / "square.png", 16, render_test::Shape::Square);
    render = std::make_unique<RenderSystem>(render_test::Headless(), FileByteLoader(assets.Path()));
    render->BeginFrame();
  }
  Painter& P() { return render->GetPainter(); }
  uint32_t At(int x, int y) {
    render->Frame().Flush();
    return render->Frame().PixelRgb(x, y);
  }
  // Columns and rows that hold any pixel brighter than the background, within a box.
  Rect Ink(int x0, int y0, int x1, int y1) {
    render->Frame().Flush();
    int minX = x1, maxX = -1, minY = y1, maxY = -1;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if ((render->Frame().PixelRgb(x, y) & 0xFF) > 128) {
          minX = std::min(minX, x), maxX = std::max(maxX, x);
          minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    return {float(minX), float(minY), float(maxX - minX + 1), float(maxY - minY + 1)};
  }
};

TEST(Painter, TranslucentRoundedRectBlendsOnceWithRoundCorners) {
  Fixture f;
  f.P().FillRoundedRect({100, 100, 200, 120}, 30, Color(1, 1, 1, 0.5f));
  // Middle band, top strip, bottom strip and the corner discs' insides all get one blend.
  for (auto [x, y] : {std::pair{105, 160}, {200, 105}, {200, 214}, {200, 160}, {118, 118}, {282, 202}})
    EXPECT_LT(PixelDiff(f.At(x, y), 0x808080), 2) << x << "," << y;
  EXPECT_EQ(f.At(101, 101), 0u) << "outside the rounded corner";
  EXPECT_EQ(f.At(99, 160), 0u);
  EXPECT_EQ(f.At(300, 160), 0u);
  // A radius beyond half the side is clamped: a pill, not a broken shape.
  f.P().FillRoundedRect({100, 400, 300, 60}, 500, Color::White());
  EXPECT_EQ(f.At(250, 430), 0xFFFFFFu);
  EXPECT_EQ(f.At(101, 401), 0u);
}

TEST(Painter, CircleHasASoftRim) {
  Fixture f;
  f.P().FillCircle({270, 480}, 50, Color::White());
  EXPECT_EQ(f.At(270, 480), 0xFFFFFFu);
  EXPECT_EQ(f.At(270 + 45, 480), 0xFFFFFFu);
  EXPECT_EQ(f.At(270 + 37, 480 + 37), 0u);  // 52 px from the centre
  uint32_t rim = f.At(270 + 49, 480) & 0xFF;
  EXPECT_GT(rim, 60u);
}

TEST(Painter, TextSitsOnItsAnchorByAlignment) {
  Fixture f;
  TextStyle style;
  style.size = 40;
  style.weight = FontWeight::Bold;
  style.valign = TextVAlign::Middle;
  style.align = TextAlign::Left;
  f.P().DrawText("HELLO", style, {100, 100});
  style.align = TextAlign::Center;
  f.P().DrawText("HELLO", style, {270, 300});
  style.align = TextAlign::Right;
  f.P().DrawText("HELLO", style, {440, 500});
  Rect left = f.Ink(0, 50, 540, 150), centre = f.Ink(0, 250, 540, 350), right = f.Ink(0, 450, 540, 550);
  EXPECT_NEAR(left.x, 100, 5);
  EXPECT_NEAR(centre.center().x, 270, 2);
  EXPECT_NEAR(right.xMax(), 440, 5);
  // Capitals are centred on the anchor's y (the optical middle).
  EXPECT_NEAR(left.center().y, 100, 1.5);
  EXPECT_NEAR(centre.center().y, 300, 1.5);
  EXPECT_GT(left.height, 24);  // Lato's cap height is about 0.72 of the size
  EXPECT_LT(left.height, 33);
}

TEST(Painter, MeasuresAndWrapsText) {
  Fixture f;
  TextStyle style;
  style.size = 30;
  Vec2 small = f.P().MeasureText("Word puzzle", style);
  style.size = 60;
  Vec2 big = f.P().MeasureText("Word puzzle", style);
  EXPECT_NEAR(big.x / small.x, 2, 0.1);
  EXPECT_NEAR(big.y / small.y, 2, 0.1);
  style.wrapWidth = 200;
  Vec2 wrapped = f.P().MeasureText("Find every word hidden in the grid of letters", style);
  EXPECT_LE(wrapped.x, 200);
  EXPECT_GT(wrapped.y, big.y * 3);
  Vec2 lines = f.P().MeasureText("one\ntwo", TextStyle{});
  EXPECT_GT(lines.y, f.P().MeasureText("one", TextStyle{}).y * 1.8f);
  EXPECT_EQ(f.P().MeasureText("", style), Vec2());
}

TEST(Painter, TextCacheDropsTextsNoLongerDrawn) {
  Fixture f;
  TextCache& cache = f.render->Texts();
  ASSERT_NE(cache.Get("kept", FontWeight::Regular, 20), nullptr);
  ASSERT_NE(cache.Get("dropped", FontWeight::Regular, 20), nullptr);
  EXPECT_EQ(cache.Get("kept", FontWeight::Regular, 20), cache.Get("kept", FontWeight::Regular, 20));
  EXPECT_NE(cache.Get("kept", FontWeight::Regular, 20), cache.Get("kept", FontWeight::Bold, 20));
  for (int i = 0; i <= TextCache::kKeepFrames; ++i) {
    cache.Get("kept", FontWeight::Regular, 20);
    cache.EndFrame();
  }
  EXPECT_EQ(cache.Count(), 1u);
}

TEST(Painter, TexturesFlipAndTint) {
  Fixture f;
  Texture half = f.render->Textures().Get("half.png");
  ASSERT_TRUE(half);
  QuadStyle style;
  style.tint = Color(1, 0, 0, 1);
  f.P().DrawTexture(half, std::nullopt, {100, 100, 100, 100}, style);
  style.flipX = true;
  f.P().DrawTexture(half, std::nullopt, {300, 100, 100, 100}, style);
  EXPECT_EQ(f.At(120, 150), 0xFF0000u);
  EXPECT_EQ(f.At(180, 150), 0u);
  EXPECT_EQ(f.At(320, 150), 0u);
  EXPECT_EQ(f.At(380, 150), 0xFF0000u);
  // A source rectangle picks part of the texture: the left quarter is opaque.
  f.P().DrawTexture(half, Rect{0, 0, 4, 16}, {100, 300, 100, 100}, {});
  EXPECT_EQ(f.At(190, 350), 0xFFFFFFu);
}

TEST(Painter, ScaledCopiesAreReusedAndStayWithinTheCacheBudget) {
  Fixture f;
  Texture square = f.render->Textures().Get("square.png");
  ASSERT_TRUE(square);
  ScaledImageCache& cache = f.P().ScaledImages();
  // The same size and tint twice: one copy, drawn twice.
  f.P().DrawTexture(square, std::nullopt, {10, 10, 72, 72}, {});
  f.P().DrawTexture(square, std::nullopt, {100, 10, 72, 72}, {});
  EXPECT_EQ(cache.Count(), 1u);
  EXPECT_EQ(f.At(40, 40), f.At(130, 40));
  // Drawn at its own size untinted: the texture itself, no copy.
  f.P().DrawTexture(square, std::nullopt, {200, 10, 16, 16}, {});
  EXPECT_EQ(cache.Count(), 1u);
  // A colour tween on a large quad: a new copy every frame, never over the budget.
  for (int i = 0; i < 6; ++i) {
    QuadStyle style;
    style.tint = Color(1, float(i) / 8, 0.5f, 1);
    const float side = 1000;
    f.P().DrawTexture(square, std::nullopt, {0, 0, side, side}, style);
    ASSERT_LE(cache.Bytes(), cache.Budget()) << i;
  }
  EXPECT_GT(cache.Evictions(), 0u);
  // A quad too large to keep is still drawn, straight from the texture.
  const size_t before = cache.Count();
  f.P().DrawTexture(square, std::nullopt, {0, 0, 5000, 5000}, {});
  EXPECT_EQ(cache.Count(), before);
  EXPECT_EQ(f.At(270, 480), 0xFFFFFFu);
}

TEST(Painter, AQuadTweenedInSizeIsNotCachedUntilItHoldsStill) {
  Fixture f;
  Texture square = f.render->Textures().Get("square.png");
  Texture half = f.render->Textures().Get("half.png");
  ASSERT_TRUE(square && half);
  ScaledImageCache& cache = f.P().ScaledImages();
  const ScaledImageKey stillKey{square.image->id, {0, 0, 16, 16}, 72, 72};
  // A still quad beside one growing every frame: past the budget were each size kept.
  float side = 0;
  for (int i = 0; i < 40; ++i) {
    f.render->BeginFrame();
    f.P().DrawTexture(square, std::nullopt, {10, 10, 72, 72}, {});
    side = 200 + 10 * float(i);
    f.P().DrawTexture(half, std::nullopt, {0, 300, side, side}, {});
    ASSERT_EQ(f.At(int(side * 0.25f), 300 + int(side / 2)), 0xFFFFFFu) << i;
    ASSERT_EQ(f.At(int(side * 0.75f), 300 + int(side / 2)), 0u) << i;
    ASSERT_EQ(f.At(40, 40), 0xFFFFFFu) << i;
  }
  EXPECT_EQ(cache.Count(), 2u) << "the still quad and the tween's first size";
  EXPECT_EQ(cache.Evictions(), 0u);
  EXPECT_TRUE(cache.Contains(stillKey));
  // Held at its last size: cached once, then reused.
  for (int i = 0; i < 3; ++i) {
    f.render->BeginFrame();
    f.P().DrawTexture(half, std::nullopt, {0, 300, side, side}, {});
  }
  EXPECT_EQ(cache.Count(), 3u);
  EXPECT_TRUE(cache.Contains(ScaledImageKey{half.image->id, {0, 0, 16, 16}, int(side), int(side)}));
}

TEST(TextureCache, ReportsMissingAndBadAssetsOnce) {
  Fixture f;
  TextureCache& cache = f.render->Textures();
  LogCapture log;
  EXPECT_FALSE(cache.Get("nope.png"));
  EXPECT_FALSE(cache.Get("nope.png"));
  EXPECT_EQ(log.Records().size(), 1u);
  EXPECT_TRUE(log.Contains(LogChannel::Error, "nope.png"));
  EXPECT_FALSE(cache.Put("junk.png", "not a picture"));
  EXPECT_TRUE(log.Contains("junk.png"));
  EXPECT_FALSE(cache.Contains("junk.png"));
  // After Unload the next Get tries again and finds the file that appeared meanwhile.
  ASSERT_TRUE(render_test::WriteShapePng(f.assets / "nope.png", 8, render_test::Shape::Square));
  EXPECT_FALSE(cache.Get("nope.png"));
  cache.Unload("nope.png");
  Texture t = cache.Get("nope.png");
  EXPECT_TRUE(t);
  EXPECT_EQ(t.width, 8);
  // The file loader stays inside its folder.
  ByteLoader loader = FileByteLoader(f.assets.Path());
  EXPECT_TRUE(loader("square.png"));
  EXPECT_FALSE(loader("../square.png"));
  EXPECT_FALSE(loader((f.assets / "square.png").string()));
}

TEST(Canvas, DrawsInDesignPixelsWithNestedClips) {
  Fixture f;
  Canvas& canvas = f.render->GetCanvas();
  EXPECT_FLOAT_EQ(canvas.Scale(), 0.5f);
  canvas.PushClip({0, 0, 1080, 1920});
  canvas.PushClip({540, 960, 1080, 1920});  // intersected: the lower right quarter
  canvas.FillRect({0, 0, 1080, 1920}, Color::White());
  EXPECT_EQ(f.At(400, 700), 0xFFFFFFu);
  EXPECT_EQ(f.At(100, 700), 0u);
  EXPECT_EQ(f.At(400, 100), 0u);
  canvas.PopClip();
  canvas.FillRect({0, 0, 200, 200}, Color(1, 0, 0, 1));
  EXPECT_EQ(f.At(50, 50), 0xFF0000u);
  canvas.PopClip();
  LogCapture log;
  canvas.PopClip();
  EXPECT_TRUE(log.Contains(LogChannel::Error, "PopClip"));
  Vec2 measured = canvas.MeasureText("Lato", TextStyle{});
  EXPECT_NEAR(measured.x, f.P().MeasureText("Lato", TextStyle{}).x, 4) << "design and frame pixels agree";
}

TEST(Canvas, ShowsASceneNodeThroughAGivenTransform) {
  Fixture f;
  World world;
  f.render->Attach(world);
  Node* node = world.CreateNode("Graph");
  auto* sr = node->AddComponent<SpriteRenderer>();
  Sprite sprite;
  sprite.texture = "square.png";
  sr->sprite = sprite;
  sr->size = Vec2{1, 1};
  // One world unit is 100 design pixels; the node's origin sits at design (540, 960).
  Affine2D worldToDesign;
  worldToDesign.a = 100;
  worldToDesign.d = -100;
  worldToDesign.tx = 540;
  worldToDesign.ty = 960;
  f.render->GetCanvas().DrawSceneNode(*node, worldToDesign);
  EXPECT_EQ(f.At(270, 480), 0xFFFFFFu);
  EXPECT_EQ(f.At(270 + 23, 480), 0xFFFFFFu);
  EXPECT_EQ(f.At(270 + 27, 480), 0u);
}

}  // namespace
}  // namespace engine
