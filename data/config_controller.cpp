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

// The cache follows ShowThemeId lazily: its id is compared on every call.
const ThemeConfigData* ConfigController::GetCurThemeConfigData() {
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
  return _lexiconCollection.Contains(word);
}

std::string ConfigController::GetWordDesc(const std::string& word, bool first) {
  _wordIndex = first ? 0 : _wordIndex + 1;
  auto entry = _wordCollection.FindById(word);
  if (!entry || entry->Desc.empty()) {
    // The note is for whoever fills the word table; the player sees the word itself.
    engine::LogWarning(word + kMissingDescNote, kLog);
    return word;
  }
  _wordIndex %= static_cast<int32_t>(entry->Desc.size());
  return entry->Desc[static_cast<size_t>(_wordIndex)];
}

}  // namespace tessary
