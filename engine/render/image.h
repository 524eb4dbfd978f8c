#pragma once
// Pixels the software rasteriser draws from, row-major without padding:
//   Image  premultiplied ARGB (0xAARRGGBB, each colour already multiplied by the alpha):
//          decoded textures and their scaled, tinted copies;
//   Mask   coverage 0..255, drawn in one colour: set text and anti-aliased discs.
// Both index, per row, the runs of pixels that are not fully clear, each run either fully
// opaque (copied or filled without blending) or partly covered (blended); clear pixels
// are in no run and cost nothing to draw. Call IndexRuns after filling the pixels.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

struct PixelRun {
  int32_t x = 0;
  int32_t length = 0;
  bool opaque = false;
};

// Runs by row: RowRuns(y) lists row y's runs left to right.
class RunIndex {
 public:
  // alphaAt(x, y) gives a pixel's alpha or coverage.
  template <class AlphaAt>
  void Build(int width, int height, AlphaAt alphaAt);
  std::span<const PixelRun> RowRuns(int y) const {
    return {_runs.data() + _rowStart[size_t(y)], _runs.data() + _rowStart[size_t(y) + 1]};
  }
  size_t Bytes() const {
    return _runs.capacity() * sizeof(PixelRun) + _rowStart.capacity() * sizeof(uint32_t);
  }

 private:
  std::vector<PixelRun> _runs;
  std::vector<uint32_t> _rowStart;  // height + 1 offsets into _runs
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  // Unique in the process: caches derived from an image key on it, never on its address.
  uint64_t id = 0;
  RunIndex runs;
  bool opaque = false;  // every pixel fully opaque (set by IndexRuns)

  Image() = default;
  Image(int w, int h);  // clear pixels, a fresh id
  uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  void IndexRuns();
  size_t Bytes() const { return sizeof(Image) + pixels.capacity() * sizeof(uint32_t) + runs.Bytes(); }
};

struct Mask {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> coverage;
  RunIndex runs;

  Mask() = default;
  Mask(int w, int h);  // empty coverage
  uint8_t At(int x, int y) const { return coverage[size_t(y) * size_t(width) + size_t(x)]; }
  void IndexRuns();
  size_t Bytes() const { return sizeof(Mask) + coverage.capacity() + runs.Bytes(); }
};

// A new id for an image (see Image::id).
uint64_t NewImageId();

// A premultiplied, indexed copy of a surface of any format; nothing when SDL cannot
// convert it.
std::optional<Image> ImageFromSurface(SDL_Surface* surface);
// The alpha of a surface of any format as a mask (white text from the font engine).
std::optional<Mask> MaskFromSurfaceAlpha(SDL_Surface* surface);

template <class AlphaAt>
void RunIndex::Build(int width, int height, AlphaAt alphaAt) {
  _runs.clear();
  _rowStart.assign(size_t(height) + 1, 0);
  for (int y = 0; y < height; ++y) {
    _rowStart[size_t(y)] = uint32_t(_runs.size());
    int x = 0;
    while (x < width) {
      unsigned a = alphaAt(x, y);
      if (a == 0) {
        ++x;
        continue;
      }
      const bool opaque = a == 255;
      int end = x + 1;
      while (end < width) {
        unsigned b = alphaAt(end, y);
        if (b == 0 || (b == 255) != opaque) break;
        ++end;
      }
      _runs.push_back({x, end - x, opaque});
      x = end;
    }
  }
  _rowStart[size_t(height)] = uint32_t(_runs.size());
  _runs.shrink_to_fit();
}

}  // namespace engine
