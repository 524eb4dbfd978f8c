#pragma once
// The game's dictionary, filtered from a plain word list (one word a line): lower-case a-z only
// (so no proper nouns, possessives or accented words), lengths within bounds, and nothing the
// blocklist or WordNet's usage labels mark as offensive.
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tessary::tools {

class WordNet;
struct Synset;

// Offensive words kept by hand: one entry a line, '#' starts a comment; "word" blocks the word
// and its simple inflections (-s, -es, -ed, -ing, -er, -ers, -est, -y), "word*" every word that
// starts with it.
class Blocklist {
 public:
  bool Load(const std::filesystem::path& file);
  void Add(std::string_view entry);
  bool Blocks(std::string_view word) const;

 private:
  std::set<std::string, std::less<>> _words;
  std::vector<std::string> _prefixes;
};

struct WordListOptions {
  size_t minLength = 3;
  size_t maxLength = 12;
};

class WordList {
 public:
  // Reads the word list and keeps what passes the filters; wordNet may be null (no usage check).
  bool Load(const std::filesystem::path& file, const Blocklist& blocklist, const WordNet* wordNet,
            const WordListOptions& options = {});
  // Adds one word as Load would filter it; true when kept.
  bool Add(std::string_view word, const Blocklist& blocklist, const WordNet* wordNet,
           const WordListOptions& options = {});

  bool Contains(std::string_view word) const { return _words.count(word) > 0; }
  // Sorted, lower case.
  const std::set<std::string, std::less<>>& Words() const { return _words; }
  size_t Size() const { return _words.size(); }

  // True when the word's most used sense in some part of speech carries an offensive usage
  // label (vulgarism, ethnic slur, disparagement).
  static bool OffensiveUsage(const WordNet& wordNet, std::string_view word, int maxRank = 1);
  // True when the sense carries one of those labels.
  static bool OffensiveSense(const WordNet& wordNet, const Synset& synset);

 private:
  std::set<std::string, std::less<>> _words;
};

}  // namespace tessary::tools
