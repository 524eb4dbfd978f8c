// Index:
//   [SECTION] helpers
//   [SECTION] injection
//   [SECTION] loading
//   [SECTION] grid
//   [SECTION] lookups
//   [SECTION] words, hints, clues and saves
//   [SECTION] rebuild and shuffle
//   [SECTION] queries
#include "data/level_data_controller.h"

#include <algorithm>
#include <cctype>

#include "data/global_const.h"
#include "data/grid_rules.h"
#include "data/level_content_providers.h"
#include "data/level_data_services.h"
#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/port.h"

namespace tessary {

// [SECTION] helpers
namespace {

constexpr const char* kLog = "LevelDataController";
constexpr const char* kPhotoFolder = "Assets/AssetBundle/Photo/";

// Text of blanks only gives "". Without the early return, substr would get npos as its start and
// throw.
std::string Trim(const std::string& text) {
  size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

std::string Upper(std::string text) {
  // toupper is undefined for negative values, which a plain char can hold, hence the cast to
  // unsigned char.
  for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return text;
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty: it would match at every position and
// the loop would not end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// A picture name from the word database is used as a file name under the picture folder only.
bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name.find("..") != std::string::npos) return false;
  // Slashes, backslashes and colons are not in the accepted set, so together with the ".." test a
  // name cannot lead out of the picture folder.
  return std::all_of(name.begin(), name.end(), [](char ch) {
    unsigned char u = static_cast<unsigned char>(ch);
    return std::isalnum(u) || ch == '_' || ch == '-' || ch == '.' || ch == ' ';
  });
}

// Gives the model its own copy of a resolved object, with null turned into nullopt. Changes to the
// copy reach the database only through the save methods.
template <class T>
std::optional<T> Copy(const T* value) {
  return value ? std::optional<T>(*value) : std::nullopt;
}

}  // namespace

// [SECTION] injection

void LevelDataController::Inject(engine::Container& container) {
  // Kept because GetLevelEntity resolves the level record again on each load.
  _container = &container;
  using engine::store::Collection;
  // A missing collection leaves the field default-built; the save methods ask IsUsable before they
  // write.
  auto collection = [&](auto* found, auto& field, const char* name) {
    if (found) {
      field = *found;
    } else {
      engine::LogError(std::string("no collection ") + name + "; its saves are skipped", kLog);
    }
  };
  collection(container.Resolve<Collection<LevelEntity>>(), _levelCollection, "LevelEntity");
  collection(container.Resolve<Collection<LevelInfoEntity>>(), _levelInfoCollection, "LevelInfoEntity");
  collection(container.Resolve<Collection<DailyInfoEntity>>(), _dailyInfoCollection, "DailyInfoEntity");
  collection(container.Resolve<Collection<CluesDailyEntity>>(), _cluesCollection, "CluesDailyEntity");
  collection(container.Resolve<Collection<PhotoDailyEntity>>(), _photoCollection, "PhotoDailyEntity");
  // Without a stored entity the member keeps the value from CreateDefault, so a level can still be
  // played.
  if (auto* common = container.Resolve<LevelEntity>("Common")) {
    _commonLevelEntity = *common;
  } else {
    engine::LogError("no stored common level; playing from an unsaved one", kLog);
  }
  // Copied once, here. If there is no daily record, LoadDaily stops before it fills the puzzle.
  _dailyInfo = Copy(container.Resolve<DailyInfoEntity>());
  _levelEntity = &_commonLevelEntity;
  // The ports last: an implementer made on the way may already read this model.
  _providers = engine::ResolvePort<ILevelContentProviders>(container, kLog,
                                                           "no level content loads and no board is rebuilt or shuffled");
  // A port pointer may stay null, so each method tests it before use; a new caller has to do the
  // same.
  _boardCheck = engine::ResolvePort<IBoardWordCheck>(container, kLog, "the board is never taken as stuck");
  _tutorial = engine::ResolvePort<IParrotTutorialState>(container, kLog, "no parrot tutorial is taken as running");
  _cashReward = engine::ResolvePort<ICashRewardState>(container, kLog, "no answer carries the cash-reward mark");
}

// [SECTION] loading

std::optional<std::pair<int32_t, int32_t>> LevelDataController::CheckContent(const ContentFields& content,
                                                                            const char* where) {
  auto size = GridRules::ParseRowAndColumn(content.rc);
  std::string problem;
  // The signs are tested before the product: a negative size cast to size_t would become a huge
  // number. With "2,3" the matrix must then hold exactly 6 characters.
  if (!size || size->first <= 0 || size->second <= 0) {
    problem = "rc \"" + content.rc + "\" is not two positive integers";
  } else if (content.mtx.size() != static_cast<size_t>(size->first) * static_cast<size_t>(size->second)) {
    problem = "mtx holds " + std::to_string(content.mtx.size()) + " characters, not " +
              std::to_string(size->first * size->second);
  } else if (SplitWords(content.w, true).empty()) {
    // The test uses the same splitting as the load, so a list of commas and blanks counts as empty
    // here too.
    problem = "w holds no word";
  }
  if (!problem.empty()) {
    engine::LogError(std::string(where) + " content " + content.contentId + " refused: " + problem, kLog);
    return std::nullopt;
  }
  return size;
}

// Cuts at commas, raises to upper case and drops blank entries. "cat, dog" gives CAT and DOG with
// trim; without it the second word keeps its leading space.
std::vector<std::string> LevelDataController::SplitWords(const std::string& w, bool trim) {
  std::vector<std::string> words;
  size_t start = 0;
  // When no comma is left, start moves one past the end and the loop stops. For "CAT,,DOG" it
  // takes the values 0, 4, 5 and 9, and the empty piece at 4 is dropped.
  while (start <= w.size()) {
    size_t comma = w.find(',', start);
    if (comma == std::string::npos) comma = w.size();
    std::string word = Upper(w.substr(start, comma - start));
    if (trim) word = Trim(word);
    // An empty answer could never be found, and the level never won.
    if (!Trim(word).empty()) words.push_back(std::move(word));
    start = comma + 1;
  }
  return words;
}

// Resets the fields that all modes share. The hint and mark fields are not touched: GetLevelEntity
// clears them for the common entity, and the daily-mode loads start from a new one.
void LevelDataController::RestartEntity(LevelEntity& entity, const ContentFields& content,
                                        std::pair<int32_t, int32_t> size, bool trimWords) {
  entity.ContentId = content.contentId;
  // Row follows the tallest column as tiles fall, whereas RawRow and RawColumn stay the size by
  // which matrix strings are read.
  entity.Row = entity.RawRow = size.first;
  entity.Column = entity.RawColumn = size.second;
  // Commas plus one is the number of entries before blanks are dropped: "CAT,,DOG" counts 3 but
  // yields 2 words, and the warning is logged.
  size_t before = std::count(content.w.begin(), content.w.end(), ',') + 1;
  entity.Words = SplitWords(content.w, trimWords);
  if (entity.Words.size() != before) {
    engine::LogWarning("content " + content.contentId + ": empty entries of w skipped", kLog);
  }
  // ClearWord lowers this count with each found answer, and EndSaveLevelData takes 0 as the level
  // being won.
  entity.Remainder = static_cast<int32_t>(entity.Words.size());
  entity.BonusWords.reset();
  // GainWords runs parallel to Words; nullopt at an index means that this answer has not been
  // found yet.
  entity.GainWords.assign(entity.Words.size(), std::nullopt);
  entity.RawMTX = entity.LastRawMTX = content.mtx;
  entity.ContentRc = content.rc;
}

void LevelDataController::PreloadLevelData() { GetLevelEntity(false); }

// Fetches and checks the content, then either resumes the stored entity or restarts it, and
// finally derives the word list and grids from it. If the record or valid content is missing, the
// entity and grids stay as they were.
void LevelDataController::GetLevelEntity(bool tutorial) {
  _gameType = tessary::GameType::Common;
  _levelEntity = &_commonLevelEntity;
  // The record first: the content provider reads the level number from it.
  _levelInfo = _container ? Copy(_container->Resolve<LevelInfoEntity>()) : std::nullopt;
  // Cleared before the request so that a failed load does not leave the previous level's id for
  // GetRebuildEntityParams.
  _lastContent.reset();
  if (_levelInfo) {
    if (_providers) _lastContent = _providers->GetNetLevelEntity(*this);
  }
  // Provisional: the restart branch below sets it to false.
  _isResume = true;

  std::optional<ContentFields> content;
  if (_lastContent) {
    const LevelContent& c = _lastContent->level_content;
    // The modes keep their content in different types; this common form lets them share the check
    // and the restart.
    content = ContentFields{_lastContent->content_id, c.theme, c.w, c.rc, c.mtx};
  }
  auto size = content ? CheckContent(*content, "common level") : std::nullopt;
  if (!_levelInfo || !size) {
    CheckPaylpalWord();
    return;
  }

  LevelEntity& entity = _commonLevelEntity;
  // Resuming needs the content, the level record and the stored entity to name the same content
  // id. If the record says "a" and the content now says "b", the saved board belongs to another
  // puzzle.
  bool restart = tutorial || _levelInfo->ContentId != content->contentId || entity.ContentId != _levelInfo->ContentId;
  if (!restart) {
    // A stored state that no longer fits its own size cannot be played on: start afresh.
    bool fits = entity.RawRow > 0 && entity.RawColumn > 0 &&
                GridRules::ReadMatrixString(entity.RawMTX, entity.RawRow, entity.RawColumn).has_value();
    if (!fits) {
      engine::LogWarning("stored level state of " + entity.ContentId + " is damaged; the level starts afresh", kLog);
      restart = true;
    }
  }
  if (restart) {
    _isResume = false;
    // The record takes the new id as well; otherwise the next load would see a mismatch and
    // restart again.
    _levelInfo->ContentId = content->contentId;
    _levelInfo->Theme = content->theme;
    RestartEntity(entity, *content, *size, true);
    entity.ParrotWord = "";
    entity.TipMap.emplace();
    entity.TipWord = "";
    // The mark is blanked so that CheckPaylpalWord at the end can draw one from the new words.
    entity.PaypalWord = "";
    engine::Log(" _levelEntity.PaypalWord empty");
  }
  if (!entity.TipMap) entity.TipMap.emplace();
  // A resumed entity can hold lists of different lengths, but ClearWord writes GainWords at an
  // index of Words.
  if (entity.GainWords.size() != entity.Words.size()) entity.GainWords.resize(entity.Words.size());
  GetReminderWords();
  // After a restart RawMTX is the content's own matrix; on a resume it is the board as last
  // stored.
  ResolveMatrix(entity.RawMTX);
  // Counted in the model's copy only, until SaveRecord writes it.
  _levelInfo->TryCount += 1;
  CheckPaylpalWord();
}

// The common part of the three daily modes. The caller must already have put a new
// _dailyLevelEntity in play, and nothing is written to the database here.
void LevelDataController::LoadDaily(tessary::GameType type, const std::optional<ContentFields>& content) {
  auto size = content ? CheckContent(*content, "daily puzzle") : std::nullopt;
  if (!size || !_dailyInfo) return;
  // The entity is new, so a daily-mode puzzle always starts afresh.
  LevelEntity& entity = _dailyLevelEntity;
  _dailyInfo->TodayContentId = content->contentId;
  _dailyInfo->TodayTheme = content->theme;
  _dailyInfo->TodayTryCount = 0;
  // Only Daily trims the answers. In Clues and Photo, spaces around a word stay part of it, and
  // FindIndex compares them too.
  RestartEntity(entity, *content, *size, type == tessary::GameType::Daily);
  _dailyInfo->TodayComplete = false;
  _dailyInfo->TodayTryCount += 1;
  GetReminderWords();
  ResolveMatrix(entity.RawMTX);
}

void LevelDataController::GetDailyEntity(const std::string& startDate) {
  _startDate = startDate;
  _gameType = tessary::GameType::Daily;
  // A new entity drops the words, hints and bonus words of whichever daily-mode puzzle was loaded
  // before.
  _dailyLevelEntity = LevelEntity{};
  _dailyLevelEntity.Id = 4;
  _levelEntity = &_dailyLevelEntity;
  _lastContent.reset();
  if (_providers) _lastContent = _providers->GetDailyEntity(*this);
  std::optional<ContentFields> content;
  if (_lastContent) {
    const LevelContent& c = _lastContent->level_content;
    content = ContentFields{_lastContent->content_id, c.theme, c.w, c.rc, c.mtx};
  }
  LoadDaily(tessary::GameType::Daily, content);
}

void LevelDataController::GetCluesDailyEntity(int32_t level) {
  // The clue cursor starts over, so the first GetClues call gives the head word's first clue.
  _cluesIndex = -1;
  _cluesHeadWord = "";
  _gameType = tessary::GameType::Clues;
  _dailyLevelEntity = LevelEntity{};
  _dailyLevelEntity.Id = 3;
  _levelEntity = &_dailyLevelEntity;
  // Clue puzzles come straight from the collection, not from the providers. _lastContent is left
  // alone, so the rebuild parameters still carry the id of the last common or daily content.
  _cluesEntity = _cluesCollection.FindById(level);
  std::optional<ContentFields> content;
  if (_cluesEntity) {
    const CluesLevelContent& c = _cluesEntity->level_content;
    content = ContentFields{_cluesEntity->content_id, c.theme, c.w, c.rc, c.mtx};
  } else {
    engine::LogError("no clue puzzle " + std::to_string(level), kLog);
  }
  LoadDaily(tessary::GameType::Clues, content);
}

void LevelDataController::GetPhotoDailyEntity(int32_t level) {
  _gameType = tessary::GameType::Photo;
  _dailyLevelEntity = LevelEntity{};
  _dailyLevelEntity.Id = 2;
  _levelEntity = &_dailyLevelEntity;
  // Kept when another mode is loaded later, so PhotoName goes on naming this picture; a failed
  // lookup empties it.
  _photoEntity = _photoCollection.FindById(level);
  std::optional<ContentFields> content;
  if (_photoEntity) {
    const ImageLevelContent& c = _photoEntity->level_content;
    content = ContentFields{_photoEntity->content_id, c.theme, c.w, c.rc, c.mtx};
  } else {
    engine::LogError("no picture puzzle " + std::to_string(level), kLog);
  }
  LoadDaily(tessary::GameType::Photo, content);
}

// [SECTION] grid

bool LevelDataController::ResolveMatrix(const std::string& mtx) {
  // Parsing comes before any assignment, so letters and ids are replaced together or not at all.
  auto letters = GridRules::ReadMatrixString(mtx, _levelEntity->RawRow, _levelEntity->RawColumn);
  if (!letters) {
    engine::LogError("matrix of " + std::to_string(mtx.size()) + " characters does not fit " +
                         std::to_string(_levelEntity->RawRow) + "," + std::to_string(_levelEntity->RawColumn) +
                         "; the board is kept",
                     kLog);
    return false;
  }
  _cMatrix = std::move(*letters);
  // Ids are numbered anew from the positions, so ids taken before a rebuild or shuffle no longer
  // name the same tiles. In a grid of 2 rows and 3 columns, the tile at row 1, column 2 gets 1 x 3
  // + 2 = 5.
  _matrix = GridRules::AssignIds(_cMatrix);
  return true;
}

std::string LevelDataController::GetRawMatrix() const { return GridRules::WriteMatrixString(_cMatrix); }

void LevelDataController::CutMatrix() {
  // Letters and ids must fall together, or a tile would lose its letter. The call also refills the
  // tile count per column.
  _levelEntity->Row = GridRules::Gravity(_cMatrix, &_matrix, &_actualRows);
}

bool LevelDataController::CutAndCheckerMatrix() {
  CutMatrix();
  // Column counts of 2, 0, 1 have a gap; 2, 1, 0 have none, because the empty column lies at the
  // edge.
  return GridRules::HasGap(_actualRows);
}

// Letters close up at once, while _matrix keeps the old id positions until ReplaceMatrix. In
// between, GetCharByNodeId would pair an old cell with the new letters, so read letters before
// this call or after ReplaceMatrix.
std::vector<int32_t> LevelDataController::CombineMatrix() {
  _closingMatrix = _matrix;
  std::vector<int32_t> moved = GridRules::CloseColumns(_cMatrix, &_closingMatrix);
  _closingFlags = GridRules::ClosingFlags(_closingMatrix);
  // The stored string already describes the closed layout, even before the ids are committed.
  _levelEntity->RawMTX = GetRawMatrix();
  return moved;
}

void LevelDataController::ReplaceMatrix() {
  // Only the sizes are compared, so CombineMatrix must have been run for this very grid
  // beforehand.
  ENGINE_FAIL_COND_MSG(_closingMatrix.Rows() != _matrix.Rows() || _closingMatrix.Columns() != _matrix.Columns(),
                       "no closing of this grid to commit");
  _matrix = _closingMatrix;
}

void LevelDataController::ReplaceActualRows() {
  ENGINE_FAIL_COND_MSG(_closingFlags.size() != static_cast<size_t>(_matrix.Columns()),
                       "no closing of this grid to commit");
  _actualRows = _closingFlags;
}

// Each tile is emptied in both grids at the same cell. Row and the column counts are not touched;
// CutMatrix brings them up to date.
void LevelDataController::ClearMatrix(const std::vector<int32_t>& ids) {
  for (int32_t id : ids) {
    if (id == GlobalConst::NullId) continue;
    for (int r = 0; r < _matrix.Rows(); ++r) {
      for (int c = 0; c < _matrix.Columns(); ++c) {
        if (_matrix(r, c) == id) {
          _matrix(r, c) = GlobalConst::NullId;
          _cMatrix(r, c) = GlobalConst::NullChar;
        }
      }
    }
  }
}

void LevelDataController::SaveMatrix() { _levelEntity->RawMTX = GetRawMatrix(); }

// Call this before RawMTX is overwritten, or the previous board is lost.
void LevelDataController::CacheLastMatrix() { _levelEntity->LastRawMTX = _levelEntity->RawMTX; }

// [SECTION] lookups

engine::Vec2Int LevelDataController::GetVecByNodeId(int32_t id) const {
  if (id == GlobalConst::NullId) return GlobalConst::ErrorVec2Int;
  // Row can be lower than the grid's height after gravity, and the rows above it hold no tiles.
  // Taking the minimum also keeps the search inside the grid if the two disagree.
  const int rows = std::min(_levelEntity->Row, _matrix.Rows());
  const int columns = std::min(_levelEntity->Column, _matrix.Columns());
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      // Grids are indexed row first, cells are written column first, hence the swap.
      if (_matrix(y, x) == id) return {x, y};
    }
  }
  return GlobalConst::ErrorVec2Int;
}

