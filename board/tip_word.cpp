/*
 * Keeps a revealed flag for each letter of one word. The hint calls set flags by key through
 * Reveal and none clears them, so the letters left to tip can only run out.
 */
#include "board/tip_word.h"

#include <algorithm>

namespace tessary {

TipWord::TipWord(std::string word, int32_t id) : Word(std::move(word)), ID(id) {
  _tips.reserve(Word.size());
  // Reads the member Word, since the parameter was moved from. ID 7 gives the keys 700, 701, 702.
  for (size_t j = 0; j < Word.size(); ++j) _tips.emplace_back(ID * 100 + int32_t(j), false);
}

bool TipWord::CanTip() const {
  return std::any_of(_tips.begin(), _tips.end(), [](const auto& t) { return !t.second; });
}

bool TipWord::CanFirstTip() const { return !_tips.empty() && !_tips.front().second; }

int32_t TipWord::GetFirstID() {
  Reveal(ID * 100);
  return ID * 100;
}

int32_t TipWord::RandomID(bool containsFirst, engine::Random& random) {
  std::vector<int32_t> open;
  for (const auto& [key, revealed] : _tips)
    if (!revealed && (containsFirst || key != ID * 100)) open.push_back(key);
  if (open.empty()) return 0;
  const int32_t key = open[size_t(random.Range(0, int(open.size())))];
  Reveal(key);
  return key;
}

void TipWord::DisableChar(int32_t index) { Reveal(ID * 100 + index); }

void TipWord::DisableAll() {
  for (auto& t : _tips) t.second = true;
}

// A key that is not in the list changes nothing.
void TipWord::Reveal(int32_t key) {
  for (auto& t : _tips)
    if (t.first == key) t.second = true;
}

}  // namespace tessary
