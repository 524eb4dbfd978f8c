/*
 * Every draw goes through NextU32, so the number and order of calls fix the sequence that follows.
 */
#include "engine/core/random.h"

#include <cmath>

namespace engine {

void Random::Seed(uint64_t seed) {
  _state = 0;
  // The increment must be odd for the generator to reach its full period.
  _inc = (seed << 1u) | 1u;
  NextU32();
  _state += seed;
  NextU32();
}

uint32_t Random::NextU32() {
  uint64_t old = _state;
  _state = old * 6364136223846793005ULL + _inc;
  auto xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
  auto rot = uint32_t(old >> 59u);
  // Rotates right by rot; the mask turns a shift by 32, which is undefined, into 0 when rot is 0.
  return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  uint64_t span = uint64_t(int64_t(hi) - int64_t(lo));
  // Rejection keeps the distribution unbiased.
  uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
  // With span 6, 2^32 % 6 is 4, so the top four values are drawn again.
  uint64_t r;
  do {
    r = NextU32();
  } while (r >= limit);
  return int(int64_t(lo) + int64_t(r % span));
}

float Random::Value() { return float(NextU32() >> 8) / float((1u << 24) - 1); }

float Random::Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

Vec2 Random::InsideUnitCircle() {
  float angle = Range(0.0f, 2.0f * kPi);
  // Area grows with the radius squared; without the root, points would crowd the centre.
  float radius = std::sqrt(Value());
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Random& GlobalRandom() {
  static Random random;
  return random;
}

}  // namespace engine
