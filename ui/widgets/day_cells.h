#pragma once
// Day cells of the daily-challenge calendar: UI_DailyItem, one cell of the month grid (day
// number, the weekday's puzzle kind, completed, future, selected; a tap picks a day up to
// today), and UI_CommonDailyItem, the day badge of the home screen's daily button, the
// in-level screen, the daily result and the calendar's play button. Both only read the
// calendar service DailyDataController.
#include <memory>

#include "data/daily_config.h"
#include "data/daily_entity.h"
#include "data/daily_info.h"
#include "engine/core/wall_clock.h"
#include "engine/di/container.h"
#include "engine/di/signal_bus.h"
#include "ui/PkgCommon/UI_CommonDailyItem.h"
#include "ui/PkgDaily/UI_DailyItem.h"

namespace tessary {

class DailyDataController;
struct UIDailyItemSignal;

class UI_DailyItem : public PkgDaily::UI_DailyItem {
 public:
  void Inject(engine::Container& container);
  void OnConstruct() override;
  // Subscribes to the selection signal (once per cell, after injection).
  void OnCreate();
  void Show(const DailyEntity* entity, const engine::DateTime& date, const DailyConfigData& row, const DailyInfo& info);
  void SetSelected(bool selected);
  void OnBtnClick();
  void OnDailyItemSignalHandler(const UIDailyItemSignal& signal);
  void Dispose() override;

 private:
  DailyDataController* _calendar = nullptr;
  engine::SignalBus* _bus = nullptr;
  engine::ScopedSignalToken _token;
  engine::DateTime _dailyDate;
  std::shared_ptr<DailyEntity> _dailyEntity;
  DailyConfigData _dailyConfig;
  DailyInfo _dailyInfo;
};

class UI_CommonDailyItem : public PkgCommon::UI_CommonDailyItem {
 public:
  void Inject(engine::Container& container);
  // Binds today's puzzle of the calendar, untouchable; hideStar shows the star page 0.
  void Show(bool hideStar);
  void ShowPlay(const DailyEntity& entity, const engine::DateTime& date, const DailyConfigData& row,
                const DailyInfo& info);
  void ShowDailyInfo(const DailyInfo& info);

 private:
  void Fill(bool hideStar);
  DailyDataController* _calendar = nullptr;
  DailyInfo _dailyInfo;
};

}  // namespace tessary