std::vector<engine::Vec2Int> LevelDataController::GetVecByNodeIds(const std::vector<int32_t>& ids) const {
  std::vector<engine::Vec2Int> cells;
  cells.reserve(ids.size());
  // A missing id still adds ErrorVec2Int, so the result lines up with ids index by index.
  for (int32_t id : ids) cells.push_back(GetVecByNodeId(id));
  return cells;
}

int32_t LevelDataController::GetNodeIdByVec(engine::Vec2Int cell) const {
  // Contains is asked in addition because Row and Column belong to the entity, while the grid may
  // have been built for another size.
  if (cell.x < 0 || cell.y < 0 || cell.y >= _levelEntity->Row || cell.x >= _levelEntity->Column ||
      !_matrix.Contains(cell.y, cell.x)) {
    return GlobalConst::NullId;
  }
  return _matrix(cell.y, cell.x);
}

char LevelDataController::GetCharByNodeId(int32_t id) const {
  engine::Vec2Int cell = GetVecByNodeId(id);
  if (cell == GlobalConst::ErrorVec2Int) return GlobalConst::NullChar;
  return _cMatrix(cell.y, cell.x);
}

std::vector<char> LevelDataController::GetStrByNodeIds(const std::vector<int32_t>& ids) const {
  // Starting from '\0' keeps a missing id distinct from '0', the mark of an empty cell.
  std::vector<char> chars(ids.size(), '\0');
  for (size_t i = 0; i < ids.size(); ++i) {
    engine::Vec2Int cell = GetVecByNodeId(ids[i]);
    if (cell != GlobalConst::ErrorVec2Int) chars[i] = _cMatrix(cell.y, cell.x);
  }
  return chars;
}

