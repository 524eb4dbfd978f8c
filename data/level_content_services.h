#pragma once
// What the level-content source asks of services that live above it (a port). The board binds
// an implementation in the game scene's container; the source takes it once, in its Inject.
// When none is bound (logged once) the shuffle and rebuild providers answer none and the
// board stays as it is.
#include <string>
#include <vector>

namespace tessary {

// The grid generator: a new arrangement of the words in a rows x columns grid as a matrix
// string, "" when it finds none (or for an empty list).
class ILevelGenerator {
 public:
  virtual ~ILevelGenerator() = default;
  virtual std::string Shuffle(const std::vector<std::string>& words, int rows, int columns, bool debug) = 0;
};

}  // namespace tessary
