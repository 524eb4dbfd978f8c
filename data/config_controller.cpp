/*
 * Answers lookups of themes, valid words and word hints. Inject must run before Initialize, which
 * tries to load the lexicon's keys into memory; if that fails, word checks query the collection
 * instead. Theme rows are handed out as pointers into the theme table, and hint texts are read on
 * demand and memoized.
 */
#include "data/config_controller.h"

#include "data/global_data_controller.h"
#include "data/theme_config.h"
#include "engine/core/log.h"
#include "engine/di/container.h"

namespace tessary {

namespace {

constexpr const char* kLog = "ConfigController";

}  // namespace

void ConfigController::Inject(engine::Container& container) {
  _themeConfig = container.Resolve<ThemeConfig>();
  _globalDataController = container.Resolve<GlobalDataController>();
  if (auto* words = container.Resolve<engine::store::Collection<WordTable>>()) _wordCollection = *words;
  if (auto* lexicon = container.Resolve<engine::store::Collection<Lexicon>>()) _lexiconCollection = *lexicon;
}

void ConfigController::Initialize() {
  auto words = _lexiconCollection.Keys();
  _lexiconInMemory = words.has_value();
  if (words) _lexicon = engine::TextSet(*words);
}

// The cache follows ShowThemeId lazily: its id is compared on every call.
const ThemeConfigData* ConfigController::GetCurThemeConfigData() {
  // Theme 1 stands in when no data controller was resolved.
  const int32_t shown = _globalDataController ? _globalDataController->ShowThemeId() : 1;
  if (_themeConfigDataCur && _themeConfigDataCur->id == shown) return _themeConfigDataCur;
  _themeConfigDataCur = GetThemeConfigDataById(shown);
  return _themeConfigDataCur;
}

const ThemeConfigData* ConfigController::GetThemeConfigDataById(int32_t themeId) const {
  if (!_themeConfig) return nullptr;
  for (const auto& row : _themeConfig->dataArray) {
    if (row.id == themeId) return &row;
  }
  return nullptr;
}

bool ConfigController::IsWordExist(const std::string& word) const {
  if (word.empty()) return false;
  return _lexiconInMemory ? _lexicon.Contains(word) : _lexiconCollection.Contains(word);
}

// Words without an entry are memoized as an empty list, so they are not looked up again. A full
// memo is cleared whole, which ends the life of references returned earlier: use the result before
// the next call.
const std::vector<std::string>& ConfigController::HintTexts(const std::string& word) {
  if (auto it = _hintMemo.find(word); it != _hintMemo.end()) return it->second;
  if (_hintMemo.size() >= kHintMemoWords) _hintMemo.clear();
  auto entry = _wordCollection.FindById(word);
  return _hintMemo.emplace(word, entry ? std::move(entry->Desc) : std::vector<std::string>{}).first->second;
}

// Steps through a word's texts and wraps: with three texts, a first call gives index 0, later ones
// 1, 2 and 0 again. The index is shared by all words, so pass first when the word changes to start
// at its first text.
std::string ConfigController::GetWordDesc(const std::string& word, bool first) {
  _wordIndex = first ? 0 : _wordIndex + 1;
  const std::vector<std::string>& texts = HintTexts(word);
  if (texts.empty()) {
    // The note is for whoever fills the word table; the player sees the word itself.
    engine::LogWarning(word + kMissingDescNote, kLog);
    return word;
  }
  _wordIndex %= static_cast<int32_t>(texts.size());
  return texts[static_cast<size_t>(_wordIndex)];
}

}  // namespace tessary