int32_t LevelDataController::GetDirByNodeIds(const std::vector<int32_t>& ids) const {
  if (ids.size() < 2) return 0;
  engine::Vec2Int a = GetVecByNodeId(ids[0]);
  engine::Vec2Int b = GetVecByNodeId(ids[1]);
  if (a == GlobalConst::ErrorVec2Int || b == GlobalConst::ErrorVec2Int) return 0;
  // Columns are compared first, so a diagonal pair counts as horizontal: (0,0) to (1,1) gives 1.
  // Rows count from the bottom, so a falling y means down.
  if (a.x < b.x) return 1;
  if (a.x > b.x) return 2;
  if (a.y > b.y) return 3;
  if (a.y < b.y) return 4;
  return 0;
}

engine::Vec2Int LevelDataController::ConvertRawCrood(engine::Vec2Int cell) const {
  // The error cell is passed through unchanged; converted, it would look like a real coordinate.
  // With RawRow 5, the bottom-left cell (0,0) becomes (1,5).
  if (cell == GlobalConst::ErrorVec2Int) return cell;
  return {cell.x + 1, _levelEntity->RawRow - cell.y};
}

std::pair<int32_t, int32_t> LevelDataController::GetRowAndColumn(const std::string& rc) {
  auto size = GridRules::ParseRowAndColumn(rc);
  if (!size) {
    engine::LogError("rc \"" + rc + "\" is not two integers", kLog);
    return {0, 0};
  }
  return *size;
}

