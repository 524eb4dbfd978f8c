#pragma once
// The daily calendar: the month's day cells, the month's stars on a slider with three coin
// rewards and a theme reward, a preview of that theme, and the play button of the selected
// day. Today's day and the day already in play are free; another earlier open day is
// unlocked once for kUnlockPrice coins (short: the shop opens, nothing is spent); a
// completed day is not played again. All calendar state lives in DailyDataController.
//
// Every way out (play, return, shop) closes the screen, so each open builds a new object.
// A way out taken while the theme preview is up ends the preview first (top bar back,
// scene back on the theme in use). Leaving happens once: the first way out wins.
//
// Opened with DailyData{IsResultShow true}, the slider holds one star back until
// UIDailyResultStarFly says it landed; the landing pays the reward of that count. A month
// at 20 stars or more whose theme was never granted (the landing was lost) is granted when
// the screen is shown.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/daily_entity.h"
#include "data/daily_info.h"
#include "engine/core/wall_clock.h"
#include "engine/di/signal_bus.h"
#include "framework/ui_types.h"
#include "ui/PkgDaily/UI_Daily.h"
#include "ui/ingame/ingame_ports.h"

namespace engine {
class Container;
class GObject;
}  // namespace engine

namespace tessary {

class ConfigController;
class DailyDataController;
class GlobalDataController;
class GlobalUIController;
class ICoinFlight;
class InfoController;
class IWidgetPanelTop;
struct DailyConfig;
struct DailyConfigData;
struct UIDailyItemSignal;

class UIDaily : public PkgDaily::UI_Daily, public ILayout, public IDailyStarTarget {
 public:
  static constexpr int32_t rewardLimit1 = 5, rewardLimit2 = 10, rewardLimit3 = 15, rewardLimit4 = 20;
  static constexpr int32_t kSliderMax = 20;
  static constexpr int64_t kUnlockPrice = 25;
  static constexpr const char* kCompletedTip = "Select a different day to play or check back tomorrow for more fun.";

  void Inject(engine::Container& container);
  void OnCreate(const std::shared_ptr<IUIData>& data) override;
  void OnShow(const std::shared_ptr<IUIData>& data) override;
  void OnLanguage() override {}
  void OnHide(const std::shared_ptr<IUIData>&) override {}
  void OnClose(const std::shared_ptr<IUIData>& data) override;
  void OnBackClick() override { OnReturnClick(); }

  void OnPlayClick();
  void OnReturnClick();
  void OnShopClick();
  void OnThemeIconClick();
  void OnPreviewEndClick();
  // The play button for the current puzzle's day (the daily result calls it after its star).
  void RefreshPlayButton() override;
  void CheckThemeState();
  void SendDailyReward();

  const DailyInfo& CurrentInfo() const { return _dailyInfo; }
  int32_t SelectedDay() const { return _selectedDailyDate.day; }
  bool PreviewShown() const { return _previewShown; }
  bool IsLeaving() const { return _leaving; }
  int32_t rewardGold1 = 100, rewardGold2 = 200, rewardGold3 = 400;

 private:
  void ShowGrid();
  void ShowStarSlider(bool holdOneBack);
  void ShowStarStates(int32_t stars);
  void ShowPlayButton(const engine::DateTime& date);
  bool IsPlayUnlock(const engine::DateTime& date, const engine::DateTime& today) const;
  void OnDailyItemHandler(const UIDailyItemSignal& signal);
  void OnStarLanded();
  void PayCoins(int64_t coins, engine::GObject* label);
  void SendThemeReward();
  void CollectTheme();
  void StartSelectedDay();
  // Ends a preview that is up or fading, at once.
  void EndPreviewNow();
  // Marks the screen as leaving, runs the exit animation, then `then` (never after the
  // screen is gone).
  void Leave(std::function<void()> then);
  const DailyConfigData* WeekdayRow(const engine::DateTime& date) const;

  engine::Container* _container = nullptr;
  engine::SignalBus* _signalBus = nullptr;
  GlobalUIController* _globalUI = nullptr;
  GlobalDataController* _globalData = nullptr;
  DailyDataController* _daily = nullptr;
  ConfigController* _config = nullptr;
  const DailyConfig* _dailyConfig = nullptr;
  InfoController* _infoController = nullptr;
  ICoinFlight* _coinFlight = nullptr;

  DailyInfo _dailyInfo;
  DailyEntity _selectedDailyEntity;
  engine::DateTime _selectedDailyDate;
  engine::DateTime _today;
  int32_t _days = 0;
  std::vector<engine::GObject*> _fadeObj;
  IWidgetPanelTop* _uiWidgetPanelTop = nullptr;
  engine::ScopedSignalToken _itemToken, _starToken;
  bool _previewShown = false;
  bool _leaving = false;
  bool _themePanelUp = false;
};

}  // namespace tessary
