#pragma once
// The rules of the board: it builds the stage of each game type, keeps the selection, turns
// pointer cells into a straight line of tiles, checks a released word against the level's
// answers (by game type) and the dictionary, drives the grid model through what a found answer
// changes, and packs each outcome into a Command for the play flow. It also holds the hint
// operations (spyglass, lightning, parrot, readable answers) and the animation steps the play
// flow waits for. It draws nothing: tiles belong to CharacterController, flights to
// FlutterController.
//
// It reads from the container (Inject): CharacterController, LevelDataController,
// ConfigController, FlutterController, GlobalDataController, EffectPool, and the ports
// IBoardPlayLog and IBoardTutorial.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/command.h"
#include "board/tip_word.h"
#include "board/grid/word_search.h"
#include "data/level_data_services.h"
#include "engine/core/math.h"
#include "engine/di/lifecycle.h"
#include "engine/routine/routine.h"

namespace engine {
class Container;
}

namespace tessary {

class CharacterController;
class ConfigController;
class EffectPool;
class FlutterController;
class GlobalDataController;
class IBoardPlayLog;
class IBoardTutorial;
class LevelDataController;

class StageController : public IBoardWordCheck, public engine::IInitializable, public engine::IDisposable {
 public:
  static constexpr float kFallTime = 0.2f;
  static constexpr float kCombineTime = 0.233f;

  void Inject(engine::Container& container);
  void Initialize() override { _selectNodeIds.clear(); }
  void Dispose() override {}

  // [SECTION] stage building
  void CreateStage();
  void CreateDailyStage(const std::string& startDate);
  void CreateCluesDailyStage(int32_t level);
  void CreatePhotoDailyStage(int32_t level);
  void ClearStage(bool focus);
  void CreateCharacterNode(engine::Vec2 top);
  engine::Routine InitFallDownNode(float duration);
  // Apply the rebuilt (decided at the release) or a new shuffled layout; false when there is
  // none (the selection is emptied and the tiles reset all the same).
  bool FlushStage();
  bool ShuffleStage();
  void FlushNetData();
  engine::Routine ExchangeNode(float duration);

  // [SECTION] selection and word check
  Command PressNode(int32_t startNodeId);
  std::vector<int32_t> CollectNode(engine::Vec2Int start, engine::Vec2Int end, engine::Vec2 rawStart,
                                   engine::Vec2 rawEnd) const;
  Command MoveAllCancel(const std::vector<int32_t>& nodeIds);
  Command MoveCancel(const std::vector<int32_t>& nodeIds, const std::vector<char>& chars);
  Command MoveSelect(const std::vector<int32_t>& nodeIds, const std::vector<char>& chars);
  void CacheSelectNode(std::vector<int32_t> nodeIds) { _selectNodeIds = std::move(nodeIds); }
  Command EndNode();
  Command DetectResult(const std::vector<int32_t>& ids);
  Command Eliminate(const std::vector<int32_t>& ids, const std::vector<engine::Vec2Int>& poss, int32_t idx,
                    int32_t dir, const std::string& word, const std::vector<char>& chars);
  Command Eliminate2(const std::vector<int32_t>& ids, const std::vector<engine::Vec2Int>& poss, int32_t idx,
                     int32_t dir, const std::string& word, const std::vector<char>& chars);
  Command BonusWord(const std::vector<int32_t>& ids, const std::vector<engine::Vec2Int>& poss, int32_t dir,
                    const std::vector<char>& chars, const std::string& word);
  const std::vector<int32_t>& SelectNodeIds() const { return _selectNodeIds; }

  // [SECTION] straight-line search on the grid in play
  bool CheckHasCorrectWord() override;
  std::vector<int32_t> GetNodeIdsByWord(const std::string& word) const;
  int32_t CheckWordGetId(const std::string& word) const;
  bool CanRead(const std::string& word) const;

  // [SECTION] pass-throughs and animation steps
  void MarkNodes(const std::vector<int32_t>& ids);
  void UnmarkNodes(const std::vector<int32_t>& ids);
  void MarkSelect(const std::vector<int32_t>& ids);
  void ResetSelect(const std::vector<int32_t>& ids, int32_t dir);
  void CollectBonusResetSelect(const std::vector<int32_t>& ids);
  void CollectBonusShake(const std::vector<int32_t>& ids);
  engine::Routine ClearSelect(std::vector<int32_t> ids);
  engine::Routine MoveNode(std::vector<int32_t> ids, std::vector<engine::Vec2Int> poss);
  engine::Routine Combine(std::vector<int32_t> moveIds);
  engine::Routine FlyCharacter(std::vector<int32_t> ids, std::vector<engine::Vec2Int> poss, int32_t dir,
                               std::string word);
  engine::Routine CollectBonus(std::vector<int32_t> ids, std::vector<engine::Vec2Int> poss, std::string word);
  static engine::Vec3 ConvertDirToVec(int32_t dir);

  // [SECTION] hints
  bool CanShowTip() const;
  std::string CheckFirstTip();
  void CheckAWordTip(const std::string& word);
  void CheckFlushTip();
  void SetTipChars(const std::vector<std::string>& words);
  void SetStoreTip();
  void DisableRemoved(const std::string& word);
  bool HasTipChar() const;
  bool HasTipCharOfWord(const std::string& word) const;
  std::vector<int32_t> GetTipChars();
  std::optional<std::string> GetParrotWord();
  bool HasNoParrotWord() const;
  bool CheckParrotWord();
  void RefreshCorrectWords();
  static int32_t GetWordID(int32_t wordId, int32_t charIndex) { return wordId * 100 + charIndex; }
  const std::vector<TipWord>& TipWords() const { return _tipWordDic; }
  std::vector<std::string> CorrectWords;
  std::vector<std::string> LightningWords;
  EffectPool* TrailPool() const { return _effectPool; }

 private:
  void BuildStage();
  TipWord* FindTip(const std::string& word);
  const TipWord* FindTip(const std::string& word) const;

  CharacterController* _characterController = nullptr;
  LevelDataController* _levelDataController = nullptr;
  ConfigController* _configController = nullptr;
  FlutterController* _flutterController = nullptr;
  IBoardPlayLog* _infoController = nullptr;
  GlobalDataController* _globalDataController = nullptr;
  IBoardTutorial* _tutorialController = nullptr;
  EffectPool* _effectPool = nullptr;
  std::vector<int32_t> _selectNodeIds;
  std::vector<TipWord> _tipWordDic;  // in the order given to SetTipChars
  std::vector<std::string> _words;
};

}  // namespace tessary
