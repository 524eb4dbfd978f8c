/*
 * Makes seeds, generators and random strings. GetRandomString draws from an unseeded MakeRandom,
 * which in turn calls MakeSeed, so a caller cannot choose the sequence behind its strings.
 */
#include "framework/random_util.h"

#include <chrono>
#include <random>
#include <string_view>

#include "engine/core/log.h"

namespace tessary {

int RandomUtil::MakeSeed() {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now().time_since_epoch())
                .count();
  std::random_device entropy;
  return int(uint32_t(ms) ^ entropy());
}

engine::Random RandomUtil::MakeRandom(std::optional<int> seed) {
  // The cast through uint32_t stops sign extension: seed -1 becomes 4294967295, not a 64-bit value
  // with all bits set.
  return engine::Random(uint64_t(uint32_t(seed ? *seed : MakeSeed())));
}

std::string RandomUtil::GetRandomString(int len) {
  static constexpr std::string_view kAlphabet = "123456789abcdefghijklmnpqrstuvwxyzABCDEFGHIJKLMNPQRSTUVWXYZ";
  if (len > int(kAlphabet.size())) {
    engine::LogWarning("GetRandomString: length " + std::to_string(len) + " capped at " +
                       std::to_string(kAlphabet.size()));
    len = int(kAlphabet.size());
  }
  // A partial shuffle draws distinct characters in a bounded number of steps.
  std::string pool(kAlphabet);
  auto random = MakeRandom();
  std::string out;
  for (int i = 0; i < len; ++i) {
    // Positions before i are already used, so drawing from i onward keeps the characters distinct.
    // A zero or negative len never enters the loop and gives an empty string.
    int j = random.Range(i, int(pool.size()));
    std::swap(pool[size_t(i)], pool[size_t(j)]);
    out += pool[size_t(i)];
  }
  return out;
}

}  // namespace tessary
