// word_content: builds the word database and the level files from the word list and WordNet.
//   word_content --content DIR --word-db FILE --net-config DIR [--wordnet DIR] [--words FILE]
//                [--levels N] [--seed S]
//   word_content --content DIR --dump-themes     (the theme groups, for keeping themes.txt)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "tools/word_content/content_builder.h"
#include "tools/word_content/theme_list.h"
#include "tools/word_content/word_groups.h"
#include "tools/word_content/word_list.h"
#include "tools/word_content/wordnet.h"

using namespace tessary::tools;

namespace {

// Runs the same loading and grouping steps as ContentBuilder::Build but stops before its two
// filters, so the printout can hold words without a hint text and groups of fewer than four words,
// which Build leaves out.
int DumpThemes(const ContentSources& sources) {
  WordNet wordNet;
  Blocklist blocklist;
  WordList words;
  ThemeList themes;
  // The chain runs left to right and stops at the first failure. WordNet and the blocklist must
  // come before the words, whose Load takes both as input.
  if (!wordNet.Load(sources.wordNet) || !blocklist.Load(sources.contentDir / "blocklist.txt") ||
      !words.Load(sources.wordList, blocklist, &wordNet) || !themes.Load(sources.contentDir / "themes.txt")) {
    return 1;
  }
  for (const auto& g : WordGroups::Build(wordNet, words, blocklist, themes.Themes())) {
    std::printf("%s (%zu):", g.title.c_str(), g.words.size());
    for (const auto& w : g.words) std::printf(" %s:%.0f", w.word.c_str(), w.score);
    std::printf("\n");
  }
  return 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: word_content --content DIR --word-db FILE --net-config DIR [--wordnet DIR] [--words FILE] "
               "[--levels N] [--seed S] | --content DIR --dump-themes\n");
  // Exit codes: 2 for a command line that cannot be used, 1 for sources that do not load or a
  // failed build, 0 for success.
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // The generator logs a line per layout; only warnings and errors matter here.
  engine::SetLogSink([](const engine::LogRecord& r) {
    if (r.channel != engine::LogChannel::Info) engine::WriteLogToStderr(r);
  });
  ContentSources sources;
  ContentOutputs outputs;
  ContentOptions options;
  bool dump = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Tested before any option that takes a value, so argv[++i] stays inside the array. A last
    // argument other than --dump-themes therefore ends in the usage text, whatever its name.
    bool hasValue = i + 1 < argc;
    if (a == "--dump-themes") {
      dump = true;
    } else if (!hasValue) {
      return Usage();
    } else if (a == "--content") {
      sources.contentDir = argv[++i];
    } else if (a == "--wordnet") {
      sources.wordNet = argv[++i];
    } else if (a == "--words") {
      sources.wordList = argv[++i];
    } else if (a == "--word-db") {
      outputs.wordDb = argv[++i];
    } else if (a == "--net-config") {
      outputs.netConfig = argv[++i];
    } else if (a == "--levels") {
      // atoi gives 0 for text that does not start with a number; the levels < 1 test below then
      // answers with the usage text.
      options.levels = std::atoi(argv[++i]);
    } else if (a == "--seed") {
      options.seed = std::strtoull(argv[++i], nullptr, 10);
    } else {
      return Usage();
    }
  }
  if (sources.contentDir.empty()) return Usage();
  // Comes before the output checks because a dump writes no file: it needs --content, but neither
  // the output paths nor the level count.
  if (dump) return DumpThemes(sources);
  if (outputs.wordDb.empty() || outputs.netConfig.empty() || options.levels < 1) return Usage();
  ContentReport report;
  if (!ContentBuilder::Build(sources, outputs, options, &report)) {
    std::fprintf(stderr, "word_content: failed\n");
    return 1;
  }
  std::printf(
      "word_content: %zu dictionary words, %zu with hints; %zu themes; %d levels (%d never stuck, %zu distinct "
      "answers); %d daily, %d picture, %d clue puzzles; %.1f s\n",
      report.lexicon, report.wordTable, report.themes, report.levels, report.neverStuckLevels, report.distinctAnswers,
      report.dailyLevels, report.photos, report.clues, report.seconds);
  return 0;
}