// [SECTION] words, hints, clues and saves

int32_t LevelDataController::FindIndex(const std::string& word) const {
  const auto& words = _levelEntity->Words;
  for (size_t i = 0; i < words.size(); ++i) {
    // Found answers are blank in Words, and skipping them keeps an empty input from matching one.
    // If an answer is listed twice, the next call after ClearWord finds the second copy.
    if (!words[i].empty() && words[i] == word) return static_cast<int32_t>(i);
  }
  return -1;
}

void LevelDataController::ClearWord(int32_t idx) {
  LevelEntity& entity = *_levelEntity;
  // Refusing a blank entry keeps the same answer from being counted twice in Remainder.
  ENGINE_FAIL_COND_MSG(idx < 0 || static_cast<size_t>(idx) >= entity.Words.size() ||
                           entity.Words[static_cast<size_t>(idx)].empty(),
                       "no remaining answer at index " + std::to_string(idx));
  if (entity.GainWords.size() != entity.Words.size()) entity.GainWords.resize(entity.Words.size());
  const size_t at = static_cast<size_t>(idx);
  entity.Remainder -= 1;
  // The word has to be copied before it is blanked. For DOG and OX with index 0, Words becomes ""
  // and OX, GainWords DOG and nullopt, and Remainder 1.
  entity.GainWords[at] = entity.Words[at];
  entity.Words[at] = "";
  GetReminderWords();
}

