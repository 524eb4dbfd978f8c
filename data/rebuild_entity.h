#pragma once
// A new arrangement of the remaining words for a stuck board.
#include <string>

namespace tessary {

struct RebuildEntity {
  bool need_rebuild = false;
  std::string mtx;  // matrix string of the level's size
};

}  // namespace tessary
