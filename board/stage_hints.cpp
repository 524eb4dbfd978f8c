// The hint operations of the board rules: spyglass, lightning, parrot and readable answers.
#include "board/character_controller.h"
#include "board/stage_controller.h"
#include "data/array_helper.h"
#include "data/level_data_controller.h"
#include "engine/core/log.h"

namespace tessary {

namespace {
constexpr const char* kUser = "StageController";
// Size of one lightning batch; GetTipChars returns fewer when the table runs out of letters.
constexpr size_t kMaxTipChars = 7;
}  // namespace

// The pointer leads into _tipWordDic, so it must not be kept across SetTipChars, which clears and
// refills that table.
TipWord* StageController::FindTip(const std::string& word) {
  for (TipWord& t : _tipWordDic)
    if (t.Word == word) return &t;
  return nullptr;
}

const TipWord* StageController::FindTip(const std::string& word) const {
  for (const TipWord& t : _tipWordDic)
    if (t.Word == word) return &t;
  return nullptr;
}

// [SECTION] spyglass

bool StageController::CanShowTip() const { return _levelDataController->TipWord().empty(); }

// Takes the first answer, in level order, that lies on the grid in one line now. The word is
// saved, not the node id, so CheckFlushTip can find its node again in a new layout. With no such
// answer it returns "" and saves nothing.
std::string StageController::CheckFirstTip() {
  for (const std::string& word : _levelDataController->Words()) {
    if (word.empty()) continue;
    const int32_t id = CheckWordGetId(word);
    if (id == -1) continue;
    if (_characterController) _characterController->ShowTipNode(id, true);
    _levelDataController->SaveTipId(word);
    return word;
  }
  return "";
}

// Called with a word just played. The tip ends in two cases: the word was the tip, or the tip can
// no longer be read on the grid. The second case also takes the mark off the board.
void StageController::CheckAWordTip(const std::string& word) {
  const std::string tip = _levelDataController->TipWord();
  if (!tip.empty() && tip != word && CheckWordGetId(tip) == -1) {
    if (_characterController) _characterController->UnShowTipNode(-1);
    _levelDataController->SaveTipId("");
  }
  if (word == tip) _levelDataController->SaveTipId("");
}

// Moves the mark after the layout has changed: the old one is hidden first, then the word is
// looked up again. A tip that no longer lies in one line is forgotten.
void StageController::CheckFlushTip() {
  const std::string tip = _levelDataController->TipWord();
  if (tip.empty()) return;
  const int32_t id = CheckWordGetId(tip);
  engine::Log("FlushTip CheckFlushTip -> tipId : " + std::to_string(id) + ", tipWord : " + tip, kUser);
  if (_characterController) _characterController->UnShowTip();
  if (id == -1) {
    _levelDataController->SaveTipId("");
  } else if (_characterController) {
    _characterController->ShowTipNode(id, false);
  }
}

// [SECTION] lightning

void StageController::SetTipChars(const std::vector<std::string>& words) {
  // Kept in the same order as the table, because GetTipChars turns a word id back into an index of
  // this list.
  _words = words;
  _tipWordDic.clear();
  // Ids start at 1, so a key is above 0 even for the first letter of the first word: 1 * 100 + 0 =
  // 100.
  for (size_t i = 0; i < words.size(); ++i) _tipWordDic.emplace_back(words[i], int32_t(i + 1));
}

// Needs the table from SetTipChars. Stored words that are not in it are logged and skipped, and
// the rest are still applied.
void StageController::SetStoreTip() {
  const auto& map = _levelDataController->TipMap();
  if (!map) return;
  for (const auto& [word, indexes] : *map) {
    TipWord* tip = FindTip(word);
    if (!tip) {
      engine::LogError("SetStoreTip: '" + word + "' is not an answer of the hint table: skipped", kUser);
      continue;
    }
    for (int32_t index : indexes) tip->DisableChar(index);
  }
}

void StageController::DisableRemoved(const std::string& word) {
  TipWord* tip = FindTip(word);
  if (!tip) {
    engine::LogError("DisableRemoved: '" + word + "' is not an answer of the hint table: skipped", kUser);
    return;
  }
  tip->DisableAll();
}

bool StageController::HasTipChar() const {
  for (const TipWord& t : _tipWordDic)
    if (t.CanTip()) return true;
  return false;
}

bool StageController::HasTipCharOfWord(const std::string& word) const {
  const TipWord* tip = FindTip(word);
  return tip && tip->CanTip();
}

// Fills the batch in three passes: up to two first letters, then one letter from each of several
// open words, then single letters until there are seven or no word is open. With three answers,
// the second pass adds at most three, so the last pass supplies the rest.
std::vector<int32_t> StageController::GetTipChars() {
  std::vector<int32_t> result;
  LightningWords.clear();
  // Collected anew for each pass, because the letters taken before can close a word.
  auto open = [this](bool first) {
    std::vector<TipWord*> out;
    for (TipWord& t : _tipWordDic)
      if (first ? t.CanFirstTip() : t.CanTip()) out.push_back(&t);
    return out;
  };
  for (TipWord* t : ArrayHelper::Rand(open(true), 2)) result.push_back(t->GetFirstID());
  const int more = int(kMaxTipChars) - int(result.size());
  for (TipWord* t : ArrayHelper::Rand(open(false), more))
    if (const int32_t k = t->RandomID(false); k > 0) result.push_back(k);
  while (result.size() < kMaxTipChars) {
    std::vector<TipWord*> left = open(false);
    if (left.empty()) break;
    for (TipWord* t : ArrayHelper::Rand(left, 1))
      if (const int32_t k = t->RandomID(true); k > 0) result.push_back(k);
  }
  // Saves the picks so that SetStoreTip can restore them. Key 302 splits into index 302 / 100 - 1
  // = 2 and letter 2. A key below 100 would give -1, which wraps to a huge size_t and fails the
  // range check.
  for (int32_t k : result) {
    const size_t index = size_t(k / 100 - 1);
    if (index >= _words.size()) continue;
    _levelDataController->SetTipMap(_words[index], k % 100);
    LightningWords.push_back(_words[index]);
  }
  return result;
}

// [SECTION] parrot and readable answers

std::optional<std::string> StageController::GetParrotWord() {
  for (const std::string& word : _levelDataController->Words()) {
    if (!CanRead(word)) continue;
    _levelDataController->SaveParrotWord(word);
    return word;
  }
  return std::nullopt;
}

bool StageController::HasNoParrotWord() const { return _levelDataController->ParrotWord().empty(); }

// Returns false while the stored word is still a readable answer. Otherwise it clears the word and
// returns true, also when none was stored.
bool StageController::CheckParrotWord() {
  const std::string parrot = _levelDataController->ParrotWord();
  for (const std::string& word : _levelDataController->Words())
    if (!word.empty() && word == parrot && CanRead(word)) return false;
  _levelDataController->SaveParrotWord("");
  return true;
}

void StageController::RefreshCorrectWords() {
  std::vector<std::string> words;
  for (const std::string& word : _levelDataController->Words())
    if (CanRead(word)) words.push_back(word);
  CorrectWords = std::move(words);
}

}  // namespace tessary
