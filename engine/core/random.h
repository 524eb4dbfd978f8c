#pragma once
// Seeded random numbers (PCG32): the same seed gives the same sequence on every machine.
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }
  void Seed(uint64_t seed);

  uint32_t NextU32();
  // Integer in [lo, hi); returns lo when hi <= lo.
  int Range(int lo, int hi);
  // Float in [lo, hi].
  float Range(float lo, float hi);
  // Float in [0, 1].
  float Value();
  // Point inside the unit circle (uniform over its area).
  Vec2 InsideUnitCircle();

 private:
  uint64_t _state = 0;
  uint64_t _inc = 0;
};

// The process's random source, seeded by the app (--seed) so runs repeat.
Random& GlobalRandom();

}  // namespace engine
