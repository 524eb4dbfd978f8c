#pragma once
// Random generators and seeds for the utility kit.
#include <optional>
#include <string>

#include "engine/core/random.h"

namespace tessary {

struct RandomUtil {
  // Milliseconds since start-up mixed with fresh entropy.
  static int MakeSeed();
  // A generator seeded with seed, or with MakeSeed() when none is given.
  static engine::Random MakeRandom(std::optional<int> seed = std::nullopt);
  // len distinct characters from a 59-character alphabet (no zero, o or O); len is capped at 59.
  static std::string GetRandomString(int len);
};

}  // namespace tessary
