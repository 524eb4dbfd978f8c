/*
 * Turns WordNet, a word list and the hand-kept theme and puzzle lists into the word database and
 * three JSON files. Build loads the sources, groups the words into themes and drops answers
 * without a hint, then fills one shared Built with the common, daily, picture and clue levels.
 * Each stage gives a LevelPlanner a layout callback, gets back the chosen words and their grid,
 * and notes which sense each answer was used in. The database comes after all four stages, because
 * its hint texts depend on those senses. Files are written once everything has been made in
 * memory.
 */
#include "tools/word_content/content_builder.h"

// Index
// [SECTION] sources: the puzzle lists
// [SECTION] levels: common ladder, daily challenge, picture and clue puzzles
// [SECTION] word database
// [SECTION] Build

#include <algorithm>
#include <chrono>
#include <charconv>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "tools/word_content/content_files.h"
#include "tools/word_content/hint_texts.h"
#include "tools/word_content/level_layout.h"
#include "tools/word_content/level_planner.h"
#include "tools/word_content/theme_list.h"
#include "tools/word_content/word_db_writer.h"
#include "tools/word_content/word_groups.h"
#include "tools/word_content/word_list.h"
#include "tools/word_content/wordnet.h"

namespace tessary::tools {
namespace {

// The tutorial content of level 1, which the game uses whatever the entry holds.
constexpr const char* kTutorialTheme = "COLORS";
// BuildCommon and Build repeat these three words in lower case, so a change here has to be made
// there too.
constexpr const char* kTutorialWords = "PINK,BLACK,RED";
constexpr const char* kTutorialRc = "5,5";
// In rows of five: 0C000, 0P000, 0I000, 0NRED, KKALB. PINK runs down the second column and RED
// ends the fourth row; the C of BLACK stands above PINK, apart from its other letters. The 12
// letters and 13 zeros fill the 25 cells of "5,5".
constexpr const char* kTutorialMtx = "0C0000P0000I0000NREDKKALB";

// Picture and clue puzzles: a few answers on a small board.
// Wider than tall: the generator then lays most answers along rows, where they stay whole.
constexpr LevelShape kPuzzleShape{4, 5, 7, 3, 5, 20};

// Changes only a to z and leaves other bytes alone, so the result does not depend on the locale.
// Words are lower case in the theme groups and upper case in the output.
std::string Upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

std::string Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return std::string(s);
}

// Folds v into h. The shifted copies of h make the result depend on the order of the values, and
// unsigned overflow simply wraps around.
uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
  return h;
}

// Gives each layout a seed of its own from the run's seed, the level number and the letters of its
// answers, so a different choice of words for the same level starts from another seed, yet a
// repeated run gets the same one.
uint64_t SeedFor(uint64_t seed, int level, const std::vector<std::string>& words) {
  uint64_t h = Mix(seed, static_cast<uint64_t>(level));
  for (const auto& w : words) {
    // The cast keeps the value the same whether plain char is signed or not.
    for (char c : w) h = Mix(h, static_cast<unsigned char>(c));
  }
  return h;
}

// [SECTION] sources: the puzzle lists

struct PuzzleEntry {
  // Counts from 1 and becomes the level_id of the finished puzzle.
  int key = 0;
  std::string image;  // picture puzzles only
  std::string theme;
};

// Accepts a field only if all of it is a number from 1 up: "12" passes, while "12a" stops before
// the end, "0" fails the range and a number too large for int sets ec.
bool ParseKey(const std::string& text, int& key) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), key);
  return ec == std::errc() && ptr == text.data() + text.size() && key >= 1;
}