void LevelDataController::GetReminderWords() {
  _reminderWords.clear();
  std::string joined;
  for (const std::string& word : _levelEntity->Words) {
    if (word.empty()) continue;
    // The comma depends on the words collected so far, not on the index, so a blank first entry
    // leaves no leading comma: "" and OX give "OX".
    if (!_reminderWords.empty()) joined += ",";
    joined += word;
    _reminderWords.push_back(word);
  }
  // Each call shifts the previous text here, even if nothing changed; an extra call therefore
  // overwrites the list from before the last answer.
  _lastRawReminderWords = _rawReminderWords;
  _rawReminderWords = joined;
}

bool LevelDataController::GainBonus(const std::string& word) {
  auto& bonus = _levelEntity->BonusWords;
  // A repeated word returns before the save, so the stored entity is not written again.
  if (bonus && std::find(bonus->begin(), bonus->end(), word) != bonus->end()) return false;
  if (!bonus) bonus.emplace();
  bonus->push_back(word);
  SaveLevelData();
  return true;
}

std::string LevelDataController::GetClues() {
  if (_gameType != tessary::GameType::Clues || _reminderWords.empty()) return "";
  const std::string& head = _reminderWords.front();
  // A new head word restarts the cursor, so its clues begin at the first one.
  if (head != _cluesHeadWord) {
    _cluesHeadWord = head;
    _cluesIndex = -1;
  }
  if (!_cluesEntity) return "";
  auto it = _cluesEntity->words_clues.find(head);
  if (it == _cluesEntity->words_clues.end() || it->second.empty()) return "";
  const auto& clues = it->second;
  const int32_t count = static_cast<int32_t>(clues.size());
  if (_cluesIndex == -1) {
    _cluesIndex = 0;
    return clues[0];
  }
  if (_cluesIndex >= count) return "";
  int32_t next = _cluesIndex + 1;
  // Wraps around: with two clues, successive calls give the first, the second and then the first
  // again.
  if (next >= count) next = 0;
  _cluesIndex = next;
  return clues[static_cast<size_t>(next)];
}

