#pragma once
// The lookups several parts of the game share over the configuration tables and the word
// database: the theme in use and a theme by id, whether a word is in the dictionary (bonus
// words), and the hint texts of a word (the parrot hint).
//
// A singleton of the game scene. It reads from the container (Inject): ThemeConfig,
// GlobalDataController, and the read-only collections of WordTable and Lexicon. Initialize
// loads the dictionary's words into memory once; the hint texts of each word asked for are
// kept after its first read (up to kHintMemoWords words, then the memo starts over). The word
// database does not change while the game runs, so both answer as the database would.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/lexicon.h"
#include "data/word_table.h"
#include "engine/core/text_set.h"
#include "engine/di/lifecycle.h"
#include "engine/store/collection.h"

namespace engine {
class Container;
}

namespace tessary {

class GlobalDataController;
struct ThemeConfig;
struct ThemeConfigData;

class ConfigController : public engine::IInitializable {
 public:
  // Appended to a word that has no hint text, for the log.
  static constexpr const char* kMissingDescNote = "->单词解释不存在，请补充单词表格!";
  // Words whose hint texts are kept at most.
  static constexpr std::size_t kHintMemoWords = 4096;

  ConfigController() = default;
  ConfigController(const ConfigController&) = delete;
  ConfigController& operator=(const ConfigController&) = delete;
  void Inject(engine::Container& container);
  // Reads the dictionary's words; when that read fails (logged), words are looked up in the
  // database, as they are before Initialize.
  void Initialize() override;

  // The row of the profile's ShowThemeId, or null. Rows live as long as the theme table.
  const ThemeConfigData* GetCurThemeConfigData();
  // The first row with that id, or null.
  const ThemeConfigData* GetThemeConfigDataById(int32_t themeId) const;
  // The dictionary holds the word (as the board spells it: upper case).
  bool IsWordExist(const std::string& word) const;
  // A hint text of the word: the first with first true, else the next one in turn (one counter
  // shared by all words, wrapping). A word without hint texts is logged and answered with the
  // word itself.
  std::string GetWordDesc(const std::string& word, bool first);

  // Words whose hint texts are kept now.
  std::size_t HintMemoCount() const { return _hintMemo.size(); }

 private:
  const std::vector<std::string>& HintTexts(const std::string& word);

  const ThemeConfig* _themeConfig = nullptr;
  GlobalDataController* _globalDataController = nullptr;
  engine::store::Collection<WordTable> _wordCollection;
  engine::store::Collection<Lexicon> _lexiconCollection;
  engine::TextSet _lexicon;
  bool _lexiconInMemory = false;
  std::unordered_map<std::string, std::vector<std::string>> _hintMemo;  // empty: no hint text
  int32_t _wordIndex = 0;
  const ThemeConfigData* _themeConfigDataCur = nullptr;
};

}  // namespace tessary
