/*
 * Drives the day cells through the test scene's calendar service and signal bus and reads the
 * result from their controller pages. The fixture puts twelve cells around today, the 10th, so
 * past, present and future days are covered, and a tap travels from click to repainted selection.
 * The badge is then shown through each of its three entry points.
 */
#include "ui/widgets/day_cells.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/daily_data_controller.h"
#include "engine/gui/controller.h"
#include "engine/gui/gtext_field.h"
#include "ui/widgets/widget_test_scene.h"

namespace tessary {
namespace {

using widget_test::Click;
using widget_test::WidgetScene;

// The calendar's today is 2024-03-10 (the scene's clock).
struct Calendar {
  WidgetScene s;
  // Refers into s, so s must be declared first: members are built in order of declaration.
  DailyDataController& daily = *s.data->calendar;
  std::vector<std::shared_ptr<UI_DailyItem>> cells;  // days 1 to 12

  Calendar() {
    for (int day = 1; day <= 12; ++day) {
      auto cell = std::dynamic_pointer_cast<UI_DailyItem>(engine::UIPackage::CreateObject("PkgDaily", "DailyItem"));
      EXPECT_TRUE(cell);
      if (!cell) continue;
      // Injection comes first because OnCreate does not subscribe without a bus.
      s.scene->Inject(*cell);
      cell->OnCreate();
      engine::Gui().Root().AddChild(cell);
      cells.push_back(cell);
    }
  }
  void ShowAll() {
    const DailyInfo& info = daily.GetTodayDailyInfo();
    for (int day = 1; day <= static_cast<int>(cells.size()); ++day) {
      engine::DateTime date = engine::DateTime::Make(2024, 3, day);
      DailyEntity entity = daily.GetDailyEntityById(day);
      // Rows are indexed by weekday with Sunday as 0, so the 10th, a Sunday, takes row 0.
      cells[day - 1]->Show(&entity, date, s.data->daily.dataArray[date.dayOfWeek], info);
    }
  }
  // Packs the selected days into one number, two digits a day: the 10th alone gives 10, the 3rd
  // and 10th together give 310, none gives 0. Comparing with a single day thus also proves that no
  // other cell is selected.
  int Selected() const {
    int selected = 0;
    for (size_t i = 0; i < cells.size(); ++i)
      if (cells[i]->m_Selected->SelectedIndex() == 0) selected = selected * 100 + static_cast<int>(i) + 1;
    return selected;
  }
};

TEST(DailyItem, TodayOrTheChosenDayIsSelectedAndFutureDaysAreClosed) {
  Calendar c;
  ASSERT_EQ(c.cells.size(), 12u);
  c.ShowAll();
  EXPECT_EQ(c.Selected(), 10);
  UI_DailyItem& today = *c.cells[9];
  EXPECT_EQ(today.m_TextStatus->SelectedIndex(), 1);
  EXPECT_EQ(today.m_DayNum->Text(), "10");
  EXPECT_EQ(today.m_BgState->SelectedIndex(), c.s.data->daily.dataArray[0].Type() - 2);  // a Sunday
  UI_DailyItem& tomorrow = *c.cells[10];
  EXPECT_EQ(tomorrow.m_BgState->SelectedIndex(), 4);
  EXPECT_EQ(tomorrow.m_Played->SelectedIndex(), 2);
  std::vector<int> taps;
  auto token = c.s.bus->SubscribeScoped<UIDailyItemSignal>([&](UIDailyItemSignal& sig) { taps.push_back(sig.DailyDate.day); });
  Click(&tomorrow);
  EXPECT_TRUE(taps.empty());

  // A tap on the 3rd selects it alone.
  Click(c.cells[2].get());
  EXPECT_EQ(taps, std::vector<int>{3});
  EXPECT_EQ(c.Selected(), 3);

  // With the 3rd chosen for play, it is selected when the calendar opens.
  c.daily.SetCurrentDayNo(3);
  c.ShowAll();
  EXPECT_EQ(c.Selected(), 3);
}

TEST(CommonDailyItem, TheBadgeShowsTheDayItsKindAndStar) {
  WidgetScene s;
  DailyDataController& daily = *s.data->calendar;
  auto badge = std::dynamic_pointer_cast<UI_CommonDailyItem>(engine::UIPackage::CreateObject("PkgCommon", "CommonDailyItem"));
  ASSERT_TRUE(badge);
  s.scene->Inject(*badge);
  badge->Show(false);
  EXPECT_EQ(badge->m_Title->Text(), "10");
  EXPECT_EQ(badge->m_CToday->SelectedIndex(), 1);
  EXPECT_EQ(badge->m_CState->SelectedIndex(), 0);
  EXPECT_FALSE(badge->Touchable());

  DailyEntity done = daily.GetDailyEntityById(4);
  done.Status = 1;
  // ShowPlay reads the status from the entity passed in, but ShowDailyInfo looks it up in the
  // calendar, so the change has to be saved as well.
  ASSERT_TRUE(s.save->GetCollection<DailyEntity>().Upsert(done));
  // The row need not fit the date, since ShowPlay takes the kind from the row alone.
  DailyConfigData row = s.data->daily.dataArray[4];
  DailyInfo info = daily.GetTodayDailyInfo();
  badge->ShowPlay(done, engine::DateTime::Make(2024, 3, 4), row, info);
  EXPECT_EQ(badge->m_Title->Text(), "4");
  EXPECT_EQ(badge->m_CToday->SelectedIndex(), 0);
  EXPECT_EQ(badge->m_CState->SelectedIndex(), 1);
  EXPECT_EQ(badge->m_CBg->SelectedIndex(), row.Type() - 2);

  info.DailyDate = engine::DateTime::Make(2024, 3, 4);
  badge->ShowDailyInfo(info);
  EXPECT_EQ(badge->m_CState->SelectedIndex(), 1);
}

}  // namespace
}  // namespace tessary
