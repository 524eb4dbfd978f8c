// word_content: builds the word database and the level files from the word list and WordNet.
#include <cstdio>
#include <string>

#include "tools/word_content/theme_list.h"
#include "tools/word_content/word_groups.h"
#include "tools/word_content/word_list.h"
#include "tools/word_content/wordnet.h"

using namespace tessary::tools;

int main(int argc, char** argv) {
  std::string wordnetDir = "/usr/share/wordnet", wordsFile = "/usr/share/dict/american-english", contentDir = "content/words";
  bool dump = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--wordnet" && i + 1 < argc) wordnetDir = argv[++i];
    else if (a == "--words" && i + 1 < argc) wordsFile = argv[++i];
    else if (a == "--content" && i + 1 < argc) contentDir = argv[++i];
    else if (a == "--dump-themes") dump = true;
  }
  WordNet wn;
  if (!wn.Load(wordnetDir)) return 1;
  Blocklist block;
  block.Load(contentDir + "/blocklist.txt");
  WordList list;
  list.Load(wordsFile, block, &wn);
  std::printf("lexicon %zu\n", list.Size());
  ThemeList themes;
  themes.Load(contentDir + "/themes.txt");
  auto groups = WordGroups::Build(wn, list, block, themes.Themes());
  if (dump) {
    for (auto& g : groups) {
      std::printf("%s (%zu):", g.title.c_str(), g.words.size());
      for (auto& w : g.words) std::printf(" %s:%.0f", w.word.c_str(), w.score);
      std::printf("\n");
    }
  }
  return 0;
}
