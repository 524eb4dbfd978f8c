// The software rasteriser and the image scaler: exact pixels for small cases.
#include "engine/render/raster.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/image_scale.h"

namespace engine {
namespace {

// The target points into this object's own vector, so a copied Frame would still draw into the
// pixels of the one it was copied from.
struct Frame {
  std::vector<uint32_t> pixels;
  PixelTarget target;
  Frame(int w, int h, uint32_t rgb) : pixels(size_t(w) * size_t(h), 0xFF000000u | rgb) {
    target = {pixels.data(), w, h, w};
  }
  uint32_t At(int x, int y) const { return target.Row(y)[x] & 0xFFFFFFu; }
};

// argb is premultiplied. The runs are indexed after the pixels are set because the blits walk the
// runs.
Image Solid(int w, int h, uint32_t argb) {
  Image image(w, h);
  for (uint32_t& p : image.pixels) p = argb;
  image.IndexRuns();
  return image;
}

TEST(Raster, FillsAndBlitsWithinTheClipAndBlendsOver) {
  Frame f(8, 8, 0x000000);
  // The clip is half-open: column 5 is the last one filled and 6 stays black.
  raster::Fill(f.target, {2, 2, 6, 6}, {0, 0, 8, 8}, 0xFF0000);
  EXPECT_EQ(f.At(1, 1), 0x000000u);
  EXPECT_EQ(f.At(2, 2), 0xFF0000u);
  EXPECT_EQ(f.At(5, 5), 0xFF0000u);
  EXPECT_EQ(f.At(6, 6), 0x000000u);

  // Half-alpha fill of white over red.
  raster::Fill(f.target, f.target.Bounds(), {2, 2, 3, 3}, 0xFFFFFF, 128);
  // Alpha 128 weighs 129, so green becomes 255 * 129 >> 8 = 128, while red is 255 on both sides
  // and stays exact.
  EXPECT_NEAR(int(f.At(2, 2) >> 8 & 0xFF), 128, 1);
  EXPECT_EQ(f.At(2, 2) >> 16, 0xFFu);

  // Opaque image copied, premultiplied half-transparent one blended, clear pixels skipped.
  Image image(3, 1);
  image.pixels = {0xFF00FF00u, 0x80000080u, 0x00000000u};
  image.IndexRuns();
  Frame g(4, 1, 0xFF0000);
  raster::Blit(g.target, g.target.Bounds(), image, 1, 0);
  EXPECT_EQ(g.At(0, 0), 0xFF0000u);
  EXPECT_EQ(g.At(1, 0), 0x00FF00u);
  // Red keeps 127/256 of its value, 255 * 127 >> 8 = 126, inside the tolerance of one.
  EXPECT_NEAR(int(g.At(2, 0) >> 16), 127, 1);
  EXPECT_NEAR(int(g.At(2, 0) & 0xFF), 128, 1);
  EXPECT_EQ(g.At(3, 0), 0xFF0000u);

  // Blits past the frame's edges are cut, not wrapped.
  Frame h(4, 4, 0x000000);
  // At x = -2 only source columns 2 and 3 are visible, on frame columns 0 and 1; at y = 3 only
  // source row 0 is.
  raster::Blit(h.target, h.target.Bounds(), Solid(4, 4, 0xFFFFFFFFu), -2, 3);
  EXPECT_EQ(h.At(0, 3), 0xFFFFFFu);
  EXPECT_EQ(h.At(2, 3), 0x000000u);
  EXPECT_EQ(h.At(0, 2), 0x000000u);
}

TEST(Raster, MasksDrawInOneColourByCoverage) {
  Mask mask(2, 1);
  mask.coverage = {255, 0};
  mask.IndexRuns();
  Frame f(2, 1, 0x000000);
  raster::BlitMask(f.target, f.target.Bounds(), mask, {0, 0, 2, 1}, 0, 0, 0x00FF00);
  EXPECT_EQ(f.At(0, 0), 0x00FF00u);
  EXPECT_EQ(f.At(1, 0), 0x000000u);
}

TEST(ImageScale, AveragesWhenShrinkingAndAppliesMirrorAndTint) {
  Image source(2, 1);
  source.pixels = {0xFFFF0000u, 0xFF0000FFu};  // red, blue
  source.IndexRuns();
  Image half = ScaleImage(source, {0, 0, 2, 1}, 1, 1);
  // The true mean is 127.5, so the tolerance accepts rounding either way.
  EXPECT_NEAR(int(half.At(0, 0) >> 16 & 0xFF), 128, 1);
  EXPECT_NEAR(int(half.At(0, 0) & 0xFF), 128, 1);
  EXPECT_EQ(half.At(0, 0) >> 24, 0xFFu);

  Image mirrored = ScaleImage(source, {0, 0, 2, 1}, 2, 1, true);
  EXPECT_EQ(mirrored.At(0, 0), 0xFF0000FFu);
  EXPECT_EQ(mirrored.At(1, 0), 0xFFFF0000u);

  // White makes the result equal the tint itself, so all channels can be checked exactly.
  Image tinted = ScaleImage(Solid(1, 1, 0xFFFFFFFFu), {0, 0, 1, 1}, 1, 1, false, false, 0x80FF00);
  EXPECT_EQ(tinted.At(0, 0), 0xFF80FF00u);
  EXPECT_NE(tinted.id, source.id);
}

}  // namespace
}  // namespace engine
