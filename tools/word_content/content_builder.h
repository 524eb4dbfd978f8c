#pragma once
// The whole word content from its sources: the word database "WordDB/Word.db" and the level
// files of "Assets/AssetBundle/NetConfig/". Deterministic: the same sources and options give
// byte-identical files.
#include <cstdint>
#include <filesystem>
#include <string>

namespace tessary::tools {

struct ContentSources {
  std::filesystem::path wordNet = "/usr/share/wordnet";
  std::filesystem::path wordList = "/usr/share/dict/american-english";
  // blocklist.txt, themes.txt, photos.txt, clues.txt
  std::filesystem::path contentDir;
};

struct ContentOutputs {
  std::filesystem::path wordDb;     // .../WordDB/Word.db
  std::filesystem::path netConfig;  // folder of levels.json, words_daily_challenge.json, words_chapter.json
};

struct ContentOptions {
  int levels = 2000;
  int chapterLevels = 10;
  int dailyLevels = 213;
  uint64_t seed = 20240601;
};

struct ContentReport {
  size_t lexicon = 0;
  size_t wordTable = 0;
  size_t themes = 0;
  size_t distinctAnswers = 0;
  int levels = 0;
  int neverStuckLevels = 0;  // common levels on which no order of play gets stuck
  int dailyLevels = 0;
  int photos = 0;
  int clues = 0;
  double seconds = 0;
};

class ContentBuilder {
 public:
  // False (with log lines saying what failed) when a source is missing or malformed or a
  // level cannot be made; no output is written then.
  static bool Build(const ContentSources& sources, const ContentOutputs& outputs, const ContentOptions& options,
                    ContentReport* report = nullptr);
};

}  // namespace tessary::tools
