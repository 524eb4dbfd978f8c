// The byte-bounded cache and the scaled-image cache built on it.
#include "engine/render/bounded_cache.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/image_scale.h"
#include "engine/render/scaled_image_cache.h"

namespace engine {
namespace {

TEST(BoundedCache, EvictsLeastRecentlyUsedToStayWithinItsBudget) {
  BoundedCache<int, std::string> cache(100);
  cache.Insert(1, "one", 40);
  cache.Insert(2, "two", 40);
  ASSERT_NE(cache.Find(1), nullptr);  // 1 is now the most recent
  cache.Insert(3, "three", 40);       // 120 > 100: the oldest (2) goes
  EXPECT_TRUE(cache.Contains(1));
  EXPECT_FALSE(cache.Contains(2));
  EXPECT_TRUE(cache.Contains(3));
  EXPECT_EQ(cache.Bytes(), 80u);
  EXPECT_EQ(cache.Evictions(), 1u);

  // Replacing a key counts its bytes once.
  cache.Insert(3, "THREE", 50);
  EXPECT_EQ(cache.Bytes(), 90u);
  EXPECT_EQ(*cache.Find(3), "THREE");

  // A value over the whole budget is kept alone.
  const std::string* big = cache.Insert(4, "big", 500);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(*big, "big");
  EXPECT_EQ(cache.Count(), 1u);
  EXPECT_EQ(cache.Bytes(), 500u);
  cache.Insert(5, "five", 10);
  EXPECT_FALSE(cache.Contains(4));
  EXPECT_EQ(cache.Bytes(), 10u);

  cache.Clear();
  EXPECT_EQ(cache.Count(), 0u);
  EXPECT_EQ(cache.Bytes(), 0u);
}

TEST(BoundedCache, ManySizesOfOneImageStayWithinTheBudget) {
  Image source(64, 64);
  for (uint32_t& p : source.pixels) p = 0xFF336699u;
  source.IndexRuns();
  const size_t budget = 256 * 1024;
  ScaledImageCache cache(budget);
  // A scale tween: a new size every frame, each asked for once.
  for (int size = 8; size <= 200; ++size) {
    const ScaledImageKey key{source.id, {0, 0, 64, 64}, size, size, false, false, 0xFFFFFF};
    ASSERT_EQ(cache.Find(key), nullptr);
    Image scaled = ScaleImage(source, key.from, size, size);
    const size_t bytes = scaled.Bytes();
    cache.Insert(key, std::move(scaled), bytes);
    EXPECT_LE(cache.Bytes(), std::max(budget, bytes)) << size;
  }
  EXPECT_GT(cache.Evictions(), 0u);
  // The latest sizes are still there.
  EXPECT_NE(cache.Find({source.id, {0, 0, 64, 64}, 200, 200, false, false, 0xFFFFFF}), nullptr);
  // The key tells tints, mirrors and parts apart.
  EXPECT_EQ(cache.Find({source.id, {0, 0, 64, 64}, 200, 200, true, false, 0xFFFFFF}), nullptr);
  EXPECT_EQ(cache.Find({source.id, {0, 0, 64, 64}, 200, 200, false, false, 0xFF0000}), nullptr);
  EXPECT_EQ(cache.Find({source.id, {0, 0, 32, 64}, 200, 200, false, false, 0xFFFFFF}), nullptr);
}

}  // namespace
}  // namespace engine
