#pragma once
// The hand-kept list of level themes (content/words/themes.txt). One theme a line:
//   TITLE | item item ...
// Items:
//   lemma#N        the hyponyms (transitively) of noun sense N of the lemma
//   lemma#N/parts  its part meronyms, and their hyponyms
//   -lemma#N       leaves out that synset and everything below it
//   -word          leaves out a word
//   +word          adds a word by hand (it must still be in the dictionary)
//   rank=N         a word's theme sense must be among its N most used noun senses (default 2)
//   max=N          keeps at most the N most common words (default 30)
// '#' at the start of a line makes it a comment.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessary::tools {

struct SynsetRef {
  std::string lemma;
  int sense = 1;
  bool parts = false;
  bool operator==(const SynsetRef&) const = default;
};

struct ThemeSpec {
  std::string title;
  std::vector<SynsetRef> roots;
  std::vector<SynsetRef> excludedRoots;
  std::vector<std::string> excludedWords;
  std::vector<std::string> addedWords;
  int maxRank = 2;
  int maxWords = 30;
  int line = 0;  // line in the file, for messages
};

class ThemeList {
 public:
  // False (with log lines naming each bad line) when the file is missing or a line is malformed.
  bool Load(const std::filesystem::path& file);
  bool Parse(std::string_view text, std::string_view where);

  const std::vector<ThemeSpec>& Themes() const { return _themes; }

  static std::optional<SynsetRef> ParseRef(std::string_view text);

 private:
  std::vector<ThemeSpec> _themes;
};

}  // namespace tessary::tools
