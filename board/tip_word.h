#pragma once
// One answer of the hint table: its letters by key (ID * 100 + letter index) and whether each
// has been revealed by a hint.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/random.h"

namespace tessary {

class TipWord {
 public:
  TipWord(std::string word, int32_t id);

  std::string Word;
  int32_t ID = 0;

  // Keys in letter order with their revealed flag.
  const std::vector<std::pair<int32_t, bool>>& Tips() const { return _tips; }

  // Some letter is unrevealed.
  bool CanTip() const;
  // The first letter is unrevealed.
  bool CanFirstTip() const;
  // Reveals the first letter; its key.
  int32_t GetFirstID();
  // An unrevealed letter drawn at random (the first one only with containsFirst), revealed;
  // 0 when there is none.
  int32_t RandomID(bool containsFirst, engine::Random& random = engine::GlobalRandom());
  void DisableChar(int32_t index);
  void DisableAll();

 private:
  void Reveal(int32_t key);
  std::vector<std::pair<int32_t, bool>> _tips;
};

}  // namespace tessary
