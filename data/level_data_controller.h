#pragma once
// The model of the level in play: its letters and tile ids on two parallel grids, gravity and
// the closing of empty columns after each answer, the remaining, found and bonus words, the
// hint state and the clue cursor, and the save points of the level's state. It holds no view:
// the board rules and the play flow drive it and build the tiles from it.
//
// Grids are indexed [row, column] with row 0 at the bottom; a cell is (x column, y row).
// A tile's id is row x RawColumn + column in the layout the level was resolved from; ids
// travel with their letters through gravity and closing.
//
// A singleton of the game scene. It reads from the container (Inject):
//   engine::store::Collection<LevelEntity>, <LevelInfoEntity>, <DailyInfoEntity> (save database),
//   engine::store::Collection<CluesDailyEntity>, <PhotoDailyEntity> (word database),
//   LevelEntity with id "Common" and DailyInfoEntity (found or created once, at injection),
//   LevelInfoEntity (per request: the record of the profile's current level), and last the
//   ports ILevelContentProviders, IBoardWordCheck, IParrotTutorialState and ICashRewardState
//   (each unbound one logged once; their safe answers are in level_data_services.h).
//
// Index:
//   [SECTION] loading   [SECTION] grid   [SECTION] lookups   [SECTION] words, hints, saves
//   [SECTION] rebuild and shuffle   [SECTION] queries
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/clues_daily_entity.h"
#include "data/daily_info_entity.h"
#include "data/game_type.h"
#include "data/grid_matrix.h"
#include "data/level_entity.h"
#include "data/level_info_entity.h"
#include "data/net_level_entity.h"
#include "data/photo_daily_entity.h"
#include "data/rebuild_entity.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/store/collection.h"

namespace engine {
class Container;
}

namespace tessary {

class IBoardWordCheck;
class ICashRewardState;
class ILevelContentProviders;
class IParrotTutorialState;

class LevelDataController {
 public:
  using TipMapType = std::map<std::string, std::set<int32_t>>;

  // The four inputs of the shuffle and rebuild providers.
  struct RebuildParams {
    int32_t levelId = 0;        // level_id of the last common or daily content
    std::string levelMatrix;    // RawMTX
    std::string remainWords;    // RawReminderWords
    std::string rowAndColumn;   // ContentRc
  };

  LevelDataController() = default;
  LevelDataController(const LevelDataController&) = delete;
  LevelDataController& operator=(const LevelDataController&) = delete;
  void Inject(engine::Container& container);

  // The source of the cash-reward word's draw; GlobalRandom() unless set.
  void SetRandom(engine::Random& random) { _random = &random; }

  // [SECTION] loading: each makes its mode the game type in play and its entity the one in play.
  // Loads the current common level (what the start-up and a won level call).
  void PreloadLevelData();
  // Loads the current common level; tutorial true forces a fresh start.
  void GetLevelEntity(bool tutorial);
  void GetDailyEntity(const std::string& startDate);
  void GetCluesDailyEntity(int32_t level);
  void GetPhotoDailyEntity(int32_t level);

  // [SECTION] grid
  // Builds the letters and ids from a matrix string of RawRow x RawColumn characters; a string
  // of another length is refused (logged) and the grids keep what they held.
  bool ResolveMatrix(const std::string& mtx);
  // The matrix string of the letters: always RawRow x RawColumn characters.
  std::string GetRawMatrix() const;
  // Gravity in every column; ActualRows = tiles per column, Row = the tallest column.
  void CutMatrix();
  // Gravity; true when an empty column lies between columns that hold tiles.
  bool CutAndCheckerMatrix();
  // Closes empty columns towards the middle on the closing copy (letters change at once);
  // returns the ids of the tiles that moved, each once.
  std::vector<int32_t> CombineMatrix();
  // Matrix becomes the closing copy.
  void ReplaceMatrix();
  // ActualRows becomes the closing flags.
  void ReplaceActualRows();
  // Empties the cell of each id found on the grid; other ids are skipped.
  void ClearMatrix(const std::vector<int32_t>& ids);
  // RawMTX = GetRawMatrix() (memory only).
  void SaveMatrix();
  // LastRawMTX = RawMTX (memory only).
  void CacheLastMatrix();

