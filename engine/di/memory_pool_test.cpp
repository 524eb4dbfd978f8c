/*
 * Checks MemoryPool both as a pool bound in a container, filled and injected when first resolved,
 * and as a bare pool sized by hand. The fixture binds a tile pool of three; its hooks append each
 * tile's serial to a list, so a test can read which tile was created, handed out, returned or
 * destroyed, and in what order. The expected serials rest on last-in, first-out reuse of inactive
 * items.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/memory_pool.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

struct Palette {
  std::string name = "classic";
};

// A pooled tile: injected from the pool's container when it is made.
struct Tile {
  static inline int made = 0;
  // Numbers tiles from 1 in the order they are constructed, pooled or not, so a hook line
  // identifies one object.
  int serial = ++made;
  Palette* palette = nullptr;
  char letter = '0';
  int row = -1;
  void Inject(Container& container) { palette = container.Resolve<Palette>(); }
};

// Records every hook with the tile's serial number.
class TilePool : public MemoryPool<Tile, char, int> {
 public:
  std::vector<std::string> hooks;

 protected:
  void OnCreated(Tile& tile) override { hooks.push_back("created " + std::to_string(tile.serial)); }
  void OnSpawned(Tile& tile, char letter, int row) override {
    tile.letter = letter;
    tile.row = row;
    hooks.push_back("spawned " + std::to_string(tile.serial) + " " + letter);
  }
  void OnDespawned(Tile& tile) override {
    tile.letter = '0';
    hooks.push_back("despawned " + std::to_string(tile.serial));
  }
  void OnDestroyed(Tile& tile) override { hooks.push_back("destroyed " + std::to_string(tile.serial)); }
};

class MemoryPoolTest : public ::testing::Test {
 protected:
  MemoryPoolTest() {
    // The counter is static and outlives each test; without this reset the serials expected below
    // would depend on which tests ran earlier.
    Tile::made = 0;
    container.Bind<Palette>();
    container.BindMemoryPool<TilePool>().WithInitialSize(3);
  }
  Container container;
};

TEST_F(MemoryPoolTest, FilledToInitialSizeWithInjectedItems) {
  EXPECT_EQ(Tile::made, 0);  // lazy like any binding
  TilePool* pool = container.Resolve<TilePool>();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->NumTotal(), 3);
  EXPECT_EQ(pool->NumInactive(), 3);
  EXPECT_EQ(pool->NumActive(), 0);
  EXPECT_THAT(pool->hooks, ElementsAre("created 1", "created 2", "created 3"));
  Tile* tile = pool->Spawn('A', 0);
  EXPECT_EQ(tile->palette, container.Resolve<Palette>());
}

TEST_F(MemoryPoolTest, HooksInOrderAndDespawnedItemIsReused) {
  TilePool& pool = *container.Resolve<TilePool>();
  pool.hooks.clear();
  Tile* tile = pool.Spawn('W', 2);
  EXPECT_EQ(tile->letter, 'W');
  EXPECT_EQ(tile->row, 2);
  EXPECT_TRUE(pool.IsSpawned(tile));
  pool.Despawn(tile);
  EXPECT_FALSE(pool.IsSpawned(tile));
  EXPECT_EQ(tile->letter, '0');
  Tile* again = pool.Spawn('X', 4);
  EXPECT_EQ(again, tile);
  EXPECT_EQ(again->row, 4);
  // Tile 3 was created last, so it is spawned first, and once returned it is next in line again.
  EXPECT_THAT(pool.hooks, ElementsAre("spawned 3 W", "despawned 3", "spawned 3 X"));
  EXPECT_EQ(pool.NumTotal(), 3);
}

TEST_F(MemoryPoolTest, GrowsWhenEmpty) {
  TilePool& pool = *container.Resolve<TilePool>();
  pool.hooks.clear();
  std::vector<Tile*> tiles;
  for (char letter : std::string("ABCD")) tiles.push_back(pool.Spawn(letter, 0));
  EXPECT_EQ(pool.NumTotal(), 4);
  EXPECT_EQ(pool.NumActive(), 4);
  EXPECT_EQ(pool.NumInactive(), 0);
  // The three ready tiles go out newest first; the fourth Spawn finds none left, so tile 4 is
  // created before its spawn hook runs.
  EXPECT_THAT(pool.hooks, ElementsAre("spawned 3 A", "spawned 2 B", "spawned 1 C", "created 4", "spawned 4 D"));
  EXPECT_EQ(tiles[3]->palette, container.Resolve<Palette>());
}

TEST_F(MemoryPoolTest, RefusesItemsThatAreNotOut) {
  TilePool& pool = *container.Resolve<TilePool>();
  Tile* tile = pool.Spawn('A', 0);
  pool.Despawn(tile);
  pool.hooks.clear();
  LogCapture capture;
  pool.Despawn(tile);  // twice
  Tile stranger;
  pool.Despawn(&stranger);
  pool.Despawn(nullptr);
  EXPECT_EQ(capture.Records().size(), 3u);
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "not spawned"));
  EXPECT_TRUE(pool.hooks.empty());
  EXPECT_EQ(pool.NumInactive(), 3);
  // Had the second Despawn stored the tile again, two spawns in a row would give out the same
  // pointer.
  EXPECT_NE(pool.Spawn('B', 0), pool.Spawn('C', 0));  // not handed out twice
}

TEST_F(MemoryPoolTest, ResizeAndClearDestroyOnlyInactiveItems) {
  TilePool& pool = *container.Resolve<TilePool>();
  Tile* kept = pool.Spawn('K', 0);
  pool.hooks.clear();
  pool.Resize(1);
  // With tile 3 out, a total of 1 leaves no room for inactive tiles, so both go, newest first.
  EXPECT_EQ(pool.NumTotal(), 1);
  EXPECT_TRUE(pool.IsSpawned(kept));
  EXPECT_THAT(pool.hooks, ElementsAre("destroyed 2", "destroyed 1"));
  pool.Resize(3);
  EXPECT_EQ(pool.NumInactive(), 2);
  pool.hooks.clear();
  pool.Clear();
  // Serials are not reused: Resize(3) made tiles 4 and 5 beside the active tile 3.
  EXPECT_THAT(pool.hooks, ElementsAre("destroyed 5", "destroyed 4"));
  EXPECT_EQ(pool.NumTotal(), 1);
  pool.Despawn(kept);
  EXPECT_EQ(pool.NumInactive(), 1);
}

struct Plain {
  int value = 0;
};

TEST(MemoryPool, WorksWithoutAContainer) {
  MemoryPool<Plain> pool;
  pool.Resize(2);
  Plain* a = pool.Spawn();
  Plain* b = pool.Spawn();
  Plain* c = pool.Spawn();
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_EQ(pool.NumTotal(), 3);
  pool.Despawn(b);
  // Two items were prepared and a third made on demand, so b is the only inactive one here and
  // must come back.
  EXPECT_EQ(pool.Spawn(), b);
}

}  // namespace
