#pragma once
// Shared by the render tests: small generated textures and a headless renderer.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/file_io.h"
#include "engine/core/math.h"
#include "engine/render/render_system.h"

namespace engine::render_test {

enum class Shape { Square, Tile, Dot, LeftHalf, TopLeft };

// Writes a white RGBA PNG: a plain square, a tile (rounded by radius, with a darker lower
// band), a soft dot, or a square opaque only on its left half or its top-left quarter.
inline bool WriteShapePng(const std::filesystem::path& path, int size, Shape shape, float radius = 0) {
  const bool soft = shape == Shape::Dot;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  const float half = size * 0.5f;
  for (int y = 0; y < size; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < size; ++x) {
      float px = x + 0.5f, py = y + 0.5f, cover;
      if (soft) {
        float d = std::sqrt((px - half) * (px - half) + (py - half) * (py - half)) / half;
        cover = Clamp01(1 - d);
      } else if (shape == Shape::Square) {
        cover = 1;
      } else if (shape == Shape::LeftHalf) {
        cover = x < size / 2 ? 1 : 0;
      } else if (shape == Shape::TopLeft) {
        cover = x < size / 2 && y < size / 2 ? 1 : 0;
      } else {
        float qx = std::max(std::fabs(px - half) - (half - radius), 0.0f);
        float qy = std::max(std::fabs(py - half) - (half - radius), 0.0f);
        cover = Clamp01(radius - std::sqrt(qx * qx + qy * qy) + 0.5f);
      }
      uint32_t shade =
          (shape == Shape::Tile && y >= size - size / 24) ? 0xD0 : 0xFF;  // the tile's lower edge
      row[x] = (uint32_t(std::lround(cover * 255)) << 24) | (shade << 16) | (shade << 8) | shade;
    }
  }
  bool ok = IMG_SavePNG(s, path.string().c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

inline RenderConfig Headless(int width = 540, int height = 960) {
  RenderConfig config;
  config.headless = true;
  config.frameWidth = width;
  config.frameHeight = height;
  return config;
}

// Channel difference of two 0xRRGGBB pixels (the largest of the three).
inline int PixelDiff(uint32_t a, uint32_t b) {
  int d = 0;
  for (int shift = 0; shift <= 16; shift += 8)
    d = std::max(d, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
  return d;
}

inline uint32_t Rgb(Color c) {
  auto byte = [](float v) { return uint32_t(std::lround(Clamp01(v) * 255)); };
  return (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}

// Compares the last frame with a golden PNG of the same size, within a tolerance for font
// rasteriser and scaler differences between library builds. TESSARY_UPDATE_GOLDEN=1 writes the
// golden instead (and skips); a failure writes the frame beside the build as actualPath.
inline void ExpectFrameMatchesGolden(RenderSystem& render, const std::filesystem::path& golden,
                                     const std::filesystem::path& actualPath) {
  if (std::getenv("TESSARY_UPDATE_GOLDEN")) {
    ASSERT_TRUE(render.SaveScreenshot(golden));
    GTEST_SKIP() << "golden written to " << golden;
  }
  SDL_Surface* loaded = IMG_Load(golden.string().c_str());
  ASSERT_NE(loaded, nullptr) << "no golden at " << golden;
  SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(expected, nullptr);
  FrameTarget& frame = render.Frame();
  const bool sameSize = expected->w == frame.Width() && expected->h == frame.Height();
  long total = 0, off = 0;
  for (int y = 0; sameSize && y < expected->h; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(expected->pixels) + y * expected->pitch);
    for (int x = 0; x < expected->w; ++x) {
      int d = PixelDiff(row[x] & 0xFFFFFF, frame.PixelRgb(x, y));
      total += d;
      off += d > 48 ? 1 : 0;
    }
  }
  const double pixels = double(expected->w) * expected->h;
  SDL_FreeSurface(expected);
  EXPECT_TRUE(sameSize) << golden << ": size differs from the frame";
  EXPECT_LT(double(total) / pixels, 1.5) << golden << ": mean channel difference";
  EXPECT_LT(double(off) / pixels, 0.003) << golden << ": share of pixels far from the golden";
  if (::testing::Test::HasFailure()) render.SaveScreenshot(actualPath);
}

}  // namespace engine::render_test