// Lines "key | picture | THEME" (withImage) or "key | THEME"; '#' starts a comment line.
bool LoadPuzzleList(const std::filesystem::path& file, bool withImage, std::vector<PuzzleEntry>& out) {
  auto text = engine::ReadFile(file);
  if (!text) {
    engine::LogError("Puzzle list missing: " + file.string());
    return false;
  }
  std::istringstream in(*text);
  std::string line;
  int lineNo = 0;
  // A bad line clears this flag but reading goes on, so one run reports all malformed lines.
  bool allOk = true;
  while (std::getline(in, line)) {
    // Blank and comment lines count too, so the number in the message matches the line in the
    // file.
    ++lineNo;
    std::string t = Trim(line);
    if (t.empty() || t[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream parts(t);
    std::string part;
    while (std::getline(parts, part, '|')) fields.push_back(Trim(part));
    PuzzleEntry e;
    size_t need = withImage ? 3 : 2;
    // The field count is tested first, so fields[0] exists when ParseKey reads it. An empty last
    // field fails the count: "3 |" splits into one field only.
    bool ok = fields.size() == need && ParseKey(fields[0], e.key);
    // A picture name is a plain file name: it is joined to the picture folder by the game.
    if (ok && withImage) ok = !fields[1].empty() && fields[1].find_first_of("/\\:") == std::string::npos;
    if (!ok) {
      engine::LogError(file.string() + ":" + std::to_string(lineNo) + ": expected " +
                       (withImage ? "'key | picture | THEME'" : "'key | THEME'"));
      allOk = false;
      continue;
    }
    if (withImage) e.image = fields[1];
    e.theme = fields.back();
    out.push_back(std::move(e));
  }
  // Sorting lets the file list its keys in any order. After it, key i + 1 must stand at index i:
  // keys 1, 2, 4 fail at index 2, which reports 3. The loop stops there, since a gap shifts the
  // later keys as well. An empty list passes.
  std::sort(out.begin(), out.end(), [](const PuzzleEntry& a, const PuzzleEntry& b) { return a.key < b.key; });
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i].key != static_cast<int>(i) + 1) {
      engine::LogError(file.string() + ": keys must run 1, 2, 3, ... without gaps; " + std::to_string(i + 1) +
                       " is missing or doubled");
      allOk = false;
      break;
    }
  }
  return allOk;
}

// [SECTION] levels

struct Built {
  // The first entry is the tutorial, so level n stands at index n - 1.
  std::vector<NetLevelEntity> levels;
  std::vector<NetLevelEntity> daily;
  std::vector<PhotoDailyEntity> photos;
  std::vector<CluesDailyEntity> clues;
  // Every answer (lower case) -> its theme senses, first use first.
  std::map<std::string, std::vector<uint32_t>> senses;
  int neverStuck = 0;
};

void NoteSenses(Built& built, const PlannedLevel& level) {
  for (const auto& w : level.words) {
    // The lookup creates an entry even when the word has no theme sense (synset 0). MakeWordDb
    // relies on this: being in the map is what marks a word as an answer.
    auto& list = built.senses[w.word];
    if (w.synset != 0 && std::find(list.begin(), list.end(), w.synset) == list.end()) list.push_back(w.synset);
  }
}

std::vector<std::string> UpperWords(const PlannedLevel& level) {
  std::vector<std::string> out;
  for (const auto& w : level.words) out.push_back(Upper(w.word));
  return out;
}

// Puts a comma between words but not at the ends: PINK and RED give "PINK,RED", and an empty list
// gives an empty string.
std::string JoinWords(const std::vector<std::string>& words) {
  std::string out;
  for (const auto& w : words) out += (out.empty() ? "" : ",") + w;
  return out;
}

// neverStuck, when given, receives the flag of the last layout made.
LevelLayoutFn LayoutWith(uint64_t seed, LayoutMode mode, bool* neverStuck = nullptr) {
  // The callback keeps the neverStuck pointer, not a copy of the flag, so the variable it points
  // to must live as long as the callback is used.
  return [seed, mode, neverStuck](const PlannedLevel& level) -> std::optional<std::string> {
    auto words = UpperWords(level);
    LayoutOptions layoutOptions;
    // Layouts that keep every answer whole at once are rarer; try more of them.
    if (mode == LayoutMode::Staying) layoutOptions.attempts = 300;
    auto laid = LevelLayout::Lay(words, level.shape.rows, level.shape.cols, SeedFor(seed, level.level, words), mode,
                                 layoutOptions);
    if (!laid) return std::nullopt;
    // Written only when a layout succeeds; a failed try leaves the earlier value in place.
    if (neverStuck) *neverStuck = laid->neverStuck;
    return std::move(laid->mtx);
  };
}