void LevelDataController::SaveTipId(const std::string& word) {
  _levelEntity->TipWord = word;
  SaveLevelData();
}

void LevelDataController::SaveParrotWord(const std::string& word) {
  _levelEntity->ParrotWord = word;
  // While a tutorial number other than 0 is reported, the word stays in memory and is stored by
  // the next save.
  if (_tutorial && _tutorial->ParrotTutorialNo() != 0) return;
  SaveLevelData();
}

void LevelDataController::SetTipMap(const std::string& word, int32_t index) {
  auto& map = _levelEntity->TipMap;
  if (!map) map.emplace();
  (*map)[word].insert(index);
  SaveLevelData();
}

void LevelDataController::ClearTipMap() {
  if (_levelEntity->TipMap) _levelEntity->TipMap->clear();
  SaveLevelData();
}

void LevelDataController::SaveLevelData() {
  // Daily-mode entities (Id 2, 3, 4) have no stored document: the update changes nothing.
  if (_levelCollection.IsUsable()) _levelCollection.Update(*_levelEntity);
}

// The game type decides which record is written: the level record in Common, the daily record in
// the other modes.
void LevelDataController::SaveRecord() {
  if (_gameType == tessary::GameType::Common) {
    if (_levelInfo && _levelInfoCollection.IsUsable()) _levelInfoCollection.Update(*_levelInfo);
  } else if (_dailyInfo && _dailyInfoCollection.IsUsable()) {
    _dailyInfoCollection.Update(*_dailyInfo);
  }
}

