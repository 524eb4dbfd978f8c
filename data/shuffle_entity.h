#pragma once
// A new arrangement of the remaining words for the shuffle prop.
#include <string>
#include <utility>

namespace tessary {

struct ShuffleEntity {
  explicit ShuffleEntity(std::string matrix) : mtx(std::move(matrix)) {}
  std::string mtx;  // matrix string of the level's size
};

}  // namespace tessary