  // [SECTION] lookups. Cells are (x column, y row from the bottom); (-1, -1) is no cell.
  engine::Vec2Int GetVecByNodeId(int32_t id) const;
  std::vector<engine::Vec2Int> GetVecByNodeIds(const std::vector<int32_t>& ids) const;
  // The id at a cell; -1 outside columns 0..Column-1 and rows 0..Row-1.
  int32_t GetNodeIdByVec(engine::Vec2Int cell) const;
  // The tile's letter; '0' when the id is not on the grid.
  char GetCharByNodeId(int32_t id) const;
  // The tiles' letters in the order given; '\0' for an id not on the grid.
  std::vector<char> GetStrByNodeIds(const std::vector<int32_t>& ids) const;
  // Direction code of a swipe from its first two tiles: 1 right, 2 left, 3 down, 4 up, 0 none.
  int32_t GetDirByNodeIds(const std::vector<int32_t>& ids) const;
  // (x + 1, RawRow - y): 1-based column and row counted from the top, for analytics.
  engine::Vec2Int ConvertRawCrood(engine::Vec2Int cell) const;
  // (rows, columns) of an "rows,columns" text; (0, 0) (logged) when it is not two integers.
  static std::pair<int32_t, int32_t> GetRowAndColumn(const std::string& rc);

  // [SECTION] words, hints, clues and saves
  // Index of the first remaining answer equal to the word, -1 when none.
  int32_t FindIndex(const std::string& word) const;
  // Marks answer idx found (memory only).
  void ClearWord(int32_t idx);
  // Recomputes ReminderWords and RawReminderWords from Words.
  void GetReminderWords();
  // False when the word is already a bonus word of this level; otherwise records it and saves.
  bool GainBonus(const std::string& word);
  // The next clue of the first remaining answer in a Clues puzzle; "" otherwise.
  std::string GetClues();
  void SaveTipId(const std::string& word);
  void SaveParrotWord(const std::string& word);
  void SetTipMap(const std::string& word, int32_t index);
  void ClearTipMap();
  // Writes the level entity in play (a daily-mode entity has no stored document: no effect).
  void SaveLevelData();
  // Writes the level's record, then the level entity.
  void StartSaveLevelData();
  // Records a completion when no answer remains, then writes the level entity.
  void EndSaveLevelData();
  // Chooses the remaining answer that carries the cash-reward mark on a common level.
  void CheckPaylpalWord();

  // [SECTION] rebuild and shuffle
  // True when no remaining answer can be read on the board.
  bool CheckRebuild();
  // True when the board is stuck and a rebuilt arrangement is ready for GetFlushEntity.
  bool NeedFlush();
  // Applies the last rebuilt arrangement; false when there is none.
  bool GetFlushEntity();
  // Applies a new shuffled arrangement; false when none was made.
  bool GetShuffleEntity();
  RebuildParams GetRebuildEntityParams() const;

  // [SECTION] queries
  LevelEntity& CurrentLevelEntity() { return *_levelEntity; }
  const LevelEntity& CurrentLevelEntity() const { return *_levelEntity; }
  tessary::GameType GameType() const { return _gameType; }
  // The level number in a Common game, the daily record's Id (1) otherwise.
  int64_t Id() const;
  // Analytics level id: Id() in a Common game, 0 otherwise.
  int64_t GetId() const;
  // Analytics mode: Photo 2, Clues 3, any other 1.
  int32_t GetGameType() const;
  bool IsFirstEntry() const;
  bool IsPlayed() const;
  bool IsResume() const { return _isResume; }
  void SetIsResume(bool value) { _isResume = value; }
  std::string ContentId() const;
  std::string NetTheme() const;
  // Asset path of the picture of the last Photo puzzle ("" when its name is not a plain file name).
  std::string PhotoName() const;
  const std::string& StartDate() const { return _startDate; }

