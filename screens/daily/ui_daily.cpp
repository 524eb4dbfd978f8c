// [SECTION] index: creation and show; grid, slider, play button; day taps and play; ways
// out; the star landing and its rewards; the theme reward; the theme preview.
#include "screens/daily/ui_daily.h"

#include <algorithm>
#include <cstdio>

#include "data/config_controller.h"
#include "data/daily_config.h"
#include "data/daily_data.h"
#include "data/daily_data_controller.h"
#include "data/global_data_controller.h"
#include "data/signals.h"
#include "data/theme_config.h"
#include "data/ui_shop_data.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/port.h"
#include "engine/gui/glist.h"
#include "engine/gui/gloader.h"
#include "engine/gui/gtext_field.h"
#include "engine/gui/gtween.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/transition.h"
#include "services/info_controller.h"
#include "ui/PkgCommon/UI_Btn2_Fixsize.h"
#include "ui/PkgCommon/UI_WidgetGainReward.h"
#include "ui/PkgCommon/UI_WidgetGainRewardContent.h"
#include "ui/PkgDaily/UI_BtnPlay.h"
#include "ui/PkgDaily/UI_DailyDialog.h"
#include "ui/PkgDaily/UI_DailyThemePreview.h"
#include "ui/PkgDaily/UI_DailyTop.h"
#include "ui/PkgDaily/UI_LabRewardGold.h"
#include "ui/PkgDaily/UI_LabSliderStar.h"
#include "ui/PkgDaily/UI_WidgetSlider.h"
#include "ui/PkgDaily/UI_themeBtn.h"
#include "ui/fgui_ex.h"
#include "ui/global_ui_controller.h"
#include "ui/select_page.h"
#include "ui/ui_controller.h"
#include "ui/widget_panel_top.h"
#include "ui/widgets/day_cells.h"
#include "ui/widgets/theme_skins.h"
#include "ui/widgets/widget_ports.h"

