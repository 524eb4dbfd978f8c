#pragma once
// Read-only view of a WordNet 3.0 database folder (data.*, index.*, *.exc, cntlist.rev):
// synsets with their lemmas, pointers and glosses, the sense order of each lemma, sense tag
// counts, and base forms of inflected words (exception lists, then the detachment rules).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tessary::tools {

enum class WordPos : uint8_t { Noun = 0, Verb = 1, Adj = 2, Adv = 3 };
inline constexpr int kWordPosCount = 4;

struct SynsetLemma {
  std::string word;  // as written in the synset: case kept, '_' for spaces, adjective marker removed
  int lexId = 0;
};

struct SynsetPointer {
  std::string symbol;  // "@", "~", "%p", ";u", ...
  uint32_t target = 0;
  WordPos pos = WordPos::Noun;
};

struct Synset {
  uint32_t offset = 0;
  WordPos pos = WordPos::Noun;
  bool satellite = false;  // adjective satellite ("s")
  int lexFile = 0;
  std::vector<SynsetLemma> lemmas;
  std::vector<SynsetPointer> pointers;
  std::string gloss;  // definitions and examples, as stored
};

// One sense of a lemma: its synset and its place in the lemma's sense order (1 = most used).
struct WordSense {
  const Synset* synset = nullptr;
  int rank = 0;
  int tagCount = 0;  // how often the sense was tagged in the sense-tagged corpus
};

class WordNet {
 public:
  // Loads every file of the folder; false (with a log line) when a data or index file is missing.
  bool Load(const std::filesystem::path& folder);

  const Synset* Find(WordPos pos, uint32_t offset) const;
  // The synset of sense `rank` (1-based) of a lemma ("edible_fruit"), none when there is none.
  const Synset* Sense(WordPos pos, std::string_view lemma, int rank) const;
  // The senses of a lemma in sense order; empty when the lemma is not in the index.
  std::vector<WordSense> Senses(WordPos pos, std::string_view lemma) const;
  // The rank of a synset among the lemma's senses; 0 when the lemma does not have it.
  int RankOf(WordPos pos, std::string_view lemma, uint32_t offset) const;
  // Senses of the lemma over every part of speech.
  int Polysemy(std::string_view lemma) const;
  // Sum of the tag counts of every sense of the lemma.
  int TagCount(std::string_view lemma) const;
  bool InIndex(WordPos pos, std::string_view lemma) const;
  // How often the word (lower case) is written in the glosses of every synset: a frequency
  // count over WordNet's own definitions and examples.
  int GlossFrequency(std::string_view word) const;

  // Base forms of a word for one part of speech, the word itself first when it is a lemma.
  std::vector<std::string> BaseForms(WordPos pos, std::string_view word) const;

  // Every synset reached from `root` by following pointers of the symbol (transitively), root excluded.
  std::vector<const Synset*> Closure(const Synset& root, std::string_view symbol) const;

  const std::vector<Synset>& Synsets(WordPos pos) const { return _synsets[static_cast<int>(pos)]; }

  // Lower-case text of a synset lemma ("Apple" -> "apple"); the sense-key form of a lemma.
  static std::string LemmaKey(std::string_view word);

 private:
  struct IndexEntry {
    std::vector<uint32_t> offsets;  // in sense order
  };

  bool LoadData(const std::filesystem::path& file, WordPos pos);
  bool LoadIndex(const std::filesystem::path& file, WordPos pos);
  void LoadExceptions(const std::filesystem::path& file, WordPos pos);
  void LoadCounts(const std::filesystem::path& file);
  int SenseTagCount(const Synset& synset, std::string_view lemmaKey) const;
  void CountGlossWords(std::string_view gloss);

  std::vector<Synset> _synsets[kWordPosCount];
  std::unordered_map<uint32_t, size_t> _byOffset[kWordPosCount];
  std::unordered_map<std::string, IndexEntry> _index[kWordPosCount];
  std::unordered_map<std::string, std::vector<std::string>> _exceptions[kWordPosCount];
  std::unordered_map<std::string, int> _senseCounts;  // sense key -> tag count
  std::unordered_map<std::string, int> _lemmaCounts;  // lemma -> summed tag count
  std::unordered_map<std::string, int> _glossWords;   // word -> occurrences in glosses
};

}  // namespace tessary::tools