// Builds the form shared by all planned levels; the picture and clue stages then copy its fields
// into their own types. The id is taken from the content, so every content field must be set
// before ContentId is called. A shape of 6 rows and 7 columns gives the rc text "6,7".
NetLevelEntity MakeEntry(int levelId, const std::string& theme, const std::vector<std::string>& words,
                         const LevelShape& shape, const std::string& mtx) {
  NetLevelEntity e;
  e.level_id = levelId;
  e.level_content.w = JoinWords(words);
  e.level_content.theme = theme;
  e.level_content.rc = std::to_string(shape.rows) + "," + std::to_string(shape.cols);
  e.level_content.mtx = mtx;
  e.content_id = ContentFiles::ContentId(e.level_content);
  return e;
}

// Makes level 1 from the fixed tutorial and plans the rest from level 2 up. It gives up at the
// first level the planner cannot make, as a gap would break the numbering.
bool BuildCommon(const std::vector<ThemeGroup>& groups, const ContentOptions& options, Built& built) {
  NetLevelEntity tutorial;
  tutorial.level_id = 1;
  tutorial.level_content = LevelContent{kTutorialWords, kTutorialTheme, kTutorialRc, kTutorialMtx};
  tutorial.content_id = ContentFiles::ContentId(tutorial.level_content);
  built.levels.push_back(tutorial);
  // The planner does not choose the tutorial's words, so their senses are taken here from the
  // theme group of the same title.
  for (const auto& g : groups) {
    if (g.title != kTutorialTheme) continue;
    for (const auto& w : g.words) {
      if (w.word == "pink" || w.word == "black" || w.word == "red") built.senses[w.word].push_back(w.synset);
    }
  }
  LevelPlanner planner(groups, {.seed = options.seed});
  // Tells the planner which theme and words level 1 has taken, since it did not plan that level
  // itself.
  planner.NoteUsed(1, kTutorialTheme, {"pink", "black", "red"});
  bool neverStuck = false;
  auto layout = LayoutWith(options.seed, LayoutMode::Vanishing, &neverStuck);
  for (int level = 2; level <= options.levels; ++level) {
    std::string mtx;
    LevelShape shape = LevelPlanner::ShapeFor(level);
    auto planned = planner.Next(level, shape, layout, mtx);
    if (!planned) return false;
    // Read straight after Next, before the layouts of the next level overwrite the flag.
    if (neverStuck) ++built.neverStuck;
    built.levels.push_back(MakeEntry(level, planned->theme, UpperWords(*planned), shape, mtx));
    NoteSenses(built, *planned);
  }
  return true;
}

bool BuildDaily(const std::vector<ThemeGroup>& groups, const ContentOptions& options, Built& built) {
  // A planner of its own, which knows nothing of the words the ladder used. The changed seed keeps
  // its choices apart from those of BuildCommon, and its result does not depend on the length of
  // the ladder.
  LevelPlanner planner(groups, {.seed = options.seed ^ 0xDA11ULL});
  auto layout = LayoutWith(options.seed ^ 0xDA11ULL, LayoutMode::Vanishing);
  // With the default 213 puzzles, the shapes asked for run from ShapeFor(40) at i = 1 to
  // ShapeFor(888) at i = 213.
  for (int i = 1; i <= options.dailyLevels; ++i) {
    // Daily puzzles span the middle sizes of the ladder.
    LevelShape shape = LevelPlanner::ShapeFor(36 + 4 * i);
    std::string mtx;
    auto planned = planner.Next(i, shape, layout, mtx);
    if (!planned) return false;
    built.daily.push_back(MakeEntry(i, planned->theme, UpperWords(*planned), shape, mtx));
    NoteSenses(built, *planned);
  }
  return true;
}