namespace tessary {

namespace {

constexpr const char* kUser = "UIDaily";
constexpr const char* kAddGoldAudio = "Assets/AssetBundle/Audio/add_gold.ogg";
constexpr float kPreviewFade = 0.4f;

const char* MonthName(int month) {
  static const char* const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};
  // Month 1 maps to names[0]; a month outside 1 to 12 gives an empty text instead of reading past
  // the table.
  return month >= 1 && month <= 12 ? names[month - 1] : "";
}

const char* GameTypeName(GameType type) {
  switch (type) {
    case GameType::Common: return "Common";
    case GameType::Photo: return "Photo";
    case GameType::Clues: return "Clues";
    case GameType::Daily: return "Daily";
  }
  // Reached when the value matches none of the enumerators, which a cast from stored data can
  // produce.
  return "Unknown";
}

// "yyyy-MM-dd"
std::string FormatDate(const engine::DateTime& date) {
  // Ten characters and the terminator fit with room to spare, and snprintf cuts anything longer.
  // Month and day are padded, so day 5 is written as 05.
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::string Upper(std::string text) {
  // Changes ASCII letters alone and ignores the locale: "March" becomes "MARCH", while bytes of
  // other characters stay as they are.
  for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return text;
}

void Missing(const char* item) { engine::LogWarning(std::string("Daily has no ") + item + "; that step is skipped", kUser); }

// The interface is not itself a GObject, so this casts across to the object behind it. A null bar,
// or one that is no GObject, gives null, which callers must check.
engine::GObject* AsObject(IWidgetPanelTop* top) { return dynamic_cast<engine::GObject*>(top); }

}  // namespace

// [SECTION] creation and show

void UIDaily::Inject(engine::Container& container) {
  // Kept because OnCreate and ShowPlayButton inject the day cells from it later, so the container
  // has to outlive the screen's use of it.
  _container = &container;
  _signalBus = container.TryResolve<engine::SignalBus>();
  _globalUI = container.TryResolve<GlobalUIController>();
  _globalData = container.TryResolve<GlobalDataController>();
  _daily = container.TryResolve<DailyDataController>();
  _config = container.TryResolve<ConfigController>();
  _dailyConfig = container.TryResolve<DailyConfig>();
  _infoController = container.TryResolve<InfoController>();
  _coinFlight = engine::ResolvePort<ICoinFlight>(container, kUser, "reward coins land at once");
  if (!_daily) engine::LogWarning("no calendar service; the calendar shows no days and starts nothing", kUser);
}

void UIDaily::OnCreate(const std::shared_ptr<IUIData>&) {
  if (_daily) _daily->CheckDailyData();
  if (_globalUI) _uiWidgetPanelTop = _globalUI->ShowPanelTopWidget(EWidgetTopType::EShopAndReturn);
  // The bar outlives the screen: its actions check that the screen is still there.
  std::weak_ptr<engine::GObject> weak = weak_from_this();
  if (_uiWidgetPanelTop)
    _uiWidgetPanelTop->SetBtnReturnCallback([this, weak] {
      if (!weak.expired()) OnReturnClick();
    });
  if (_signalBus) {
    // Both handlers capture this; holding the tokens as members lets OnClose end the
    // subscriptions.
    _itemToken = _signalBus->SubscribeScoped<UIDailyItemSignal>([this](UIDailyItemSignal& s) { OnDailyItemHandler(s); });
    _starToken = _signalBus->SubscribeScoped<UIDailyResultStarFly>([this](UIDailyResultStarFly&) { OnStarLanded(); });
  }
  PkgDaily::UI_DailyDialog* content = m_Content;
  if (!content) {
    Missing("Content");
  } else {
    if (content->m_BtnPlay) FGUIEX::OnClickSet(content->m_BtnPlay, [this] { OnPlayClick(); }, true);
    else Missing("BtnPlay");
    if (content->m_Slider && content->m_Slider->m_IconTheme)
      FGUIEX::OnClickSet(content->m_Slider->m_IconTheme, [this] { OnThemeIconClick(); }, true);
    else Missing("Slider.IconTheme");
    if (content->m_BtnPlay && content->m_BtnPlay->m_DailyItem && _container) {
      _container->Inject(*content->m_BtnPlay->m_DailyItem);
      content->m_BtnPlay->m_DailyItem->Show(false);
    }
    if (content->m_ListDaily) {
      // The cells are children the list already has. They are set up once here, and ShowGrid fills
      // them for the month.
      const int count = content->m_ListDaily->NumChildren();
      for (int i = 0; i < count; ++i) {
        auto* cell = content->m_ListDaily->GetChildAt(i)->As<UI_DailyItem>();
        if (!cell) {
          engine::LogWarning("ListDaily child " + std::to_string(i) + " is not a day cell; it is skipped", kUser);
          continue;
        }
        if (_container) _container->Inject(*cell);
        cell->OnCreate();
      }
    } else {
      Missing("ListDaily");
    }
    // The same list goes to the enter scale in OnShow and to the exit scale in Leave.
    _fadeObj = {content};
  }
  if (m_ThemePreview && m_ThemePreview->m_Btn)
    FGUIEX::OnClickSet(m_ThemePreview->m_Btn, [this] { OnPreviewEndClick(); }, true);
  else Missing("ThemePreview.Btn");
  if (_uiWidgetPanelTop)
    _uiWidgetPanelTop->SetBtnShopCallBack(
        [this, weak] {
          if (!weak.expired()) OnShopClick();
        },
        true);
}

void UIDaily::OnShow(const std::shared_ptr<IUIData>& data) {
  if (m_Content) FGUIEX::UIEnterScale(m_Content, _fadeObj);
  // The day info and _today must be set before the Show calls below, which read them for the grid,
  // the locks and the month.
  if (_daily) _dailyInfo = _daily->GetTodayDailyInfo();
  _today = engine::Wall().LocalNow().Date();
  // The selection starts on the current puzzle's day, which need not be today, so play works
  // before any cell is tapped.
  _selectedDailyDate = _dailyInfo.DailyDate;
  _selectedDailyEntity = _daily ? _daily->GetDailyEntityById(_selectedDailyDate.day) : DailyEntity::CreateDefault(_selectedDailyDate.day);
  if (m_Content && m_Content->m_DailyTop) {
    PkgDaily::UI_DailyTop& top = *m_Content->m_DailyTop;
    if (top.m_YearMonth) top.m_YearMonth->SetText(std::to_string(_today.year) + "\n" + Upper(MonthName(_today.month)));
    if (top.m_DayIndex) top.m_DayIndex->SetText(std::to_string(_today.day));
  } else {
    Missing("DailyTop");
  }
  ShowGrid();
  auto* daily = dynamic_cast<DailyData*>(data.get());
  // When the screen follows a result, the new star is already counted but has yet to fly in. The
  // slider then starts one short, for example at 7 of a counted 8, and OnStarLanded moves it to 8.
  const bool holdOneBack = daily && daily->IsResultShow;
  ShowStarSlider(holdOneBack);
  ShowPlayButton(_dailyInfo.DailyDate);
  // A month whose 20th star was counted but whose theme never came (the process ended
  // before the landing): grant it now, unless the landing still to come pays it.
  if (_daily && !_daily->TodayDaily().IsMonthGainTheme) {
    const int32_t stars = _daily->GetStarCount();
    // With the count exactly on rewardLimit4 and a star still in flight, the landing makes the
    // grant through SendDailyReward. Past that limit the landing matches no case there, so the
    // grant has to happen here even with a star held back.
    if (stars >= rewardLimit4 && !(holdOneBack && stars == rewardLimit4)) SendThemeReward();
  }
}

void UIDaily::OnClose(const std::shared_ptr<IUIData>&) {
  // Without this, a star landing or a day tap after the close would still run handlers on this
  // screen.
  _starToken.Reset();
  _itemToken.Reset();
}

// [SECTION] grid, slider, play button

const DailyConfigData* UIDaily::WeekdayRow(const engine::DateTime& date) const {
  // The table is indexed by weekday. The negative test comes first because the cast to size_t
  // would turn -1 into a huge index.
  if (!_dailyConfig || date.dayOfWeek < 0 || date.dayOfWeek >= static_cast<int>(_dailyConfig->dataArray.size())) {
    engine::LogWarning("the calendar table has no row for weekday " + std::to_string(date.dayOfWeek), kUser);
    return nullptr;
  }
  return &_dailyConfig->dataArray[static_cast<size_t>(date.dayOfWeek)];
}

void UIDaily::ShowGrid() {
  _days = engine::DateTime::DaysInMonth(_today.year, _today.month);
  const engine::DateTime first = engine::DateTime::Make(_today.year, _today.month, 1);
  // The weekday of the 1st is the number of blank cells before it. A 30-day month that starts on
  // weekday 3 uses cells 3 to 32: cell 3 is day 1, cell 32 is day 30, and the list needs 33 cells.
  const int lead = first.dayOfWeek;
  engine::GList* list = m_Content ? m_Content->m_ListDaily : nullptr;
  if (list) {
    // A short list is reported but still filled; the days past its last cell do not appear.
    if (list->NumChildren() < lead + _days)
      engine::LogWarning("ListDaily holds " + std::to_string(list->NumChildren()) + " cells, fewer than the month needs", kUser);
    for (int i = 0; i < list->NumChildren(); ++i) {
      engine::GObject* child = list->GetChildAt(i);
      const bool inMonth = i >= lead && i < lead + _days;
      // Visibility is set before the cell type is checked, so a child that is no day cell is still
      // hidden outside the month.
      child->SetVisible(inMonth);
      auto* cell = child->As<UI_DailyItem>();
      if (!inMonth || !cell) continue;
      const engine::DateTime date = first.AddDays(i - lead);
      const DailyConfigData* row = WeekdayRow(date);
      if (!row) continue;
      const DailyEntity entity = _daily ? _daily->GetDailyEntityById(date.day) : DailyEntity::CreateDefault(date.day);
      cell->Show(&entity, date, *row, _dailyInfo);
    }
  }
  if (m_Content && m_Content->m_Slider) {
    PkgDaily::UI_WidgetSlider& slider = *m_Content->m_Slider;
    if (slider.m_Star) slider.m_Star->SetTitle(std::to_string(rewardLimit1));
    if (slider.m_Star2) slider.m_Star2->SetTitle(std::to_string(rewardLimit2));
    if (slider.m_Star3) slider.m_Star3->SetTitle(std::to_string(rewardLimit3));
  }
}

void UIDaily::CheckThemeState() {
  if (!_daily || !m_Content || !m_Content->m_Slider) return;
  PkgDaily::UI_WidgetSlider& slider = *m_Content->m_Slider;
  const bool gained = _daily->TodayDaily().IsMonthGainTheme;
  // Before the grant the icon announces the theme to be won; afterwards it stays on the theme this
  // month gave, since the next one would be misleading.
  const int32_t themeId = gained ? _daily->TodayDaily().ThemeId : _daily->NextRewardThemeId();
  const ThemeConfigData* row = _config ? _config->GetThemeConfigDataById(themeId) : nullptr;
  if (!row) engine::LogWarning("no theme row " + std::to_string(themeId) + " for the slider's icon", kUser);
  const std::string icon = row ? UIController::GetThemeIconUrl(row->Bgid()) : "";
  if (row && icon.empty()) engine::LogWarning("Daily has no icon t" + std::to_string(row->Bgid()) + " for the slider", kUser);
  // A missing row or icon leaves the address empty, and setting it anyway keeps a previous theme's
  // picture from staying up.
  if (slider.m_IconTheme && slider.m_IconTheme->m_IconTheme) slider.m_IconTheme->m_IconTheme->SetUrl(icon);
  SelectPage(slider.m_CTheme, gained ? 1 : 0);
}

// Reads m_Content and its slider unchecked, so callers must have tested both. The marks switch on
// at 5, 10 and 15 stars: 9 stars light the first, 10 the first two.
void UIDaily::ShowStarStates(int32_t stars) {
  PkgDaily::UI_WidgetSlider& slider = *m_Content->m_Slider;
  if (slider.m_Star) SelectPage(slider.m_Star->m_CState, stars > 4 ? 1 : 0);
  if (slider.m_Star2) SelectPage(slider.m_Star2->m_CState, stars > 9 ? 1 : 0);
  if (slider.m_Star3) SelectPage(slider.m_Star3->m_CState, stars > 14 ? 1 : 0);
  if (slider.m_Title) slider.m_Title->SetText(std::to_string(stars) + "/" + std::to_string(kSliderMax));
}

void UIDaily::ShowStarSlider(bool holdOneBack) {
  if (!m_Content || !m_Content->m_Slider) return Missing("Slider");
  CheckThemeState();
  PkgDaily::UI_WidgetSlider& slider = *m_Content->m_Slider;
  int32_t stars = _daily ? _daily->GetStarCount() : 0;
  // Clamped so that a held-back star with a count of zero does not show as -1.
  if (holdOneBack) stars = std::max(0, stars - 1);
  slider.SetMax(kSliderMax);
  slider.SetValue(stars);
  ShowStarStates(stars);
  // Works on the reduced count, so a star about to reach a limit finds its gold label still
  // visible; PayCoins needs that label as the start of the coin flight.
  if (slider.m_LabRewardGold1) slider.m_LabRewardGold1->SetVisible(stars < rewardLimit1);
  if (slider.m_LabRewardGold2) slider.m_LabRewardGold2->SetVisible(stars < rewardLimit2);
  if (slider.m_LabRewardGold3) slider.m_LabRewardGold3->SetVisible(stars < rewardLimit3);
}

// A day is playable when it is today, is the current puzzle's day, or was unlocked earlier. Day
// numbers alone are compared, so the dates must belong to one month.
bool UIDaily::IsPlayUnlock(const engine::DateTime& date, const engine::DateTime& today) const {
  return date.day == today.day || date.day == _dailyInfo.DailyDate.day || (_daily && _daily->HasUnlock(date.day));
}

void UIDaily::ShowPlayButton(const engine::DateTime& date) {
  if (!m_Content || !m_Content->m_BtnPlay) return Missing("BtnPlay");
  PkgDaily::UI_BtnPlay& button = *m_Content->m_BtnPlay;
  if (button.m_DailyItem && _container) _container->Inject(*button.m_DailyItem);
  const DailyEntity entity = _daily ? _daily->GetDailyEntityById(date.day) : DailyEntity::CreateDefault(date.day);
  // A day with any status other than 0 is not locked, even if it was never unlocked by payment.
  const bool locked = entity.Status == 0 && !IsPlayUnlock(date, _dailyInfo.Today);
  // The member is a copy and may be older than the stored entry, so it is read again by its own Id
  // before OnPlayClick tests its status.
  if (_daily) _selectedDailyEntity = _daily->GetDailyEntityById(static_cast<int32_t>(_selectedDailyEntity.Id));
  SelectPage(button.m_Text, locked ? 1 : 0);
  const DailyConfigData* row = WeekdayRow(date);
  if (button.m_DailyItem && row) button.m_DailyItem->ShowPlay(entity, date, *row, _dailyInfo);
}

void UIDaily::RefreshPlayButton() { ShowPlayButton(_dailyInfo.DailyDate); }

// [SECTION] day taps and play

void UIDaily::OnDailyItemHandler(const UIDailyItemSignal& signal) {
  _selectedDailyDate = signal.DailyDate;
  // Copies the entity out of the signal, so the selection does not depend on the sender's object;
  // a signal without one gets a default entry for that day.
  _selectedDailyEntity = signal.Entity ? *signal.Entity : DailyEntity::CreateDefault(signal.DailyDate.day);
  ShowPlayButton(_selectedDailyDate);
}

void UIDaily::OnPlayClick() {
  if (_leaving || !_daily || !_signalBus) return;
  // A completed day ends here with a tip, before any unlock price could be taken.
  if (_selectedDailyEntity.Status == 1) {
    if (_globalUI) _globalUI->AddTip(kCompletedTip);
    return;
  }
  if (IsPlayUnlock(_selectedDailyDate, _dailyInfo.Today)) {
    // The current day is switched just when the selection differs; otherwise _dailyInfo already
    // describes the puzzle to start.
    if (_selectedDailyDate.day != _dailyInfo.DailyDate.day)
      _dailyInfo = _daily->SetCurrentDayNo(static_cast<int32_t>(_selectedDailyEntity.Id));
    StartSelectedDay();
    return;
  }
  // The price must be paid before the day becomes current, because IsPlayUnlock treats the current
  // day as playable. Without enough gold, or without the gold service, the shop opens and the day
  // stays as it was.
  if (!_globalData || !_globalData->TrySubGold(kUnlockPrice, "Daily解锁", false)) {
    OnShopClick();
    return;
  }
  if (_uiWidgetPanelTop) _uiWidgetPanelTop->RefreshCoin(nullptr);
  // The returned info replaces the old one before the start, since StartSelectedDay takes the
  // level, the game type and the date from it.
  _dailyInfo = _daily->SetCurrentDayNo(static_cast<int32_t>(_selectedDailyEntity.Id));
  engine::Log("-----> _dailyInfo.GameType : " + std::string(GameTypeName(_dailyInfo.GameType)) +
              ", LevelNo : " + std::to_string(_dailyInfo.LevelNo));
  StartSelectedDay();
}

// Closes the screen and starts the current puzzle; nothing of the screen is touched after
// the close.
void UIDaily::StartSelectedDay() {
  // Restores the theme and the top bar, both of which live on after this screen.
  EndPreviewNow();
  _leaving = true;
  GameStartSignal start(_dailyInfo.LevelNo, _dailyInfo.GameType, false);
  start.StartDate = FormatDate(_dailyInfo.DailyDate);
  // The start signal is built and the bus pointer copied before the close, because both are needed
  // when the members may no longer exist.
  engine::SignalBus* bus = _signalBus;
  bus->Fire(UISignal(std::string(UIController::UI_DAILY), EState::EClose));
  bus->Fire(start);
}

// [SECTION] ways out

void UIDaily::Leave(std::function<void()> then) {
  EndPreviewNow();
  _leaving = true;
  std::weak_ptr<engine::GObject> weak = weak_from_this();
  auto done = [weak, then = std::move(then)] {
    if (!weak.expired()) then();
  };
  if (m_Content) FGUIEX::UIExitScale(m_Content, _fadeObj, done);
  else done();
}

void UIDaily::OnReturnClick() {
  // While the theme reward panel is up, leaving would take away the collect button that applies
  // the theme.
  if (_leaving || _themePanelUp) return;
  engine::SignalBus* bus = _signalBus;
  Leave([bus] {
    if (!bus) return;
    // The main screen is requested before this one closes, so there is a screen underneath when
    // the calendar goes.
    bus->Fire(UISignal(std::string(UIController::UI_MAIN), EState::EShow));
    bus->Fire(UISignal(std::string(UIController::UI_DAILY), EState::EClose));
  });
}

void UIDaily::OnShopClick() {
  if (_leaving || _themePanelUp) return;
  if (_infoController) _infoController->OpenShopEventLog();
  engine::SignalBus* bus = _signalBus;
  // Unlike a return, the shop is shown at once and the calendar plays its exit meanwhile; the
  // calendar's close follows when that ends. OnPlayClick also comes here when the gold does not
  // suffice.
  if (bus) bus->Fire(UISignal(std::string(UIController::UI_SHOP), EState::EShow, std::make_shared<UIShopData>("Daily")));
  Leave([bus] {
    if (bus) bus->Fire(UISignal(std::string(UIController::UI_DAILY), EState::EClose));
  });
}

// [SECTION] the star landing and its rewards

void UIDaily::OnStarLanded() {
  if (!_daily || !m_Content || !m_Content->m_Slider) return;
  const int32_t stars = _daily->GetStarCount();
  PkgDaily::UI_WidgetSlider* slider = m_Content->m_Slider;
  std::weak_ptr<engine::GObject> weak = weak_from_this();
  // The slider pointer belongs to the screen, so it is used after the weak check alone.
  slider->TweenValue(stars, 0.2f)->OnComplete([this, weak, slider, stars] {
    if (weak.expired()) return;
    ShowStarStates(stars);
    // One more than in ShowStarSlider: with the count exactly on the limit the label stays
    // visible, because PayCoins may still be playing its effect and flying coins from it. It hides
    // from the next star on.
    if (slider->m_LabRewardGold1) slider->m_LabRewardGold1->SetVisible(stars < rewardLimit1 + 1);
    if (slider->m_LabRewardGold2) slider->m_LabRewardGold2->SetVisible(stars < rewardLimit2 + 1);
    if (slider->m_LabRewardGold3) slider->m_LabRewardGold3->SetVisible(stars < rewardLimit3 + 1);
    if (slider->m_EffScale) slider->m_EffScale->Play();
  });
  // Does not wait for the slider's 0.2 seconds, so the reward is credited even if the screen
  // closes during the tween.
  SendDailyReward();
}

void UIDaily::SendDailyReward() {
  if (!_daily) return;
  const int32_t stars = _daily->GetStarCount();
  PkgDaily::UI_WidgetSlider* slider = m_Content ? m_Content->m_Slider : nullptr;
  // Equality, not "at least": a limit pays when the count stands exactly on it, and the counts in
  // between pay nothing. A second call at the same count would pay the coins again, so this
  // belongs to one landing per star.
  switch (stars) {
    case rewardLimit1: return PayCoins(rewardGold1, slider ? slider->m_LabRewardGold1 : nullptr);
    case rewardLimit2: return PayCoins(rewardGold2, slider ? slider->m_LabRewardGold2 : nullptr);
    case rewardLimit3: return PayCoins(rewardGold3, slider ? slider->m_LabRewardGold3 : nullptr);
    case rewardLimit4: return SendThemeReward();
    default: return;
  }
}

// The coins are credited at once; the flight only counts the top bar up and never touches
// the screen, so it may outlive it.
void UIDaily::PayCoins(int64_t coins, engine::GObject* label) {
  if (_globalData) _globalData->AddGold(coins, "Daily奖励", false);
  if (_infoController) _infoController->GameCoinEventLog(static_cast<int32_t>(coins), "system");
  engine::SignalBus* bus = _signalBus;
  // Captures the bus instead of this, which is what lets the flight outlive the screen. It may run
  // several times, with the share of the coins that has just arrived.
  auto land = [bus](int64_t share) {
    engine::Gui().PlaySound(kAddGoldAudio, 1.0f);
    if (bus) bus->Fire(UICoinSignal(true, share));
  };
  engine::GObject* target = _uiWidgetPanelTop ? _uiWidgetPanelTop->GetCoinAnimTarget() : nullptr;
  auto* gain = label ? label->As<PkgDaily::UI_LabRewardGold>() : nullptr;
  // Without a start or an end point there is no path to fly, so the full amount lands as a single
  // share and the top bar still counts up.
  if (!gain || !target) {
    engine::LogWarning("no reward label or coin target; the coins land at once", kUser);
    land(coins);
    return;
  }
  // Both ends are converted to root coordinates now, from the label's origin to the middle of the
  // coin target, so the flight needs neither object later.
  const engine::Vec2 from = gain->LocalToRoot({0, 0});
  const engine::Vec2 to = target->LocalToRoot({target->Width() / 2, target->Height() / 2});
  ICoinFlight* flight = _coinFlight;
  auto fly = [flight, land, from, to, coins] {
    if (flight) flight->PlayCoinAnim({from.x, from.y, 0}, {to.x, to.y, 0}, coins, 0.8f, 0, land, {});
    else land(coins);
  };
  if (!gain->m_EffGain) {
    fly();
    return;
  }
  // The hook is set before Play so that the coins leave when the effect reaches its "LabScale"
  // mark; a label without the effect sends them immediately.
  gain->m_EffGain->SetHook("LabScale", fly);
  gain->m_EffGain->Play();
}

// [SECTION] the theme reward

void UIDaily::SendThemeReward() {
  // The flag stops a second landing from restarting the panel; the check below stops a second
  // grant in the same month, also after a restart of the screen.
  if (!_daily || _themePanelUp) return;
  if (_daily->TodayDaily().IsMonthGainTheme) {
    engine::LogWarning("this month's theme was granted already; no second grant", kUser);
    return;
  }
  _daily->SendTheme();
  if (!_daily->TodayDaily().IsMonthGainTheme) return;  // the table lacks the theme (logged)
  PkgCommon::UI_WidgetGainReward* panel = m_Content ? m_Content->m_WidgetGainReward : nullptr;
  engine::GObject* icon = m_Content && m_Content->m_Slider ? m_Content->m_Slider->m_IconTheme : nullptr;
  if (!panel || !panel->m_Content || !icon) {
    Missing("WidgetGainReward or the slider's theme icon; the theme is granted without its panel");
    // CollectTheme normally applies the theme, but without a panel nobody can press its button, so
    // it is applied here.
    if (_globalData) _globalData->SetThemeId(_daily->TodayDaily().ThemeId, true);
    CheckThemeState();
    return;
  }
  // Stays set until the fade in CollectTheme has finished, and blocks the return, the shop and
  // another grant for that time.
  _themePanelUp = true;
  if (_uiWidgetPanelTop) _uiWidgetPanelTop->DisableAllButtons();
  SelectPage(panel->m_Content->m_CShow, 0);
  if (panel->m_Content->m_BtnCollection)
    FGUIEX::OnClickSet(panel->m_Content->m_BtnCollection, [this] { CollectTheme(); }, true);
  else Missing("WidgetGainReward.BtnCollection");
  // The icon flies from the slider to the middle of the panel.
  icon->SetTouchable(false);
  // The place on the stage is measured before the icon changes parents and converted back
  // afterwards, so the icon does not jump when it moves from the slider to the content.
  const engine::Vec2 global = icon->LocalToGlobal({0, 0});
  // Keeps the icon alive between the two parents; the plain pointer alone would be left dangling
  // if the slider held the last reference.
  std::shared_ptr<engine::GObject> keep = icon->Parent()->RemoveChild(icon);
  m_Content->AddChild(keep);
  icon->SetXY(m_Content->GlobalToLocal(global));
  engine::GObject* panelContent = panel->m_Content;
  // Drawn one step above the panel's content, otherwise the panel would cover the icon it is
  // presenting.
  icon->SetSortingOrder(panelContent->SortingOrder() + 1);
  const engine::Vec2 contentXY = m_Content->GlobalToLocal(panelContent->LocalToGlobal({0, 0}));
  // Centred across the panel content and 200 below its top: with a content 800 wide and an icon
  // 200 wide, the icon stops 300 from the left edge.
  icon->TweenMove({contentXY.x + (panelContent->Width() - icon->Width()) * 0.5f, contentXY.y + 200}, 1.0f);
  panel->SetAlpha(0);
  panel->SetVisible(true);
  auto* themeBtn = icon->As<PkgDaily::UI_themeBtn>();
  // The fade waits 0.5 seconds and takes 0.3, so the panel is fully there at 0.8, shortly before
  // the icon arrives at 1.0. The icon's own effect starts with the fade, not with the flight.
  panel->TweenFade(1, 0.3f)->SetDelay(0.5f)->OnStart([themeBtn] {
    if (themeBtn && themeBtn->m_EffShow) themeBtn->m_EffShow->Play();
  });
}

void UIDaily::CollectTheme() {
  if (!_themePanelUp || !_daily) return;
  PkgCommon::UI_WidgetGainReward* panel = m_Content->m_WidgetGainReward;
  // The panel stays on screen for the length of the fade, so its button is switched off to keep a
  // second tap from collecting again.
  if (panel->m_Content && panel->m_Content->m_BtnCollection) panel->m_Content->m_BtnCollection->SetTouchable(false);
  if (_globalData) _globalData->SetThemeId(_daily->TodayDaily().ThemeId, true);
  CheckThemeState();
  engine::GObject* icon = m_Content->m_Slider ? m_Content->m_Slider->m_IconTheme : nullptr;
  // True after SendThemeReward moved the icon into the content. It goes into the panel now, at the
  // same place on the stage, so that it fades out together with it.
  if (icon && icon->Parent() == m_Content) {
    const engine::Vec2 global = icon->LocalToGlobal({0, 0});
    std::shared_ptr<engine::GObject> keep = m_Content->RemoveChild(icon);
    panel->AddChild(keep);
    icon->SetXY(panel->GlobalToLocal(global));
  }
  std::weak_ptr<engine::GObject> weak = weak_from_this();
  // The way out and the bar's buttons come back after the fade, not before, so no tap can leave
  // while the panel is still visible.
  panel->TweenFade(0, 0.3f)->OnComplete([this, weak, panel] {
    if (weak.expired()) return;
    panel->SetVisible(false);
    _themePanelUp = false;
    if (_uiWidgetPanelTop) _uiWidgetPanelTop->EnableAllButtons();
  });
}

// [SECTION] the theme preview

void UIDaily::OnThemeIconClick() {
  if (_leaving || !m_Content || !m_ThemePreview || !_daily) return;
  // Both must be at rest in their start state. During the 0.4 second fades neither alpha is
  // exactly 0 or 1, so a tap in between is ignored.
  if (m_Content->Alpha() != 1 || m_ThemePreview->Alpha() != 0) return;
  // Tells EndPreviewNow that there is a preview to undo when the screen leaves.
  _previewShown = true;
  m_Content->TweenFade(0, kPreviewFade);
  m_ThemePreview->TweenFade(1, kPreviewFade);
  m_Content->SetTouchable(false);
  if (m_ThemePreview->m_Text) m_ThemePreview->m_Text->SetVar("value", MonthName(_today.month))->FlushVars();
  m_ThemePreview->SetTouchable(true);
  const int32_t next = _daily->NextRewardThemeId();
  // Carries the theme to change from and the theme to change to; OnPreviewEndClick sends the same
  // pair the other way round.
  if (_signalBus) _signalBus->Fire(UIThemeSignal{_globalData ? _globalData->ShowThemeId() : 0, next});
  if (m_ThemePreview->m_Btn) {
    m_ThemePreview->m_Btn->SetText("DONE");
    const ThemeConfigData* row = _config ? _config->GetThemeConfigDataById(next) : nullptr;
    if (m_ThemePreview->m_Btn->m_btnBg && row) m_ThemePreview->m_Btn->m_btnBg->SetThemeData(*row);
  }
  // The bar is hidden and made untouchable together, so its return and shop buttons cannot be used
  // from inside the preview.
  if (engine::GObject* top = AsObject(_uiWidgetPanelTop)) {
    top->SetVisible(false);
    top->SetTouchable(false);
  }
}

void UIDaily::OnPreviewEndClick() {
  if (!m_Content || !m_ThemePreview || !_daily) return;
  // The mirror of the test in OnThemeIconClick: the preview ends from its fully shown state, so a
  // tap during the fade-in does nothing.
  if (m_Content->Alpha() != 0 || m_ThemePreview->Alpha() != 1) return;
  _previewShown = false;
  m_Content->TweenFade(1, kPreviewFade);
  m_ThemePreview->TweenFade(0, kPreviewFade);
  m_Content->SetTouchable(true);
  m_ThemePreview->SetTouchable(false);
  if (_signalBus) _signalBus->Fire(UIThemeSignal{_daily->NextRewardThemeId(), _globalData ? _globalData->ShowThemeId() : 0});
  if (engine::GObject* top = AsObject(_uiWidgetPanelTop)) {
    top->SetVisible(true);
    top->SetTouchable(true);
  }
}

// Puts the screen back without fades, for a way out taken while the preview is up. With no preview
// shown it does nothing, so StartSelectedDay and Leave can call it unconditionally.
void UIDaily::EndPreviewNow() {
  if (!_previewShown) return;
  _previewShown = false;
  if (m_Content) {
    // The running fade is killed before the alpha is set, or its next step would overwrite the
    // value.
    engine::GTween::Kill(m_Content);
    m_Content->SetAlpha(1);
    m_Content->SetTouchable(true);
  }
  if (m_ThemePreview) {
    engine::GTween::Kill(m_ThemePreview);
    m_ThemePreview->SetAlpha(0);
    m_ThemePreview->SetTouchable(false);
  }
  if (_signalBus && _daily)
    _signalBus->Fire(UIThemeSignal{_daily->NextRewardThemeId(), _globalData ? _globalData->ShowThemeId() : 0});
  // The bar is shared and outlives the screen, so left hidden here it would be missing on the next
  // one.
  if (engine::GObject* top = AsObject(_uiWidgetPanelTop)) {
    top->SetVisible(true);
    top->SetTouchable(true);
  }
}

}  // namespace tessary