  int32_t Row() const { return _levelEntity->Row; }
  int32_t Column() const { return _levelEntity->Column; }
  int32_t RawRow() const { return _levelEntity->RawRow; }
  int32_t RawColumn() const { return _levelEntity->RawColumn; }
  const std::vector<std::string>& Words() const { return _levelEntity->Words; }
  const std::vector<std::optional<std::string>>& GainWords() const { return _levelEntity->GainWords; }
  const std::string& RawMtx() const { return _levelEntity->RawMTX; }
  const std::string& LastRawMtx() const { return _levelEntity->LastRawMTX; }
  const std::string& TipWord() const { return _levelEntity->TipWord; }
  const std::string& ParrotWord() const { return _levelEntity->ParrotWord; }
  const std::string& ContentRc() const { return _levelEntity->ContentRc; }
  const std::optional<TipMapType>& TipMap() const { return _levelEntity->TipMap; }

  CharMatrix& CMatrix() { return _cMatrix; }
  const CharMatrix& CMatrix() const { return _cMatrix; }
  IdMatrix& Matrix() { return _matrix; }
  const IdMatrix& Matrix() const { return _matrix; }
  std::vector<int32_t>& ActualRows() { return _actualRows; }
  const std::vector<int32_t>& ActualRows() const { return _actualRows; }
  std::vector<std::string>& ReminderWords() { return _reminderWords; }
  const std::vector<std::string>& ReminderWords() const { return _reminderWords; }
  std::string& RawReminderWords() { return _rawReminderWords; }
  const std::string& RawReminderWords() const { return _rawReminderWords; }
  std::string& LastRawReminderWords() { return _lastRawReminderWords; }
  const std::string& LastRawReminderWords() const { return _lastRawReminderWords; }

  // Not called by the game.
  std::string GetPhotoDailyJson() const { return ""; }
  std::string GetCluesDailyJson() const { return ""; }

 private:
  struct ContentFields {
    std::string contentId;
    std::string theme;
    std::string w;
    std::string rc;
    std::string mtx;
  };

  // Checks the content before any state changes; the rows and columns of its rc on success.
  static std::optional<std::pair<int32_t, int32_t>> CheckContent(const ContentFields& content, const char* where);
  static std::vector<std::string> SplitWords(const std::string& w, bool trim);
  void RestartEntity(LevelEntity& entity, const ContentFields& content, std::pair<int32_t, int32_t> size,
                     bool trimWords);
  void LoadDaily(tessary::GameType type, const std::optional<ContentFields>& content);
  void SaveRecord();

  engine::Container* _container = nullptr;
  engine::Random* _random = nullptr;
  ILevelContentProviders* _providers = nullptr;
  IBoardWordCheck* _boardCheck = nullptr;
  IParrotTutorialState* _tutorial = nullptr;
  ICashRewardState* _cashReward = nullptr;
  engine::store::Collection<LevelEntity> _levelCollection;
  engine::store::Collection<LevelInfoEntity> _levelInfoCollection;
  engine::store::Collection<DailyInfoEntity> _dailyInfoCollection;
  engine::store::Collection<CluesDailyEntity> _cluesCollection;
  engine::store::Collection<PhotoDailyEntity> _photoCollection;

  tessary::GameType _gameType = tessary::GameType::Common;
  LevelEntity _commonLevelEntity = LevelEntity::CreateDefault();
  LevelEntity _dailyLevelEntity;
  LevelEntity* _levelEntity = &_commonLevelEntity;
  std::optional<LevelInfoEntity> _levelInfo;
  std::optional<DailyInfoEntity> _dailyInfo;
  std::optional<NetLevelEntity> _lastContent;
  std::optional<CluesDailyEntity> _cluesEntity;
  std::optional<PhotoDailyEntity> _photoEntity;
  std::optional<RebuildEntity> _lastRebuild;

  CharMatrix _cMatrix;
  IdMatrix _matrix;
  IdMatrix _closingMatrix;
  std::vector<int32_t> _closingFlags;
  std::vector<int32_t> _actualRows;
  std::vector<std::string> _reminderWords;
  std::string _rawReminderWords;
  std::string _lastRawReminderWords;
  int32_t _cluesIndex = -1;
  std::string _cluesHeadWord;
  std::string _startDate;
  bool _isResume = false;
};

}  // namespace tessary
