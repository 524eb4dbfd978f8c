/*
 * Turns calendar data into controller pages for a tappable grid cell and a touch-free badge. A tap
 * asks the calendar service first; if it agrees, a signal goes out and each subscribed cell
 * repaints its own selection. Inject has to come before OnCreate and Show, because a cell without
 * a bus does not subscribe and one without a calendar selects today.
 */
#include "ui/widgets/day_cells.h"

#include "data/daily_data_controller.h"
#include "data/signals.h"
#include "engine/core/log.h"
#include "engine/gui/gtext_field.h"
#include "ui/fgui_ex.h"
#include "ui/select_page.h"

namespace tessary {

void UI_DailyItem::Inject(engine::Container& container) {
  _calendar = container.TryResolve<DailyDataController>();
  _bus = container.TryResolve<engine::SignalBus>();
}

void UI_DailyItem::OnConstruct() {
  PkgDaily::UI_DailyItem::OnConstruct();
  FGUIEX::OnClickSet(this, [this] { OnBtnClick(); }, true);
}

void UI_DailyItem::OnCreate() {
  if (_bus && !_token.IsValid())
    _token = _bus->SubscribeScoped<UIDailyItemSignal>([this](UIDailyItemSignal& s) { OnDailyItemSignalHandler(s); });
}

void UI_DailyItem::Show(const DailyEntity* entity, const engine::DateTime& date, const DailyConfigData& row,
                        const DailyInfo& info) {
  _dailyDate = date;
  _dailyInfo = info;
  _dailyConfig = row;
  _dailyEntity = entity ? std::make_shared<DailyEntity>(*entity) : nullptr;
  const int32_t currentDaily = _calendar ? _calendar->TodayDaily().CurrentDaily : 0;
  const int32_t status = entity ? entity->Status : 0;
  if (date > info.Today) {
    SelectPage(m_BgState, 4);
    SelectPage(m_Played, 2);
    SetSelected(false);
  } else {
    SelectPage(m_Played, status);
    // The offset maps type 2 to page 0 and type 3 to page 1.
    SelectPage(m_BgState, row.Type() - 2);
    // A chosen day wins over today: with CurrentDaily 3 on the 10th only the 3rd is selected,
    // while 0 means none is chosen and falls back to today.
    SetSelected(currentDaily != 0 ? date.day == currentDaily : date.day == info.Today.day);
    SelectPage(m_TextStatus, date.day == info.Today.day ? 1 : 0);
  }
  if (m_DayNum) m_DayNum->SetText(std::to_string(date.day));
}

// Page 0 is the selected look, the reverse of the flag.
void UI_DailyItem::SetSelected(bool selected) { SelectPage(m_Selected, selected ? 0 : 1); }

void UI_DailyItem::OnBtnClick() {
  if (!_calendar || !_bus || !_calendar->DailyItemClick(_dailyDate.day)) return;
  UIDailyItemSignal signal;
  signal.DailyDate = _dailyDate;
  signal.Entity = _dailyEntity;
  _bus->Fire(signal);
}

void UI_DailyItem::OnDailyItemSignalHandler(const UIDailyItemSignal& signal) {
  // A cell shown without an entity keeps its look. The others compare their Id with the tapped
  // day, so a tap on the 3rd selects Id 3 and clears the rest.
  if (!Touchable() || !_dailyEntity) return;
  SetSelected(_dailyEntity->Id == signal.DailyDate.day);
}

void UI_DailyItem::Dispose() {
  // Ends the subscription before the view is torn down, so no signal reaches a disposed cell.
  _token.Reset();
  PkgDaily::UI_DailyItem::Dispose();
}

void UI_CommonDailyItem::Inject(engine::Container& container) {
  _calendar = container.TryResolve<DailyDataController>();
}

void UI_CommonDailyItem::Show(bool hideStar) {
  if (_calendar) _dailyInfo = _calendar->GetTodayDailyInfo();
  SetTouchable(false);
  Fill(hideStar);
}

void UI_CommonDailyItem::ShowDailyInfo(const DailyInfo& info) {
  _dailyInfo = info;
  Fill(false);
  SetTouchable(false);
}

void UI_CommonDailyItem::Fill(bool hideStar) {
  const int day = _dailyInfo.DailyDate.day;
  // The status is looked up in the calendar by day number, whereas ShowPlay uses the entity it is
  // given.
  const int32_t status = _calendar ? _calendar->GetDailyEntityById(day).Status : 0;
  if (m_Title) m_Title->SetText(std::to_string(day));
  SelectPage(m_CBg, static_cast<int>(_dailyInfo.GameType) - 2);
  SelectPage(m_CToday, day == _dailyInfo.Today.day ? 1 : 0);
  SelectPage(m_CState, hideStar ? 0 : status);
}

void UI_CommonDailyItem::ShowPlay(const DailyEntity& entity, const engine::DateTime& date, const DailyConfigData& row,
                                  const DailyInfo& info) {
  if (m_Title) m_Title->SetText(std::to_string(date.day));
  SelectPage(m_CBg, row.Type() - 2);
  SelectPage(m_CToday, date.day == info.Today.day ? 1 : 0);
  SelectPage(m_CState, entity.Status);
  SetTouchable(false);
}

}  // namespace tessary
