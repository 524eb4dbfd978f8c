/*
 * Fills boxes, blits images and masks, and draws them under an affine transform, blending into
 * 32-bit pixels. Upright draws first cut the source part, the clip and the target down to one box,
 * then ForEachRun hands the stored runs of each row to the blending loop, so pixels outside the
 * runs are not visited. Transformed draws go through Sample, which walks frame pixels and maps
 * each back into the source. Both paths end in Over for premultiplied pixels or in Mix for a flat
 * colour. No state is kept between calls.
 */
#include "engine/render/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

PixelBox PixelBox::Intersect(const PixelBox& o) const {
  // Boxes that do not meet give an inverted box: [0, 2) and [5, 8) give x0 = 5, x1 = 2. Callers
  // test Empty() before using the size, and further intersections keep it empty because x0 only
  // grows and x1 only shrinks.
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

namespace raster {
namespace {

// Channel arithmetic: two 8-bit channels share one 32-bit multiply (red with blue, alpha
// with green). Weights run 0..256 so that 256 is exact identity.
constexpr uint32_t kRb = 0x00FF00FFu;
constexpr uint32_t kOpaque = 0xFF000000u;

// Stretches 0..255 to 0..256 so that a shift by 8 can replace a division by 255: 127 stays 127,
// 128 becomes 129 and 255 becomes 256.
inline uint32_t Weight(uint32_t alpha) { return alpha + (alpha >> 7); }

// A premultiplied pixel times k / 256.
inline uint32_t Scale(uint32_t p, uint32_t k) {
  // Red and blue are shifted down after the multiply; alpha and green are shifted down before it,
  // so their product lands in place and ~kRb drops the fractions. With k at most 256 no channel
  // runs into its neighbour.
  return (((p & kRb) * k >> 8) & kRb) | ((((p >> 8) & kRb) * k) & ~kRb);
}

// src (premultiplied, every colour at most its alpha) over an opaque dst.
inline uint32_t Over(uint32_t dst, uint32_t src) {
  // The sum below is a plain addition, so it relies on each source colour being at most its alpha.
  // Alpha 127 over white gives inv 129 and 255 * 129 >> 8 = 128, and 127 + 128 just reaches 255; a
  // larger colour would carry into the next channel.
  const uint32_t inv = 256 - Weight(src >> 24);
  const uint32_t rb = ((dst & kRb) * inv >> 8) & kRb;
  const uint32_t g = ((dst & 0xFF00u) * inv >> 8) & 0xFF00u;
  return kOpaque | ((src & 0xFFFFFFu) + rb + g);
}

// A colour (split into its red-blue and green parts) mixed into dst with weight k.
inline uint32_t Mix(uint32_t dst, uint32_t crb, uint32_t cg, uint32_t k) {
  // The two weights add up to 256, so a channel sum is at most 255 * 256 and stays in its 16 bits.
  const uint32_t ik = 256 - k;
  const uint32_t rb = ((crb * k + (dst & kRb) * ik) >> 8) & kRb;
  const uint32_t g = ((cg * k + (dst & 0xFF00u) * ik) >> 8) & 0xFF00u;
  return kOpaque | rb | g;
}

// Coverage m (0..255) under a draw weight aw (0..256), as a mixing weight.
inline uint32_t CoverWeight(uint32_t m, uint32_t aw) { return Weight((m * aw + 128) >> 8); }

// f runs 0..256, both ends exact. Mixing premultiplied pixels keeps every colour at most its
// alpha, as Over needs.
inline uint32_t Lerp(uint32_t p, uint32_t q, uint32_t f) {
  const uint32_t nf = 256 - f;
  return ((((p & kRb) * nf + (q & kRb) * f) >> 8) & kRb) |
         ((((p >> 8) & kRb) * nf + ((q >> 8) & kRb) * f) & ~kRb);
}

// Alpha is kept and the colours can only shrink, so the result is still a valid premultiplied
// pixel. A tint channel of 0x80 turns 255 into 255 * 129 >> 8 = 128.
inline uint32_t Modulate(uint32_t p, uint32_t tint) {
  const uint32_t r = ((p >> 16) & 0xFF) * Weight((tint >> 16) & 0xFF) >> 8;
  const uint32_t g = ((p >> 8) & 0xFF) * Weight((tint >> 8) & 0xFF) >> 8;
  const uint32_t b = (p & 0xFF) * Weight(tint & 0xFF) >> 8;
  return (p & kOpaque) | (r << 16) | (g << 8) | b;
}

// The frame box that the from part of a source lands on at (x, y), clipped.
PixelBox Landing(const PixelTarget& target, const PixelBox& clip, const PixelBox& from, int x, int y) {
  // Clipping may move the box's corner away from (x, y), so callers find source pixels by the
  // offset from.x0 - x: with from.x0 = 4 and x = 10, frame column 12 reads source column 6.
  return PixelBox{x, y, x + from.Width(), y + from.Height()}.Intersect(clip).Intersect(target.Bounds());
}

// Walks the runs a clipped blit covers: fn(frameRow, sourceRow, run part as [a, b) in
// source x, frame x of a, opaque).
template <class Runs, class Fn>
void ForEachRun(const PixelBox& dst, int ox, int oy, const Runs& runs, Fn fn) {
  // The visible columns in source coordinates, so that runs can be cut without converting each
  // one.
  const int ix0 = dst.x0 + ox, ix1 = dst.x1 + ox;
  for (int fy = dst.y0; fy < dst.y1; ++fy) {
    const int iy = fy + oy;
    for (const PixelRun& run : runs.RowRuns(iy)) {
      // Leaving the row here needs its runs in ascending x; a run out of order would be lost.
      if (run.x >= ix1) break;
      // A run at 2 of length 5 against the columns [4, 6) gives a = 4, b = 6; fn gets the start
      // and the length 2. A run wholly to the left ends with b <= a and is skipped.
      const int a = std::max(run.x, ix0), b = std::min(run.x + run.length, ix1);
      if (a < b) fn(fy, iy, a, b - a, a - ox, run.opaque);
    }
  }
}

// Frame pixels an image box covers once placed by m, widened by one pixel for the
// bilinear rim, clipped.
PixelBox TransformedBounds(const PixelTarget& target, const PixelBox& clip, const PixelBox& from,
                           const Affine2D& m) {
  // All four corners are needed, since under a turn or mirror any of them can be the outermost.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (float u : {float(from.x0), float(from.x1)})
    for (float v : {float(from.y0), float(from.y1)}) {
      Vec3 p = m.Apply(Vec3(u, v, 0));
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
  const PixelBox reach = target.Bounds().Intersect(clip);
  auto lo = [](float v, int floor) { return int(std::max(float(floor), std::floor(v) - 1)); };
  auto hi = [](float v, int ceil) { return int(std::min(float(ceil), std::ceil(v) + 1)); };
  // A shape well to the right of the reach comes out inverted, such as lo = 19 and hi = 10, and
  // Sample drops it as empty.
  return {lo(x0, reach.x0), lo(y0, reach.y0), hi(x1, reach.x1), hi(y1, reach.y1)};
}

// Bilinear sampling of a source whose texels are clear outside box: calls
// fn(frame pixel, sampled value) for each covered frame pixel where the sample is not clear.
template <class Texel, class Fn>
void Sample(const PixelTarget& target, const PixelBox& clip, const PixelBox& box, const Affine2D& toFrame,
            Texel texel, Fn fn) {
  // A transform squashed to zero size has no inverse to map frame pixels back with, so it draws
  // nothing.
  if (box.Empty() || !toFrame.IsInvertible()) return;
  const PixelBox dst = TransformedBounds(target, clip, box, toFrame);
  if (dst.Empty()) return;
  const Affine2D inv = toFrame.Inverse();
  for (int fy = dst.y0; fy < dst.y1; ++fy) {
    uint32_t* row = target.Row(fy);
    // Texel centres sit at half pixels: sample at (u - 0.5, v - 0.5) in texel indices.
    float u = inv.a * (float(dst.x0) + 0.5f) + inv.c * (float(fy) + 0.5f) + inv.tx - 0.5f;
    float v = inv.b * (float(dst.x0) + 0.5f) + inv.d * (float(fy) + 0.5f) + inv.ty - 0.5f;
    // One step right in the frame adds the inverse's (a, b) to the source position. The steps sit
    // in the loop header so that the continue below does not skip them.
    for (int fx = dst.x0; fx < dst.x1; ++fx, u += inv.a, v += inv.b) {
      // The extra texel on the low side is where the right or lower neighbours already lie in the
      // box, which gives the soft rim; beyond these limits all four are outside.
      if (u < float(box.x0) - 1 || v < float(box.y0) - 1 || u >= float(box.x1) || v >= float(box.y1))
        continue;
      const float fu = std::floor(u), fv = std::floor(v);
      const int x = int(fu), y = int(fv);
      // Rounded to the nearest 1/256 (as lround, without the library call: both are >= 0).
      const uint32_t wx = uint32_t(double((u - fu) * 256) + 0.5), wy = uint32_t(double((v - fv) * 256) + 0.5);
      // Neighbours outside the box read as zero even where the image has texels, so what lies
      // beside the part does not bleed into its edge.
      auto at = [&](int tx, int ty) {
        return tx < box.x0 || ty < box.y0 || tx >= box.x1 || ty >= box.y1 ? decltype(texel(0, 0)){}
                                                                          : texel(tx, ty);
      };
      // A weight can reach 256: a fraction of 0.999 gives 255.74, which rounds up and selects the
      // next texel entirely.
      fn(row[fx], at(x, y), at(x + 1, y), at(x, y + 1), at(x + 1, y + 1), wx, wy);
    }
  }
}

}  // namespace

void Fill(const PixelTarget& target, const PixelBox& clip, const PixelBox& area, uint32_t rgb, int alpha) {
  const PixelBox box = area.Intersect(clip).Intersect(target.Bounds());
  if (box.Empty() || alpha <= 0) return;
  rgb &= 0xFFFFFFu;
  if (alpha >= 255) {
    for (int y = box.y0; y < box.y1; ++y) std::fill_n(target.Row(y) + box.x0, box.Width(), kOpaque | rgb);
    return;
  }
  const uint32_t k = Weight(uint32_t(alpha)), crb = rgb & kRb, cg = rgb & 0xFF00u;
  for (int y = box.y0; y < box.y1; ++y) {
    uint32_t* d = target.Row(y) + box.x0;
    for (int i = 0; i < box.Width(); ++i) d[i] = Mix(d[i], crb, cg, k);
  }
}

void Blit(const PixelTarget& target, const PixelBox& clip, const Image& image, int x, int y, int alpha) {
  Blit(target, clip, image, {0, 0, image.width, image.height}, x, y, alpha);
}

void Blit(const PixelTarget& target, const PixelBox& clip, const Image& image, const PixelBox& part, int x,
          int y, int alpha) {
  // The corner left after this cut is what lands at (x, y): a part starting at column -2 puts
  // image column 0 at x.
  const PixelBox from = part.Intersect({0, 0, image.width, image.height});
  if (from.Empty() || alpha <= 0) return;
  const PixelBox dst = Landing(target, clip, from, x, y);
  if (dst.Empty()) return;
  // The cap keeps the weight within 256, the limit of the channel arithmetic.
  const uint32_t k = Weight(uint32_t(std::min(alpha, 255)));
  ForEachRun(dst, from.x0 - x, from.y0 - y, image.runs,
             [&](int fy, int iy, int ix, int n, int fx, bool opaque) {
               const uint32_t* s = image.pixels.data() + size_t(iy) * size_t(image.width) + ix;
               uint32_t* d = target.Row(fy) + fx;
               if (k == 256) {
                 if (opaque) {
                   // Copies the top byte too, so a run may be marked opaque only if its pixels
                   // have alpha 0xFF.
                   std::memcpy(d, s, size_t(n) * sizeof(uint32_t));
                 } else {
                   for (int i = 0; i < n; ++i) d[i] = Over(d[i], s[i]);
                 }
               } else {
                 for (int i = 0; i < n; ++i) d[i] = Over(d[i], Scale(s[i], k));
               }
             });
}

void BlitMask(const PixelTarget& target, const PixelBox& clip, const Mask& mask, const PixelBox& part, int x,
              int y, uint32_t rgb, int alpha) {
  const PixelBox from = part.Intersect({0, 0, mask.width, mask.height});
  if (from.Empty() || alpha <= 0) return;
  const PixelBox dst = Landing(target, clip, from, x, y);
  if (dst.Empty()) return;
  rgb &= 0xFFFFFFu;
  const uint32_t aw = Weight(uint32_t(std::min(alpha, 255))), crb = rgb & kRb, cg = rgb & 0xFF00u;
  ForEachRun(dst, from.x0 - x, from.y0 - y, mask.runs,
             [&](int fy, int iy, int ix, int n, int fx, bool opaque) {
               const uint8_t* s = mask.coverage.data() + size_t(iy) * size_t(mask.width) + ix;
               uint32_t* d = target.Row(fy) + fx;
               if (opaque && aw == 256) {
                 std::fill_n(d, n, kOpaque | rgb);
               } else {
                 // Full coverage adds no loss of its own: 255 under weight 129 gives (255 * 129 +
                 // 128) >> 8 = 128, which Weight turns back into 129.
                 for (int i = 0; i < n; ++i) d[i] = Mix(d[i], crb, cg, CoverWeight(s[i], aw));
               }
             });
}

void DrawTransformed(const PixelTarget& target, const PixelBox& clip, const Image& image,
                     const PixelBox& part, const Affine2D& imageToFrame, uint32_t tintRgb, int alpha) {
  if (alpha <= 0) return;
  const uint32_t k = Weight(uint32_t(std::min(alpha, 255)));
  const bool tinted = (tintRgb & 0xFFFFFFu) != 0xFFFFFFu;
  Sample(
      target, clip, part.Intersect({0, 0, image.width, image.height}), imageToFrame,
      [&](int x, int y) { return image.At(x, y); },
      [&](uint32_t& d, uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t wx, uint32_t wy) {
        if ((p00 | p10 | p01 | p11) == 0) return;
        uint32_t s = Lerp(Lerp(p00, p10, wx), Lerp(p01, p11, wx), wy);
        // Tint and alpha come after the interpolation, so they run once per frame pixel instead of
        // on four texels.
        if (tinted) s = Modulate(s, tintRgb);
        if (k != 256) s = Scale(s, k);
        d = Over(d, s);
      });
}

void DrawTransformedMask(const PixelTarget& target, const PixelBox& clip, const Mask& mask,
                         const Affine2D& maskToFrame, uint32_t rgb, int alpha) {
  if (alpha <= 0) return;
  rgb &= 0xFFFFFFu;
  const uint32_t aw = Weight(uint32_t(std::min(alpha, 255))), crb = rgb & kRb, cg = rgb & 0xFF00u;
  Sample(
      target, clip, {0, 0, mask.width, mask.height}, maskToFrame,
      [&](int x, int y) { return uint32_t(mask.At(x, y)); },
      [&](uint32_t& d, uint32_t m00, uint32_t m10, uint32_t m01, uint32_t m11, uint32_t wx, uint32_t wy) {
        // The sums stay unshifted until both directions are done, so rounding down happens once.
        // The largest, 255 * 256 * 256, fits in 32 bits and comes back as 255.
        const uint32_t top = m00 * (256 - wx) + m10 * wx, bottom = m01 * (256 - wx) + m11 * wx;
        const uint32_t m = (top * (256 - wy) + bottom * wy) >> 16;
        if (m > 0) d = Mix(d, crb, cg, CoverWeight(m, aw));
      });
}

}  // namespace raster
}  // namespace engine
