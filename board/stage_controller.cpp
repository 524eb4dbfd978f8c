/*
 * Runs one stage of the word puzzle: it builds the board from the grid in LevelDataController,
 * turns selection input into Command values and plays the tile animations. Logic and pictures are
 * kept apart: PressNode, the Move methods and EndNode return a Command with ids, letters and a
 * CommandState, while routines such as ClearSelect, MoveNode and Combine do the animating.
 * _selectNodeIds holds the current selection and is emptied when the stage is cleared, flushed or
 * shuffled and when a selection ends. EndNode changes the level data first, and MoveNode and
 * Combine then read the tiles' new cells from it.
 */
#include "board/stage_controller.h"

#include <algorithm>
#include <cmath>

#include "board/board_services.h"
#include "board/character_controller.h"
#include "board/effect_pool.h"
#include "board/flutter_controller.h"
#include "data/config_controller.h"
#include "data/global_data_controller.h"
#include "data/level_data_controller.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/tween/tween_manager.h"

namespace tessary {

namespace {

constexpr const char* kUser = "StageController";

bool Contains(const std::vector<int32_t>& ids, int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

// Results of TryResolve may be null, so the character, flutter, config and global-data controllers
// are tested before use. _levelDataController is used without a test and must be bound before a
// stage is built. The two ports come from references and are never null.
void StageController::Inject(engine::Container& container) {
  _characterController = container.TryResolve<CharacterController>();
  _levelDataController = container.TryResolve<LevelDataController>();
  _configController = container.TryResolve<ConfigController>();
  _flutterController = container.TryResolve<FlutterController>();
  _infoController = &ResolvePort<IBoardPlayLog>(container, kUser);
  _globalDataController = container.TryResolve<GlobalDataController>();
  _tutorialController = &ResolvePort<IBoardTutorial>(container, kUser);
  _effectPool = container.TryResolve<EffectPool>();
}

// [SECTION] stage building

void StageController::CreateStage() {
  // The old board goes before the level data is replaced. Without a GlobalDataController,
  // GetLevelEntity is passed false.
  ClearStage(false);
  _levelDataController->GetLevelEntity(_globalDataController && _globalDataController->ShowGameTutorial());
  BuildStage();
}

void StageController::CreateDailyStage(const std::string& startDate) {
  ClearStage(false);
  _levelDataController->GetDailyEntity(startDate);
  BuildStage();
}

void StageController::CreateCluesDailyStage(int32_t level) {
  ClearStage(false);
  _levelDataController->GetCluesDailyEntity(level);
  BuildStage();
}

void StageController::CreatePhotoDailyStage(int32_t level) {
  ClearStage(false);
  _levelDataController->GetPhotoDailyEntity(level);
  BuildStage();
}

// The shared tail of the four Create methods, run once the level entity is loaded. CutMatrix stays
// first because the shadow rows and the save that follow both come from the level data it works
// on. No tiles are made here; CreateCharacterNode does that.
void StageController::BuildStage() {
  _levelDataController->CutMatrix();
  if (_characterController) _characterController->CreateShadow(_levelDataController->ActualRows());
  _levelDataController->StartSaveLevelData();
}

// With focus false, tiles and shadows are cleared only if the character controller reports
// NeedClear; focus true forces it. The selection and the flying letters are dropped in either
// case.
void StageController::ClearStage(bool focus) {
  _selectNodeIds.clear();
  if (_characterController && (_characterController->NeedClear() || focus)) {
    _characterController->ClearNode();
    _characterController->ClearShadow();
  }
  if (_flutterController) _flutterController->DespawnAll();
}

void StageController::CreateCharacterNode(engine::Vec2 top) {
  if (!_characterController) return;
  LevelDataController& level = *_levelDataController;
  const IdMatrix& matrix = level.Matrix();
  const CharMatrix& letters = level.CMatrix();
  // Bounded by both the level's size and the matrix's real size, so a smaller matrix is never read
  // past its end.
  for (int y = 0; y < level.Row() && y < matrix.Rows(); ++y) {
    for (int x = 0; x < level.Column() && x < matrix.Columns(); ++x) {
      const int32_t id = matrix(y, x);
      // Negative ids mark empty cells; 0 is a valid tile.
      if (id >= 0) _characterController->CreateCharacterNode(id, x, y, letters(y, x), {top.x, top.y, 0});
    }
  }
  if (!level.TipWord().empty()) {
    const int32_t id = CheckWordGetId(level.TipWord());
    if (id != -1) _characterController->ShowTipNode(id, false);
  }
  const std::string& paypal = level.CurrentLevelEntity().PaypalWord;
  if (!paypal.empty()) {
    // GetNodeIdsByWord fills its result with -1 when the word cannot be found, so front() is then
    // -1 and nothing is shown. The marker goes on the first letter's tile, and only while the word
    // is still in ReminderWords.
    const std::vector<int32_t> ids = GetNodeIdsByWord(paypal);
    const int32_t id = ids.empty() ? -1 : ids.front();
    const auto& reminder = level.ReminderWords();
    if (id != -1 && std::find(reminder.begin(), reminder.end(), paypal) != reminder.end()) {
      engine::Log("show paypal " + std::to_string(id) + ", word : " + paypal, kUser);
      _characterController->ShowPaypal(id, true);
    }
  }
}

engine::Routine StageController::InitFallDownNode(float duration) {
  if (!_characterController) co_return;
  engine::Sequence shadows =
      _characterController->InitShadowNode(0.01f, duration, _levelDataController->ActualRows());
  engine::Sequence tiles = _characterController->InitFallDown(0.08f, 0.01f, duration);
  // Both run from time 0; the wait lasts as long as the longer one.
  co_await tiles;
  // If the shadows take 0.5 s and the tiles 0.8 s, the shadows are already over here and need no
  // wait.
  if (shadows.IsActive()) co_await shadows;
}

// The selection and the tiles are reset before the new layout is requested, so that much has
// happened even when false is returned. On success the order matters: load, cut, rebuild the
// character data from the cut grid, then save.
bool StageController::FlushStage() {
  _selectNodeIds.clear();
  if (_characterController) _characterController->FlushReset();
  if (!_levelDataController->GetFlushEntity()) return false;
  _levelDataController->CutMatrix();
  FlushNetData();
  _levelDataController->StartSaveLevelData();
  return true;
}

// Follows the same steps as FlushStage with a shuffled layout; ExchangeNode then animates the
// tiles.
bool StageController::ShuffleStage() {
  _selectNodeIds.clear();
  if (_characterController) _characterController->FlushReset();
  if (!_levelDataController->GetShuffleEntity()) {
    engine::Log("no shuffled layout was made: the board stays as it is", kUser);
    return false;
  }
  _levelDataController->CutMatrix();
  FlushNetData();
  _levelDataController->StartSaveLevelData();
  return true;
}

// Rebuilds the character controller's data, not its nodes, from the present matrix. The old data
// is cleared first so that no entry from the previous layout remains.
void StageController::FlushNetData() {
  if (!_characterController) return;
  _characterController->ClearCharacterData();
  const IdMatrix& matrix = _levelDataController->Matrix();
  const CharMatrix& letters = _levelDataController->CMatrix();
  for (int y = 0; y < _levelDataController->RawRow() && y < matrix.Rows(); ++y)
    for (int x = 0; x < _levelDataController->RawColumn() && x < matrix.Columns(); ++x)
      if (matrix(y, x) >= 0) _characterController->CreateCharacterData(matrix(y, x), x, y, letters(y, x));
}

engine::Routine StageController::ExchangeNode(float duration) {
  if (_characterController) {
    // The shadow fade is started but not awaited, so it runs alongside the exchange. The save
    // waits for the exchange to finish, or happens at once when there is no character controller.
    _characterController->HideShadowNode(_levelDataController->ActualRows(), duration);
    co_await _characterController->ExchangeNode(duration);
  }
  _levelDataController->SaveLevelData();
}

// [SECTION] selection and word check

Command StageController::PressNode(int32_t startNodeId) {
  // A press starts a new selection, replacing whatever was held before.
  _selectNodeIds = {startNodeId};
  _infoController->AddTick(startNodeId);
  return Command(_selectNodeIds, _levelDataController->GetStrByNodeIds(_selectNodeIds), CommandState::MarkNodes);
}

// Turns a drag from start to end into tile ids along one straight line, in drag order. A slanted
// drag is snapped to the axis with the larger raw movement. For example, from (1,1) to (4,2) with
// more raw x movement, it gives the tiles at x = 1 to 4 on y = 1. Equal movement goes along the
// column.
std::vector<int32_t> StageController::CollectNode(engine::Vec2Int start, engine::Vec2Int end, engine::Vec2 rawStart,
                                                  engine::Vec2 rawEnd) const {
  const LevelDataController& level = *_levelDataController;
  std::vector<int32_t> ids;
  auto walk = [&](engine::Vec2Int step, int count) {
    engine::Vec2Int cell = start;
    // count is the distance between the ends, so <= includes both: x = 1 to 4 has count 3 and
    // visits four cells. The first empty cell ends the walk, so a gap is never jumped.
    for (int i = 0; i <= count; ++i) {
      const int32_t id = level.GetNodeIdByVec(cell);
      if (id == -1) break;
      ids.push_back(id);
      cell = {cell.x + step.x, cell.y + step.y};
    }
  };
  auto alongColumn = [&] { walk({0, end.y < start.y ? -1 : 1}, std::abs(end.y - start.y)); };
  auto alongRow = [&] { walk({end.x < start.x ? -1 : 1, 0}, std::abs(end.x - start.x)); };
  if (start == end) {
    ids.push_back(level.GetNodeIdByVec(start));
  } else if (start.x == end.x) {
    alongColumn();
  } else if (start.y == end.y) {
    alongRow();
  } else if (std::fabs(rawEnd.x - rawStart.x) > std::fabs(rawEnd.y - rawStart.y)) {
    alongRow();
  } else {
    alongColumn();
  }
  return ids;
}

// Acts only when the new path is empty while tiles are still selected: the whole selection is
// given up and returned for unmarking. Otherwise it returns a Null command.
Command StageController::MoveAllCancel(const std::vector<int32_t>& nodeIds) {
  if (!nodeIds.empty() || _selectNodeIds.empty()) return Command(CommandState::Null);
  std::vector<int32_t> old = std::move(_selectNodeIds);
  // A moved-from vector has unspecified contents, so it is cleared explicitly.
  _selectNodeIds.clear();
  std::vector<char> chars = _levelDataController->GetStrByNodeIds(old);
  return Command(std::move(old), std::move(chars), CommandState::UnmarkNodes);
}

// Finds the tiles that dropped out: those in _selectNodeIds but not in nodeIds. With {5,6,7}
// selected and {5,6} passed, only 7 loses its tick and is unmarked. The selection list itself is
// not changed here.
Command StageController::MoveCancel(const std::vector<int32_t>& nodeIds, const std::vector<char>& chars) {
  std::vector<int32_t> left;
  for (int32_t id : _selectNodeIds) {
    if (Contains(nodeIds, id)) continue;
    _infoController->RemoveTick(id);
    left.push_back(id);
  }
  if (left.empty()) return Command(CommandState::Null);
  return Command(std::move(left), chars, CommandState::UnmarkNodes);
}

// The mirror of MoveCancel: it finds ids in nodeIds that are not yet selected. With {5,6} selected
// and {5,6,7} passed, only 7 is ticked and marked. It too leaves _selectNodeIds as it is.
Command StageController::MoveSelect(const std::vector<int32_t>& nodeIds, const std::vector<char>& chars) {
  std::vector<int32_t> joined;
  for (int32_t id : nodeIds) {
    if (Contains(_selectNodeIds, id)) continue;
    _infoController->AddTick(id);
    joined.push_back(id);
  }
  if (joined.empty()) return Command(CommandState::Null);
  return Command(std::move(joined), chars, CommandState::MarkNodes);
}

Command StageController::EndNode() {
  if (_selectNodeIds.empty()) return Command(CommandState::Null);
  std::vector<int32_t> ids = std::move(_selectNodeIds);
  _selectNodeIds.clear();
  // Must run before DetectResult, which may clear the matched tiles from the matrix.
  _levelDataController->CacheLastMatrix();
  return DetectResult(ids);
}

// Reads the letters, cells, direction and word index before any branch runs, because Eliminate
// clears the matched tiles from the grid these lookups use. The game type then decides what counts
// as a match, and whatever does not match goes on to BonusWord.
Command StageController::DetectResult(const std::vector<int32_t>& ids) {
  LevelDataController& level = *_levelDataController;
  const std::vector<char> chars = level.GetStrByNodeIds(ids);
  const std::vector<engine::Vec2Int> poss = level.GetVecByNodeIds(ids);
  const std::string word(chars.begin(), chars.end());
  const int32_t dir = level.GetDirByNodeIds(ids);
  const int32_t idx = level.FindIndex(word);
  switch (level.GameType()) {
    // Clues must be found in order: only the first remaining word matches. A later listed word
    // falls through to BonusWord, which rejects it as listed.
    case GameType::Clues: {
      const auto& reminder = level.ReminderWords();
      if (!reminder.empty() && reminder.front() == word) return Eliminate2(ids, poss, idx, dir, word, chars);
      break;
    }
    case GameType::Photo:
      if (idx != -1) return Eliminate2(ids, poss, idx, dir, word, chars);
      break;
    default:
      if (idx != -1) return Eliminate(ids, poss, idx, dir, word, chars);
      break;
  }
  return BonusWord(ids, poss, dir, chars, word);
}

// Removes a found word and its tiles. If CutAndCheckerMatrix returns true, the result is
// Elimination3 with the ids of tiles that must also move, which Combine later animates. Otherwise
// the matrix is saved as it stands and the result is Elimination1, without move ids.
Command StageController::Eliminate(const std::vector<int32_t>& ids, const std::vector<engine::Vec2Int>& poss,
                                   int32_t idx, int32_t dir, const std::string& word, const std::vector<char>& chars) {
  LevelDataController& level = *_levelDataController;
  level.ClearWord(idx);
  level.ClearMatrix(ids);
  // Read after ClearWord, because an empty list of remaining words is what signals that the level
  // is won.
  const bool success = level.ReminderWords().empty();
  if (level.CutAndCheckerMatrix()) {
    std::vector<int32_t> moveIds = level.CombineMatrix();
    level.SaveLevelData();
    _infoController->MatchWordLog(ids, poss, dir, true, word);
    const bool flush = level.NeedFlush();
    return Command(ids, chars, poss, dir, std::move(moveIds), success, flush, CommandState::Elimination3);
  }
  level.SaveMatrix();
  level.SaveLevelData();
  _infoController->MatchWordLog(ids, poss, dir, true, word);
  const bool flush = level.NeedFlush();
  return Command(ids, chars, poss, dir, success, flush, CommandState::Elimination1);
}

// Used for Clues and Photo levels: the word is ticked off but its tiles stay in the matrix, so
// nothing falls and the flush flag is false.
Command StageController::Eliminate2(const std::vector<int32_t>& ids, const std::vector<engine::Vec2Int>& poss,
                                    int32_t idx, int32_t dir, const std::string& word,
                                    const std::vector<char>& chars) {
  LevelDataController& level = *_levelDataController;
  level.ClearWord(idx);
  level.SaveLevelData();
  const bool success = level.ReminderWords().empty();
  _infoController->MatchWordLog(ids, poss, dir, true, word);
  return Command(ids, chars, poss, dir, success, false, CommandState::Elimination2);
}

// Judges a word that matched no target. The checks run in order: a tutorial level rejects
// everything, a Photo or Clues level rejects words it already lists, and only then is the
// dictionary asked. Without a config controller the word stays NonElimination.
Command StageController::BonusWord(const std::vector<int32_t>& ids, const std::vector<engine::Vec2Int>& poss,
                                   int32_t dir, const std::vector<char>& chars, const std::string& word) {
  LevelDataController& level = *_levelDataController;
  CommandState state = CommandState::NonElimination;
  const GameType type = level.GameType();
  auto isListed = [&] {
    // Entries may be null or empty, and these are skipped before the comparison.
    for (const auto& gained : level.GainWords())
      if (gained && !gained->empty() && *gained == word) return true;
    for (const auto& w : level.Words())
      if (!w.empty() && w == word) return true;
    return false;
  };
  if (_tutorialController->HasTutorial(int32_t(level.Id()), type)) {
    state = CommandState::NonElimination;
  } else if ((type == GameType::Photo || type == GameType::Clues) && isListed()) {
    state = CommandState::NonElimination;
  } else if (_configController && _configController->IsWordExist(word)) {
    // GainBonus decides between the two bonus states: true gives BonusWord1, which has its own log
    // entry, and false gives BonusWord2, which is logged below as an unmatched word.
    if (level.GainBonus(word)) {
      _infoController->MatchBonusWordLog(ids, poss, dir, word);
      state = CommandState::BonusWord1;
    } else {
      state = CommandState::BonusWord2;
    }
  }
  if (state != CommandState::BonusWord1) _infoController->MatchWordLog(ids, poss, dir, false, word);
  return Command(ids, chars, poss, dir, false, false, state);
}

// [SECTION] straight-line search on the grid in play

bool StageController::CheckHasCorrectWord() {
  const LevelDataController& level = *_levelDataController;
  return WordSearch::CheckHasCorrectWord(level.Column(), level.Row(), level.CMatrix(), level.Words());
}

int32_t StageController::CheckWordGetId(const std::string& word) const {
  const LevelDataController& level = *_levelDataController;
  return WordSearch::CheckWordGetId(level.Column(), level.Row(), level.CMatrix(), level.Matrix(), word);
}

bool StageController::CanRead(const std::string& word) const {
  const LevelDataController& level = *_levelDataController;
  // The empty word is ruled out before the search, so it never counts as readable.
  return !word.empty() && WordSearch::CheckWord(level.Column(), level.Row(), level.CMatrix(), word);
}

// Returns one id per letter, in reading order, by stepping along the placement found for the word.
// The result is as long as the word even on failure: a three-letter word that is not on the grid
// gives {-1, -1, -1}, so callers must test for -1 and not for an empty list.
std::vector<int32_t> StageController::GetNodeIdsByWord(const std::string& word) const {
  const LevelDataController& level = *_levelDataController;
  const WordPlacement p = WordSearch::GetWordIds(level.Column(), level.Row(), level.CMatrix(), word);
  std::vector<int32_t> ids(word.size(), -1);
  if (p.dir < 1 || p.dir > 4) return ids;
  for (size_t i = 0; i < word.size(); ++i) ids[i] = level.GetNodeIdByVec(WordSearch::CellOf(p, int(i)));
  return ids;
}

// [SECTION] pass-throughs and animation steps

void StageController::MarkNodes(const std::vector<int32_t>& ids) {
  if (_characterController)
    for (int32_t id : ids) _characterController->MarkNode(id);
}

void StageController::UnmarkNodes(const std::vector<int32_t>& ids) {
  if (_characterController)
    for (int32_t id : ids) _characterController->UnmarkNode(id);
}

void StageController::MarkSelect(const std::vector<int32_t>& ids) {
  if (_characterController) _characterController->MarkSelect(ids);
}

void StageController::ResetSelect(const std::vector<int32_t>& ids, int32_t dir) {
  if (_characterController) _characterController->ResetSelect(ids, ConvertDirToVec(dir));
}

void StageController::CollectBonusResetSelect(const std::vector<int32_t>& ids) {
  if (_characterController) _characterController->CollectBonusResetSelect(ids);
}

void StageController::CollectBonusShake(const std::vector<int32_t>& ids) {
  if (_characterController) _characterController->CollectBonusShake(ids);
}

// The list is taken by value because a coroutine can outlive the caller's variables while it is
// suspended; the routines below do the same.
engine::Routine StageController::ClearSelect(std::vector<int32_t> ids) {
  if (_characterController) co_await _characterController->ClearSelect(std::move(ids));
}

// Drops tiles into the cells freed by a removed word. ids sets only how many cells are handled;
// the tiles that move are looked up in the grid, which must already hold their new places.
engine::Routine StageController::MoveNode(std::vector<int32_t> ids, std::vector<engine::Vec2Int> poss) {
  if (!_characterController) co_return;
  engine::Sequence seq = _characterController->NewSequence();
  for (size_t i = 0; i < ids.size() && i < poss.size(); ++i) {
    engine::Vec2Int cell = poss[i];
    // Climbs the column from the freed cell to the first empty one. If (2,3) and (2,4) are filled
    // and (2,5) is not, two tiles fall to those cells. A freed cell that is still empty moves
    // nothing.
    for (int32_t id = _levelDataController->GetNodeIdByVec(cell); id != -1;
         id = _levelDataController->GetNodeIdByVec(cell)) {
      // Inserting at 0 makes all the falls start together, and an empty tween is left out.
      if (engine::Tween t = _characterController->FallDownNode(id, cell, kFallTime)) seq.Insert(0, t);
      cell.y += 1;
    }
  }
  co_await seq;
}

engine::Routine StageController::Combine(std::vector<int32_t> moveIds) {
  // Must come before the tweens, since each tile's target cell is looked up in the grid
  // afterwards. It also runs without a character controller, so the data stays up to date when
  // nothing is drawn.
  _levelDataController->ReplaceMatrix();
  if (!_characterController) co_return;
  engine::Sequence seq = _characterController->NewSequence();
  for (int32_t id : moveIds)
    if (engine::Tween t = _characterController->Combine(id, _levelDataController->GetVecByNodeId(id), kCombineTime))
      seq.Insert(0, t);
  co_await seq;
}

engine::Routine StageController::FlyCharacter(std::vector<int32_t> ids, std::vector<engine::Vec2Int> poss,
                                              int32_t dir, std::string word) {
  if (_flutterController)
    co_await _flutterController->FlyCharacter(std::move(ids), std::move(poss), dir, std::move(word));
}

engine::Routine StageController::CollectBonus(std::vector<int32_t> ids, std::vector<engine::Vec2Int> poss,
                                              std::string word) {
  if (_flutterController) co_await _flutterController->CollectBonus(std::move(ids), std::move(poss), std::move(word));
}

// The codes form opposite pairs, 1 and 2 along x, 3 and 4 along y. Another code gives a zero
// vector, which ResetSelect then receives as no direction.
engine::Vec3 StageController::ConvertDirToVec(int32_t dir) {
  switch (dir) {
    case 1:
      return {1, 0, 0};
    case 2:
      return {-1, 0, 0};
    case 3:
      return {0, -1, 0};
    case 4:
      return {0, 1, 0};
    default:
      return {0, 0, 0};
  }
}

}  // namespace tessary
