#pragma once
// The checks a level entry passes before the game plays it: rc is two positive integers, mtx
// holds exactly rows x columns characters, each an upper-case letter or '0', and w names at
// least one word, every word of letters (the grid model trims and upper-cases them).
#include <string>

#include "data/net_level_entity.h"

namespace tessary {

struct LevelContentCheck {
  // What is wrong with the content, for a log line; empty when it can be played.
  static std::string Problem(const LevelContent& content);
};

}  // namespace tessary
