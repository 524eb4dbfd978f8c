#pragma once
// The level-complete panel of the in-level screen. In common levels it asks the cash module
// for its level event, fills the coin and theme sliders, shows a reward popup for each reward
// reached (coins, optionally doubled by a rewarded video; or a theme) and presents the
// next-level button. In the daily modes it shows the day's cell, fades the level away and
// opens the calendar, into whose star slider the day's star then flies. The level screen
// owns it (IResultOwner) and disposes it when the next level starts.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "data/game_type.h"
#include "data/theme_config.h"
#include "engine/di/signal_bus.h"
#include "framework/ui_types.h"
#include "ui/ingame/scene_effect_holder.h"
#include "ui/PkgGame/UI_WidgetResult.h"

namespace engine {
class GTweener;
}  // namespace engine

namespace tessary {

class GlobalDataController;
class GlobalUIController;
class HPController;
class IBottomStrip;
class ICoinFlight;
class IInGameAds;
class IInGameCash;
class IInGameReports;
class IScreenState;
class IWidgetPanelTop;
class GTweenSequence;
class UI_CommonDailyItem;

// What the panel asks of the level screen that holds it.
class IResultOwner {
 public:
  virtual ~IResultOwner() = default;
  // The next level has started: the screen takes the word list back and disposes the panel.
  virtual void HideResultAfter() = 0;
  // The screen itself, faded by the daily close.
  virtual engine::GObject* ResultOwnerView() = 0;
};

class UI_WidgetResult : public PkgGame::UI_WidgetResult, public IUIElementEx {
 public:
  enum class ERewardType { ETheme = 0, EGold = 1 };
  static constexpr int32_t _baseGold = 50;
  static constexpr const char* kLevelPassPlace = "game_levelpass_coin";
  static constexpr const char* kReason = "\xE5\x85\xB3\xE5\x8D\xA1\xE5\xAE\x8C\xE6\x88\x90";  // level completed

  void Inject(engine::Container& container) override;
  void Initialize() override {}
  void Dispose() override;

  void OnCreate(IResultOwner* uiGame, GameType gameMode);
  void OnShow();
  void onClickClose();

  // Steps the level screen and tests reach.
  void OnBtnLevel();
  void OnBtnClaim();
  void OnBtnCollectionAd();
  void OnBtnCollectTheme();
  bool ShowingReward() const { return _isHasShowingReward; }
  bool NextLevelShown() const { return _nextLevelShown; }
  bool SlidersStarted() const { return _slidersStarted; }
  size_t QueuedRewards() const { return _queueRewardCollection.size(); }
  const SceneEffectHolder& LevelStar() const { return _goWrapperBtnLevelStar; }
  const SceneEffectHolder& DailyStar() const { return _goWrapperDailyStar; }

  float interval = 0.3f;
  float intervalSlider = 0.6f;

 private:
  void ShowCommon();
  void ShowDaily();
  void StartSliders();
  void CheckPlayRewardCollectionPanel();
  void ShowGoldPopup();
  void ShowThemePopup();
  void MoveBadgeToPopup(engine::GObject* badge, float offset);
  void OnRewardGold(int32_t goldNum);
  void CollectionFade(engine::GObject* badge);
  void ShowNextLevelButton();
  void StartNextLevel();
  void DailyClose();
  static void FlyDailyStar(std::shared_ptr<engine::GObject> form, engine::Container* container, engine::SignalBus* bus);
  void OnRewardAD(const std::string& place, bool reward);
  engine::GObject* Popup() const;

  engine::SignalBus* _signalBus = nullptr;
  engine::Container* _container = nullptr;
  GlobalDataController* _globalData = nullptr;
  GlobalUIController* _globalUi = nullptr;
  HPController* _hp = nullptr;
  IInGameAds* _ads = nullptr;
  IInGameCash* _cash = nullptr;
  IInGameReports* _reports = nullptr;
  IScreenState* _screens = nullptr;
  ICoinFlight* _flight = nullptr;
  IBottomStrip* _bottom = nullptr;
  std::vector<engine::ScopedSignalToken> _tokens;

  std::deque<std::function<void()>> _queueRewardCollection;
  IResultOwner* _uiGame = nullptr;
  PkgGame::UI_WidgetResultContent* _this = nullptr;
  ThemeConfigData _nextThemeConfigData;
  IWidgetPanelTop* _uiWidgetPanelTop = nullptr;
  bool _isHasShowingReward = false;
  GameType _gameMode = GameType::Common;
  bool _goldCollect = false;
  bool _waitingQoEvent = false;
  bool _slidersStarted = false;
  bool _nextLevelShown = false;
  bool _starting = false;
  UI_CommonDailyItem* _dailyItem = nullptr;
  SceneEffectHolder _goWrapperBtnLevelStar, _goWrapperDailyStar;  // the two sparkles (EffBtnStar)
  std::shared_ptr<GTweenSequence> _sliders;
  std::shared_ptr<engine::GObject> _dailyForm;  // the daily form, once moved to the UI root
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace tessary
