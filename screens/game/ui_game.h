#pragma once
// The in-level screen ("Game"): the answer list, the level title, the bonus-word button and
// panel, the praise texts and the level end around the board. It reacts to the board's
// signals and drives the board's stage for hints.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/game_type.h"
#include "engine/di/signal_bus.h"
#include "framework/ui_types.h"
#include "ui/PkgGame/UI_Game.h"

namespace engine {
class GObject;
class GTweener;
}  // namespace engine

namespace tessary {

class AudioController;
class ConfigController;
class GlobalDataController;
class GlobalUIController;
class IGameScreenAds;
class IGameScreenTutorial;
class LevelDataController;
class StageController;
class UI_WidgetBonus;
class UI_WidgetCustomTxt;
class UI_WidgetGetIt;
class UI_WidgetWorldVerList;

class UIGame : public PkgGame::UI_Game, public ILayout {
 public:
  static constexpr int32_t PRISEWORDTIMER = 10;
  static constexpr size_t kThemeNameMax = 28;

  void Inject(engine::Container& container);
  void OnCreate(const std::shared_ptr<IUIData>& data) override;
  void OnShow(const std::shared_ptr<IUIData>& data) override;
  void OnLanguage() override;
  void OnHide(const std::shared_ptr<IUIData>& data) override;
  void OnClose(const std::shared_ptr<IUIData>& data) override;
  void OnBackClick() override;

  void onBtnReturn();
  void SetThemName(const std::string& teamName);
  engine::Vec3 GetBtnWordLibPos() const;
  void BlockDropEnd();
  void RefreshBonudNum(float prog);
  void ShowWordLib();
  void ShowResult();
  void UseProp2(int32_t coin);

  UI_WidgetWorldVerList* WordList() const;
  UI_WidgetBonus* Bonus() const;
  GameType Mode() const { return _eGameMode; }
  const std::vector<std::string>& BonusWords() const { return _listBonusWords; }
  int32_t PraisePage() const { return _priseWordTipIndex; }

 private:
  void OnCorrectWordAnimStart();
  void OnCorrectWordAnimEnd();
  void OnCollectBonus(const std::string& word);
  void OnGameEnd(bool success);
  void OnPanelSwitch(bool isMainToWindow, bool isForceWindow);
  void EnterResultTween();
  void ExitResultTween();
  void CheckBonusShow();
  void SetViewTouchable(bool touchable);

  engine::SignalBus* _signalBus = nullptr;
  engine::Container* _container = nullptr;
  GlobalDataController* _globalData = nullptr;
  LevelDataController* _levelData = nullptr;
  StageController* _stage = nullptr;
  ConfigController* _config = nullptr;
  AudioController* _audio = nullptr;
  GlobalUIController* _globalUi = nullptr;
  IGameScreenAds* _ads = nullptr;
  IGameScreenTutorial* _tutorial = nullptr;
  std::vector<engine::ScopedSignalToken> _tokens;

  GameType _eGameMode = static_cast<GameType>(0);
  std::vector<engine::GObject*> _viewObjects;
  float InitEnterThemeFontSize = 0;
  bool _isForceWindow = false;
  bool _returning = false;
  int32_t _priseWordTipIndex = 0;
  int32_t _priseWordTipTimer = PRISEWORDTIMER;
  std::vector<std::string> _listBonusWords;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // callbacks held elsewhere check it
  std::shared_ptr<std::function<void()>> _praiseTick;
};

}  // namespace tessary
