#include "engine/render/image_scale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {

namespace {

using Pixel = std::array<float, 4>;  // a, r, g, b: premultiplied, 0..255

// For each output index, the source indices it reads and their weights.
struct Filter {
  std::vector<int> first;  // per output: offset into taps
  std::vector<int> count;  // per output: number of taps
  std::vector<int> index;  // source index of each tap
  std::vector<float> weight;
};

// Output i of outLength covers [i, i + 1) * srcLength / outLength of a source line of
// srcLength texels starting at srcStart.
Filter MakeFilter(int srcStart, int srcLength, int outLength, bool flip) {
  Filter f;
  f.first.resize(size_t(outLength));
  f.count.resize(size_t(outLength));
  const double step = double(srcLength) / double(outLength);
  for (int o = 0; o < outLength; ++o) {
    const int i = flip ? outLength - 1 - o : o;
    f.first[size_t(o)] = int(f.index.size());
    auto tap = [&](int k, double w) {
      if (w <= 0) return;
      f.index.push_back(srcStart + std::clamp(k, 0, srcLength - 1));
      f.weight.push_back(float(w));
    };
    if (step >= 1) {
      // Shrinking (or one to one): the average over the output pixel's footprint.
      const double a = i * step, b = (i + 1) * step;
      for (int k = int(std::floor(a)); k < int(std::ceil(b)); ++k)
        tap(k, (std::min(b, double(k + 1)) - std::max(a, double(k))) / step);
    } else {
      // Growing: a tent between the two nearest texel centres.
      const double c = (i + 0.5) * step - 0.5;
      const int k = int(std::floor(c));
      const double t = c - k;
      tap(k, 1 - t);
      tap(k + 1, t);
    }
    f.count[size_t(o)] = int(f.index.size()) - f.first[size_t(o)];
  }
  return f;
}

// Nearest whole number, halves away from zero, negatives to 0: the same as lround for
// these sums, without the library call. A float plus a half is exact in double.
inline uint32_t Round(float v) { return v > 0 ? uint32_t(double(v) + 0.5) : 0u; }

Pixel Unpack(uint32_t p) {
  return {float(p >> 24), float((p >> 16) & 0xFF), float((p >> 8) & 0xFF), float(p & 0xFF)};
}

}  // namespace

Image ScaleImage(const Image& source, const PixelBox& part, int width, int height, bool flipX, bool flipY,
                 uint32_t tintRgb) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  Image out(width, height);
  const PixelBox from = part.Intersect({0, 0, source.width, source.height});
  if (from.Empty()) {
    out.IndexRuns();
    return out;
  }
  const Filter fx = MakeFilter(from.x0, from.Width(), width, flipX);
  const Filter fy = MakeFilter(from.y0, from.Height(), height, flipY);

  // Across first, for the source rows of the part; then down.
  std::vector<Pixel> across(size_t(from.Height()) * size_t(width));
  std::vector<Pixel> row(size_t(source.width));
  for (int sy = from.y0; sy < from.y1; ++sy) {
    for (int sx = from.x0; sx < from.x1; ++sx) row[size_t(sx)] = Unpack(source.At(sx, sy));
    Pixel* dst = across.data() + size_t(sy - from.y0) * size_t(width);
    for (int o = 0; o < width; ++o) {
      Pixel sum{};
      for (int t = fx.first[size_t(o)], end = t + fx.count[size_t(o)]; t < end; ++t) {
        const Pixel& p = row[size_t(fx.index[size_t(t)])];
        const float w = fx.weight[size_t(t)];
        for (int c = 0; c < 4; ++c) sum[size_t(c)] += p[size_t(c)] * w;
      }
      dst[o] = sum;
    }
  }
  const float tint[3] = {float((tintRgb >> 16) & 0xFF) / 255.0f, float((tintRgb >> 8) & 0xFF) / 255.0f,
                         float(tintRgb & 0xFF) / 255.0f};
  for (int o = 0; o < height; ++o) {
    uint32_t* dst = out.pixels.data() + size_t(o) * size_t(width);
    for (int x = 0; x < width; ++x) {
      Pixel sum{};
      for (int t = fy.first[size_t(o)], end = t + fy.count[size_t(o)]; t < end; ++t) {
        const Pixel& p = across[size_t(fy.index[size_t(t)] - from.y0) * size_t(width) + size_t(x)];
        const float w = fy.weight[size_t(t)];
        for (int c = 0; c < 4; ++c) sum[size_t(c)] += p[size_t(c)] * w;
      }
      const uint32_t a = std::min(Round(sum[0]), 255u);
      auto channel = [&](int c) { return std::min(Round(sum[size_t(c) + 1] * tint[c]), a); };
      dst[x] = (a << 24) | (channel(0) << 16) | (channel(1) << 8) | channel(2);
    }
  }
  out.IndexRuns();
  return out;
}

}  // namespace engine