// One puzzle of a named theme whose answers all stay readable on the board.
std::optional<PlannedLevel> PlanPuzzle(const std::vector<ThemeGroup>& groups, const PuzzleEntry& entry, uint64_t seed,
                                       std::string& mtx) {
  // The title must match exactly, including case. A theme that is in the theme list can still be
  // absent here if Build dropped it for having fewer than four words with hints.
  auto group = std::find_if(groups.begin(), groups.end(), [&](const ThemeGroup& g) { return g.title == entry.theme; });
  if (group == groups.end()) {
    engine::LogError("Puzzle " + std::to_string(entry.key) + ": no theme '" + entry.theme + "' in the theme list");
    return std::nullopt;
  }
  // A planner that is given one group can choose no other theme. It is made anew for each puzzle,
  // so it keeps no record of words used by earlier ones.
  std::vector<ThemeGroup> one{*group};
  LevelPlanner planner(one, {.seed = seed});
  return planner.Next(entry.key, kPuzzleShape, LayoutWith(seed, LayoutMode::Staying), mtx);
}

bool BuildPhotos(const std::vector<ThemeGroup>& groups, const std::vector<PuzzleEntry>& entries,
                 const ContentOptions& options, Built& built) {
  for (const auto& entry : entries) {
    std::string mtx;
    auto planned = PlanPuzzle(groups, entry, options.seed ^ 0xF070ULL, mtx);
    if (!planned) return false;
    auto e = MakeEntry(entry.key, planned->theme, UpperWords(*planned), kPuzzleShape, mtx);
    PhotoDailyEntity photo;
    photo.level_id = entry.key;
    // The values are matched to the fields by position, so their order has to follow the order in
    // which the entity declares them.
    photo.level_content = {e.level_content.w, e.level_content.theme, e.level_content.rc, entry.image, mtx};
    // The id is made from words, theme, size and grid; the picture name plays no part. The letter
    // P keeps it apart from the ids of clue puzzles, which begin with C.
    photo.content_id = "P" + e.content_id;
    built.photos.push_back(std::move(photo));
    NoteSenses(built, *planned);
  }
  return true;
}

bool BuildClues(const std::vector<ThemeGroup>& groups, const std::vector<PuzzleEntry>& entries,
                const HintTexts& hints, const ContentOptions& options, Built& built) {
  for (const auto& entry : entries) {
    std::string mtx;
    auto planned = PlanPuzzle(groups, entry, options.seed ^ 0xC1E5ULL, mtx);
    if (!planned) return false;
    auto e = MakeEntry(entry.key, planned->theme, UpperWords(*planned), kPuzzleShape, mtx);
    CluesDailyEntity clues;
    clues.level_id = entry.key;
    clues.level_content = {e.level_content.w, e.level_content.theme, e.level_content.rc, mtx};
    clues.content_id = "C" + e.content_id;
    for (const auto& w : planned->words) {
      std::vector<uint32_t> preferred;
      if (w.synset != 0) preferred.push_back(w.synset);
      // Keyed by the upper-case word, the same spelling as in the w field, so a clue can be found
      // from an answer of the level.
      clues.words_clues[Upper(w.word)] = hints.For(w.word, preferred, 2, true);
    }
    built.clues.push_back(std::move(clues));
    NoteSenses(built, *planned);
  }
  return true;
}

// [SECTION] word database

WordDbContent MakeWordDb(const WordList& words, const HintTexts& hints, const Built& built) {
  // Needs the senses noted by all four level stages, so it runs after them. The map is searched
  // with the lower-case word, while the database ids are upper case.
  WordDbContent db;
  static const std::vector<uint32_t> kNone;
  for (const auto& word : words.Words()) {
    std::string id = Upper(word);
    db.lexicon.push_back(Lexicon{id});
    auto senses = built.senses.find(word);
    bool answer = senses != built.senses.end();
    auto texts = hints.For(word, answer ? senses->second : kNone, 3, answer);
    // A word without hint texts stays in the lexicon but gets no hint row, so the hint table can
    // be shorter than the lexicon.
    if (!texts.empty()) db.wordTable.push_back(WordTable{id, std::move(texts)});
  }
  for (const auto& p : built.photos) db.photos.push_back(p);
  for (const auto& c : built.clues) db.clues.push_back(c);
  return db;
}

}  // namespace

