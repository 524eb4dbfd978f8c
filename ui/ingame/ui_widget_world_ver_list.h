#pragma once
// The answer list of the in-level screen: the level's answers as rows of letter slots, laid
// out in two to five rows scaled to fit; publishes the slot targets for the flying letters,
// reveals a word when its letters land, shows the swipe preview, hint letters, the daily
// coins on slots and the parrot's speech.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/game_type.h"
#include "engine/core/math.h"
#include "engine/di/signal_bus.h"
#include "framework/ui_types.h"
#include "ui/PkgGame/UI_WidgetWorldVerList.h"
#include "ui/ingame/word_comparison.h"
#include "ui/ingame/word_point_info.h"

namespace engine {
class GTweener;
}

namespace tessary {

class ConfigController;
class DailyDataController;
class GlobalDataController;
class GlobalUIController;
class IWordLookup;
class LevelDataController;
class StageController;
class UIController;
class UIGameData;
class UI_T_LabWord;
class UI_WidgetDictionary;
class UI_WidgetParrot;
class UI_WidgetWordPoint;
struct UILetterChooseSignal;
struct UICorrectWordMoveEndSignal;

class UI_WidgetWorldVerList : public PkgGame::UI_WidgetWorldVerList, public IUIElementEx {
 public:
  static constexpr float IMGPOINT_WH = 84.0f;

  static std::shared_ptr<UI_WidgetWorldVerList> CreateInstance();

  void Inject(engine::Container& container) override;
  void Initialize() override;
  void Dispose() override;

  void OnShow(const std::string& theme, const UIGameData& data, engine::Vec3 wordLibPos, GameType gameType,
              bool isReset);
  void OnHide() {}
  void PlayEnterScale();
  void PlayEnterScaleEff(std::function<void()> onComplete);
  void StopEnterScaleEff();
  // Hint letters for codes (word number from 1) x 100 + letter index; startPos in root coordinates.
  void ShowRandomTip(const std::vector<int32_t>& chars, engine::Vec2 startPos);
  void ShowCorrectPointCircle();
  bool IsLastCorrectWord();
  void ShowWidgetParrot(const std::string& msg, bool isReShow);
  void HideWidgetParrot(bool isAllHide);
  void SwitchParrot();
  void FadeParrotLab(bool isFade);
  void CheckCloseWidgetDic();

  bool NonGainWordsContain(const std::string& word) const;
  void NonGainWordsRemove(const std::string& word);
  std::map<std::string, std::vector<int32_t>> RanLabPointGold();
  void OnCorrectWordOfGold(WordPointInfo& info);

  // For the screen and tests.
  const std::vector<std::string>& FullWords() const { return _fullWords; }
  const std::set<std::string, WordComparison>& GainWords() const { return _gainWords; }
  UI_WidgetWordPoint* DrawnWord(const std::string& word) const;
  float ListScale() const { return _scale; }
  int32_t RowCount() const { return _rowCount; }
  bool IsParrotShow() const { return _isParrotShow; }
  UI_T_LabWord* Preview() const;

 private:
  void Layout();
  void AddWord(engine::GComponent& row, const std::string& word);
  void ShowWordTip(WordPointInfo& info);
  void PublishTargets(float scale, const std::map<std::string, std::vector<int32_t>>& coins);
  void OnLetterChoose(const UILetterChooseSignal& s);
  void OnWordLanded(const UICorrectWordMoveEndSignal& s);
  void ShowFound(const std::string& word);
  void OpenDictionary(const std::string& word);
  UI_WidgetParrot* Parrot() const;
  WordPointInfo* FindNonGain(const std::string& word);
  void FadeClear();

  engine::SignalBus* _signalBus = nullptr;
  StageController* _stage = nullptr;
  LevelDataController* _levelData = nullptr;
  DailyDataController* _dailyData = nullptr;
  GlobalDataController* _globalData = nullptr;
  GlobalUIController* _globalUi = nullptr;
  ConfigController* _config = nullptr;
  UIController* _uiController = nullptr;
  IWordLookup* _lookup = nullptr;
  engine::Container* _container = nullptr;
  std::vector<engine::ScopedSignalToken> _tokens;  // safe when the bus goes first

  float _pointSize = IMGPOINT_WH;
  float _scale = 1;
  int32_t _rowCount = 0;
  std::set<std::string, WordComparison> _gainWords;
  std::vector<std::string> _gainWordList;
  std::vector<std::unique_ptr<WordPointInfo>> _nonGainWords;
  std::map<std::string, WordPointInfo*> _dicWordPointinfo;  // unfound at show; entries outlive the word's find
  std::vector<std::unique_ptr<WordPointInfo>> _foundInfos;   // keeps those entries alive until the next show
  std::map<std::string, std::vector<engine::Vec3>> _wordPoints;
  std::map<std::string, std::weak_ptr<engine::GObject>> _dicLabWord;
  engine::Vec3 _wordLibPos;
  std::vector<std::string> _fullWords;
  int32_t InitVerLineGap = 0;
  std::shared_ptr<engine::GTweener> _tweenerEnterScale;
  GameType _gameType = GameType::Common;
  int32_t _wordHasStartMoveWordCount = 0;
  std::shared_ptr<engine::GTweener> _fadeClear;
  std::weak_ptr<UI_WidgetDictionary> _widgetDictionary;
  bool _isParrotShow = false;
};

}  // namespace tessary