void LevelDataController::StartSaveLevelData() {
  SaveRecord();
  SaveLevelData();
}

void LevelDataController::EndSaveLevelData() {
  // Each call with Remainder at 0 adds to PlayedCount, so a won common level should reach this
  // once.
  if (_levelEntity->Remainder == 0) {
    if (_gameType == tessary::GameType::Common) {
      if (_levelInfo) {
        _levelInfo->PlayedCount += 1;
        _levelInfo->TryCount = 0;
      }
    } else if (_dailyInfo) {
      _dailyInfo->TodayComplete = true;
    }
    SaveRecord();
  }
  SaveLevelData();
}

void LevelDataController::CheckPaylpalWord() {
  // Levels with an id below 3 get no mark, and neither does a load without a level record.
  if (!_levelInfo || _levelInfo->Id < 3) return;
  if (!_cashReward || !_cashReward->HasQo()) return;
  LevelEntity& entity = _commonLevelEntity;
  engine::Log(" CheckPaylpalWord " + entity.PaypalWord + " " + (entity.PaypalWord.empty() ? "True" : "False"));
  // A mark already drawn is kept, so resuming a level does not move it to another word.
  if (!entity.PaypalWord.empty()) return;
  // Drawn among the answers still to find: a found one (or none at all) carries no mark.
  std::vector<std::string> remaining;
  for (const std::string& word : entity.Words) {
    if (!word.empty()) remaining.push_back(word);
  }
  if (remaining.empty()) {
    engine::LogWarning("no remaining answer to carry the cash-reward mark", kLog);
    return;
  }
  engine::Random& random = _random ? *_random : engine::GlobalRandom();
  entity.PaypalWord = remaining[static_cast<size_t>(random.Range(0, static_cast<int>(remaining.size())))];
  // Stored at once, so the same word still carries the mark after a restart of the game. The whole
  // entity is written, including a fresh start made just before.
  if (_levelCollection.IsUsable()) _levelCollection.Update(entity);
}