// [SECTION] Build

bool ContentBuilder::Build(const ContentSources& sources, const ContentOutputs& outputs, const ContentOptions& options,
                           ContentReport* report) {
  auto started = std::chrono::steady_clock::now();
  WordNet wordNet;
  if (!wordNet.Load(sources.wordNet)) return false;
  Blocklist blocklist;
  ThemeList themes;
  WordList words;
  std::vector<PuzzleEntry> photoList, clueList;
  if (!blocklist.Load(sources.contentDir / "blocklist.txt") || !themes.Load(sources.contentDir / "themes.txt") ||
      !words.Load(sources.wordList, blocklist, &wordNet) ||
      !LoadPuzzleList(sources.contentDir / "photos.txt", true, photoList) ||
      !LoadPuzzleList(sources.contentDir / "clues.txt", false, clueList)) {
    return false;
  }
  // Level 1 is fixed text that the planner never checks, so its answers are tested against the
  // dictionary here.
  for (const char* w : {"pink", "black", "red"}) {
    if (!words.Contains(w)) {
      engine::LogError(std::string("Word content: the tutorial answer '") + w + "' is not in the dictionary");
      return false;
    }
  }
  HintTexts hints(wordNet);
  auto groups = WordGroups::Build(wordNet, words, blocklist, themes.Themes());
  // An answer needs a hint text for the parrot.
  for (auto& g : groups) {
    // Uses the same rule as the later stages: the theme sense is passed as preferred, and synset 0
    // means there is none.
    std::erase_if(g.words, [&](const ThemeWord& w) {
      std::vector<uint32_t> preferred;
      if (w.synset != 0) preferred.push_back(w.synset);
      return hints.For(w.word, preferred, 1).empty();
    });
  }
  // Has to follow the hint filter, which can shrink a group: one of five words that loses two has
  // three left and goes.
  std::erase_if(groups, [](const ThemeGroup& g) { return g.words.size() < 4; });

  Built built;
  // The stages run in this order and the first failure skips the rest, before the first write.
  if (!BuildCommon(groups, options, built) || !BuildDaily(groups, options, built) ||
      !BuildPhotos(groups, photoList, options, built) || !BuildClues(groups, clueList, hints, options, built)) {
    return false;
  }
  WordDbContent db = MakeWordDb(words, hints, built);
  if (!WordDbWriter::Write(outputs.wordDb, db)) return false;
  const auto& dir = outputs.netConfig;
  if (!engine::WriteFileAtomic(dir / "levels.json", ContentFiles::LevelList(built.levels)) ||
      !engine::WriteFileAtomic(dir / "words_daily_challenge.json", ContentFiles::LevelList(built.daily)) ||
      !engine::WriteFileAtomic(dir / "words_chapter.json",
                               ContentFiles::Chapter(static_cast<int>(built.levels.size()), options.chapterLevels))) {
    return false;
  }
  if (report) {
    report->lexicon = db.lexicon.size();
    report->wordTable = db.wordTable.size();
    report->themes = groups.size();
    // Covers the common ladder with its tutorial, but not the daily, picture or clue puzzles; a
    // word used on several levels counts once.
    std::set<std::string> answers;
    for (const auto& l : built.levels) {
      std::stringstream ss(l.level_content.w);
      std::string w;
      while (std::getline(ss, w, ',')) answers.insert(w);
    }
    report->distinctAnswers = answers.size();
    report->levels = static_cast<int>(built.levels.size());
    report->neverStuckLevels = built.neverStuck;
    report->dailyLevels = static_cast<int>(built.daily.size());
    report->photos = static_cast<int>(built.photos.size());
    report->clues = static_cast<int>(built.clues.size());
    report->seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  }
  return true;
}

}  // namespace tessary::tools