// [SECTION] rebuild and shuffle

bool LevelDataController::CheckRebuild() {
  if (!_boardCheck) return false;
  return !_boardCheck->CheckHasCorrectWord();
}

bool LevelDataController::NeedFlush() {
  if (_gameType != tessary::GameType::Common && _gameType != tessary::GameType::Daily) return false;
  // The provider is asked only when the board check finds no answer left. An early return leaves
  // _lastRebuild as it was, so call GetFlushEntity only after this method returned true.
  if (!CheckRebuild()) return false;
  _lastRebuild = _providers ? _providers->GetRebuildEntity(*this) : std::nullopt;
  return _lastRebuild && _lastRebuild->need_rebuild;
}

bool LevelDataController::GetFlushEntity() {
  if (!_lastRebuild) return false;
  // RawMTX is set only once the string has proved to fit, so the stored state stays readable at
  // the next load. The caller still has to save it.
  if (!ResolveMatrix(_lastRebuild->mtx)) return false;
  _levelEntity->RawMTX = _lastRebuild->mtx;
  return true;
}

bool LevelDataController::GetShuffleEntity() {
  // Unlike NeedFlush, this tests neither the game type nor whether the board is stuck.
  std::optional<ShuffleEntity> shuffle = _providers ? _providers->GetShuffleEntity(*this) : std::nullopt;
  if (!shuffle) return false;
  if (!ResolveMatrix(shuffle->mtx)) return false;
  _levelEntity->RawMTX = shuffle->mtx;
  return true;
}

LevelDataController::RebuildParams LevelDataController::GetRebuildEntityParams() const {
  // The level id is 0 until common or daily content has been loaded.
  return RebuildParams{_lastContent ? _lastContent->level_id : 0, _levelEntity->RawMTX, _rawReminderWords,
                       _levelEntity->ContentRc};
}

// [SECTION] queries

int64_t LevelDataController::Id() const {
  if (_gameType == tessary::GameType::Common) return _levelInfo ? _levelInfo->Id : 0;
  return _dailyInfo ? _dailyInfo->Id : 0;
}

int64_t LevelDataController::GetId() const { return _gameType == tessary::GameType::Common ? Id() : 0; }

int32_t LevelDataController::GetGameType() const {
  if (_gameType == tessary::GameType::Photo) return 2;
  if (_gameType == tessary::GameType::Clues) return 3;
  return 1;
}

bool LevelDataController::IsFirstEntry() const {
  // A successful load raises the count, so this is false from then on, until EndSaveLevelData
  // zeroes the common count after a win.
  if (_gameType == tessary::GameType::Common) return _levelInfo && _levelInfo->TryCount == 0;
  return _dailyInfo && _dailyInfo->TodayTryCount == 0;
}

// Reads the common level's record in every mode, not the daily one.
bool LevelDataController::IsPlayed() const { return _levelInfo && _levelInfo->PlayedCount != 0; }

std::string LevelDataController::ContentId() const {
  if (_gameType == tessary::GameType::Common) return _levelInfo ? _levelInfo->ContentId : "";
  return _dailyInfo ? _dailyInfo->TodayContentId : "";
}

std::string LevelDataController::NetTheme() const {
  if (_gameType == tessary::GameType::Common) return _levelInfo ? _levelInfo->Theme : "";
  return _dailyInfo ? _dailyInfo->TodayTheme : "";
}

std::string LevelDataController::PhotoName() const {
  const std::string image = _photoEntity ? _photoEntity->level_content.image : "";
  if (!IsPlainFileName(image)) {
    // Without a loaded picture puzzle the empty result is normal and is not logged.
    if (_photoEntity) engine::LogError("picture name \"" + image + "\" is not a plain file name", kLog);
    return "";
  }
  // "sun.jpg" becomes "Assets/AssetBundle/Photo/sun.png". The match is case-sensitive, so
  // "SUN.JPG" keeps its ending.
  return ReplaceAll(kPhotoFolder + image, "jpg", "png");
}

}  // namespace tessary
