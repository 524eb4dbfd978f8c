/*
 * Runs the in-level screen: ties the board's signals to the HUD, dresses it for the game mode and
 * leads from the entry title through play to the result or back to the menu. Inject has to come
 * first; OnCreate then fixes the mode, subscribes and notes rest positions, and OnShow works from
 * these to place groups and start the title and word list. From there signals drive praise, bonus
 * words and the level end. _eGameMode picks the branches, _viewObjects is the set faded together,
 * and callbacks that may outlive the screen hold _alive weakly until OnClose resets it.
 */
#include "screens/game/ui_game.h"

#include <algorithm>
#include <sstream>

#include "board/a_base_par_effect.h"
#include "board/audio_controller.h"
#include "board/stage_controller.h"
#include "data/ui_game_data.h"
#include "data/ui_main_data.h"
#include "data/config_controller.h"
#include "data/global_data_controller.h"
#include "data/level_data_controller.h"
#include "data/signals.h"
#include "data/theme_config.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/port.h"
#include "engine/gui/controller.h"
#include "engine/gui/gimage.h"
#include "engine/gui/groot.h"
#include "engine/gui/gtext_field.h"
#include "engine/gui/gtween.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/transition.h"
#include "screens/game/game_screen_services.h"
#include "ui/PkgGame/UI_BtnBonus.h"
#include "ui/PkgGame/UI_WidgetEnter.h"
#include "ui/PkgGame/UI_WidgetPraiseWord.h"
#include "ui/fgui_ex.h"
#include "ui/global_ui_controller.h"
#include "ui/ingame/ui_widget_bonus.h"
#include "ui/ingame/ui_widget_custom_txt.h"
#include "ui/ingame/ui_widget_get_it.h"
#include "ui/ingame/ui_widget_parrot.h"
#include "ui/ingame/ui_widget_world_ver_list.h"
#include "ui/PkgGame/UI_WidgetGoldTip.h"
#include "ui/PkgGame/UI_BtnPaypal.h"
#include "ui/PkgGame/UI_WidgetBonus.h"
#include "ui/ingame/ingame_ports.h"
#include "ui/widget_panel_top.h"
#include "ui/widgets/day_cells.h"
#include "data/daily_data_controller.h"
#include "engine/gui/gloader.h"
#include "engine/gui/gbutton.h"
namespace tessary {

namespace {
constexpr const char* kUser = "UIGame";
constexpr int kShowingName = 0, kGaming = 1, kResult = 2;

// Null data or data of another type gives the enum's zero value; OnCreate logs a warning for that
// case.
GameType ModeOf(const std::shared_ptr<IUIData>& data) {
  auto* game = dynamic_cast<UIGameData*>(data.get());
  return game ? game->EGameMode : static_cast<GameType>(0);
}
// A mode outside these four gets no page switch in OnShow, and OnPanelSwitch gives it the same top
// bar as Common.
bool KnownMode(GameType t) { return t == GameType::Common || t == GameType::Photo || t == GameType::Clues || t == GameType::Daily; }
}  // namespace

void UIGame::Inject(engine::Container& container) {
  _container = &container;
  // The code below tests these pointers before use, so a missing service drops its own effect and
  // the level still runs; Level(), for one, falls back to 0.
  _signalBus = container.TryResolve<engine::SignalBus>();
  _globalData = container.TryResolve<GlobalDataController>();
  _levelData = container.TryResolve<LevelDataController>();
  _stage = container.TryResolve<StageController>();
  _config = container.TryResolve<ConfigController>();
  _audio = container.TryResolve<AudioController>();
  _globalUi = container.TryResolve<GlobalUIController>();
  _ads = engine::ResolvePort<IGameScreenAds>(container, kUser, "no interstitial: the level end goes on at once");
  _tutorial = engine::ResolvePort<IGameScreenTutorial>(container, kUser, "no tutorial");
  _inAds = engine::ResolvePort<IInGameAds>(container, kUser, "no rewarded video is ever ready");
  _cash = engine::ResolvePort<IInGameCash>(container, kUser, "the cash module stays closed");
  _reports = engine::ResolvePort<IInGameReports>(container, kUser, "no analytics, no offer requests");
}

int32_t UIGame::Level() const { return _globalData ? _globalData->CurrentLevel() : 0; }

// Keeps the widget for later calls and overwrites it with null when there is no global UI, so
// callers test the result before they set a return callback.
IWidgetPanelTop* UIGame::ShowTop(EWidgetTopType type) {
  _widgetPanelTop = _globalUi ? _globalUi->ShowPanelTopWidget(type) : nullptr;
  return _widgetPanelTop;
}

UI_WidgetWorldVerList* UIGame::WordList() const { return dynamic_cast<UI_WidgetWorldVerList*>(m_WidgetVer); }
UI_WidgetBonus* UIGame::Bonus() const { return dynamic_cast<UI_WidgetBonus*>(m_WidgetBonus); }

void UIGame::OnCreate(const std::shared_ptr<IUIData>& data) {
  float notch = FGUIEX::HeightLiuHai();
  // The notch is added to the current position, so running this twice on one panel would push the
  // groups down twice.
  if (m_GroupLevel) m_GroupLevel->SetY(m_GroupLevel->Y() + notch);
  if (m_WidgetVer) m_WidgetVer->SetY(m_WidgetVer->Y() + notch);
  // Rest positions for OnShow, which adds the banner offset to them each time. Adding it to the
  // current Y instead would pile up over repeated shows.
  if (m_GroupBottom) _bottomY = m_GroupBottom->Y();
  if (auto* bonus = Bonus(); bonus && bonus->m_WidgetContent) _boundsY = bonus->m_WidgetContent->Y();
  if (m_WidgetGoldTip && m_WidgetGoldTip->m_GroupContent) _goldTipY = m_WidgetGoldTip->m_GroupContent->Y();
  // The tokens hold these subscriptions until OnClose clears them. Hiding the screen does not, so
  // the handlers must also cope with a hidden screen.
  if (_signalBus) {
    _tokens.push_back(_signalBus->SubscribeScoped<UILimitedTipSignal>([](UILimitedTipSignal& s) {
      engine::Log(std::string("LimitGift LimitedTipHandler visibleTip :") + (s.IsForceVisableTip ? "True" : "False"));
    }));
    _tokens.push_back(_signalBus->SubscribeScoped<UIStartSignal>([this](UIStartSignal& s) {
      if (s.IsNeedReAnim) BlockDropEnd();
    }));
    _tokens.push_back(_signalBus->SubscribeScoped<GameEndSignal>([this](GameEndSignal& s) { OnGameEnd(s.Success); }));
    _tokens.push_back(_signalBus->SubscribeScoped<UILockSignal>([this](UILockSignal& s) { SetTouchable(s.Touchable); }));
    _tokens.push_back(
        _signalBus->SubscribeScoped<UICorrectWordMoveStartSignal>([this](UICorrectWordMoveStartSignal&) { OnCorrectWordAnimStart(); }));
    _tokens.push_back(
        _signalBus->SubscribeScoped<UICollectBonusSignal>([this](UICollectBonusSignal& s) { OnCollectBonus(s.BonusWord); }));
    _tokens.push_back(
        _signalBus->SubscribeScoped<UICorrectWordMoveEndSignal>([this](UICorrectWordMoveEndSignal&) { OnCorrectWordAnimEnd(); }));
    _tokens.push_back(_signalBus->SubscribeScoped<UIPanelSwitchWindowSignal>(
        [this](UIPanelSwitchWindowSignal& s) { OnPanelSwitch(s.IsMainToWindow, s.IsForceWindow); }));
    _tokens.push_back(_signalBus->SubscribeScoped<PurchaseSignal>([this](PurchaseSignal&) { ShowProps(); }));
    _tokens.push_back(_signalBus->SubscribeScoped<RewardADSignal>([this](RewardADSignal& s) { OnRewardADHandler(s); }));
    _tokens.push_back(_signalBus->SubscribeScoped<ParrotSignal>([this](ParrotSignal& s) { OnParrotHandler(s.ShowStatus); }));
    _tokens.push_back(_signalBus->SubscribeScoped<TutorialSignal>([this](TutorialSignal& s) { OnTutorialHandler(s); }));
    _tokens.push_back(_signalBus->SubscribeScoped<RewardLoadSignal>([this](RewardLoadSignal&) { CheckBtnADPlay(); }));
    _tokens.push_back(_signalBus->SubscribeScoped<TutorialSignal>([this](TutorialSignal& s) { OnPropTutorialGotIt(s); }));
    _tokens.push_back(_signalBus->SubscribeScoped<QoCashRefreshSignal>([this](QoCashRefreshSignal&) {
      if (m_BtnPayPal && m_BtnPayPal->m_txt_num && _cash) m_BtnPayPal->m_txt_num->SetText(_cash->CashStr(true));
    }));
  }
  MakeEffects();
  if (m_WidgetNewProp) m_WidgetNewProp->SetSortingOrder(9998);
  if (m_WidgetGoldTip) m_WidgetGoldTip->SetSortingOrder(9999);
  // One above the bonus panel keeps the button reachable while that panel is open, because a
  // second press on it is what closes the panel in ShowWordLib.
  if (m_BtnWordLib && m_WidgetBonus) m_BtnWordLib->SetSortingOrder(m_WidgetBonus->SortingOrder() + 1);
  if (m_BtnWordLib) FGUIEX::OnClickSet(m_BtnWordLib, [this] { ShowWordLib(); }, true);
  if (m_BtnSearch) FGUIEX::OnClickSet(m_BtnSearch, [this] { onBtnSearch(); }, false);
  if (m_WidgetGoldTip) {
    if (m_WidgetGoldTip->m_BtnShop) m_WidgetGoldTip->m_BtnShop->onClick.Add([this] { OnGoldTipStoreClick(); });
    if (m_WidgetGoldTip->m_BtnAd) m_WidgetGoldTip->m_BtnAd->onClick.Add([this] { OnPropTipADClick(); });
    if (m_WidgetGoldTip->m_BtnClose) m_WidgetGoldTip->m_BtnClose->onClick.Add([this] { ADTipDismiss(true); });
  }
  if (m_BtnAD) FGUIEX::OnClickSet(m_BtnAD, [this] { OnGameADClick(); }, false);

  // Has to precede the wiring below, which depends on the mode. OnShow goes by this stored value
  // and does not read the mode from its own data.
  _eGameMode = ModeOf(data);
  if (!data || !dynamic_cast<UIGameData*>(data.get()))
    engine::LogWarning("opened without a UIGameData: no game-type set-up, no word list", kUser);
  auto* list = WordList();
  if (_eGameMode == GameType::Common && list && list->m_WidgetNormalParrot) {
    auto* parrot = list->m_WidgetNormalParrot;
    if (parrot->m_LabParrotInfo) FGUIEX::OnClickSet(parrot->m_LabParrotInfo, [this] { ShowParrotDesc(false); }, false);
    if (parrot->m_BtnParrot) FGUIEX::OnClickSet(parrot->m_BtnParrot, [this] { ShowParrotDesc(false); }, true);
  }
  if (_eGameMode == GameType::Clues) {
    if (list && list->m_WidgetClues) {
      auto* parrot = list->m_WidgetClues;
      for (engine::GObject* o : {static_cast<engine::GObject*>(parrot->m_LabParrotInfo), static_cast<engine::GObject*>(parrot->m_BtnParrot)})
        if (o) FGUIEX::OnClickSet(o, [this] { RefreshClues(_levelData ? _levelData->GetClues() : std::string()); }, true);
    }
    if (_signalBus)
      _tokens.push_back(_signalBus->SubscribeScoped<UICluesSignal>([this](UICluesSignal& s) { RefreshClues(s.Context); }));
  }
  if (_eGameMode == GameType::Common) {
    if (m_BtnParrot) FGUIEX::OnClickSet(m_BtnParrot, [this] { onBtnParrot(); }, true);
    if (m_BtnReset) FGUIEX::OnClickSet(m_BtnReset, [this] { onBtnReset(); }, false);
    if (m_BtnTip) FGUIEX::OnClickSet(m_BtnTip, [this] { onBtnTip(); }, false);
  }
  // These modes leave the parrot button unwired, so the search button takes its place.
  if (_eGameMode == GameType::Photo || _eGameMode == GameType::Daily || _eGameMode == GameType::Clues)
    if (m_BtnSearch && m_BtnParrot) m_BtnSearch->SetXY(m_BtnParrot->XY());
  ShowTop(EWidgetTopType::EGame);
  // A level with a tutorial starts with the top bar disabled and the lock signal at false;
  // BlockDropEnd later fires the same signal with true.
  if (_tutorial && _tutorial->HasTutorial(Level(), _eGameMode)) {
    if (_widgetPanelTop) _widgetPanelTop->DisableAllButtons();
    if (_signalBus) _signalBus->Fire(GameLockSignal(false));
  }
  if (m_PropBg2) m_PropBg2->SetVisible(false);
  if (m_PropBg3) m_PropBg3->SetVisible(false);
  // SetThemName works out each title size from this starting size, not from the current one, so a
  // long name does not shrink the titles that follow.
  if (m_WidgetEnter && m_WidgetEnter->GetTextField()) InitEnterThemeFontSize = m_WidgetEnter->TitleFontSize();
  // Any of these may be null, as may the top bar's children below. The nulls are erased once the
  // list is complete, since the fade and touch loops use each entry without a test. ShowTop has to
  // run before this, or the top bar's buttons would be missing from the set.
  _viewObjects = {m_BtnWordLib, m_BtnSearch, m_BtnAD};
  if (_eGameMode == GameType::Common) {
    engine::GObject* top[] = {m_BtnParrot, m_BtnTip, m_BtnReset, m_BtnPayPal,
                              _widgetPanelTop ? _widgetPanelTop->GetTopChild("BtnLevelC") : nullptr,
                              _widgetPanelTop ? _widgetPanelTop->GetTopChild("BtnReturn") : nullptr, m_PropBg2, m_PropBg3};
    for (engine::GObject* o : top) _viewObjects.push_back(o);
  } else if (auto* list = WordList()) {
    _viewObjects.push_back(list->m_ItemDaily);
  }
  std::erase(_viewObjects, nullptr);
  if (m_BtnPayPal) FGUIEX::OnClickSet(m_BtnPayPal, [this] {
      if (_cash) _cash->ShowTixian();
    }, true);
}

void UIGame::OnShow(const std::shared_ptr<IUIData>& data) {
  // Null without a UIGameData: buttons, music and the entry effect are still set up, but the title
  // text and the word list are skipped.
  auto* game = dynamic_cast<UIGameData*>(data.get());
  // Lets onBtnReturn work again; it ignores further presses once a return has begun.
  _returning = false;
  float o = FGUIEX::GetBottomY(_globalData && _globalData->ShowBanner());
  if (m_GroupBottom) m_GroupBottom->SetY(_bottomY + o);
  if (auto* bonus = Bonus(); bonus && bonus->m_WidgetContent) bonus->m_WidgetContent->SetY(_boundsY + o);
  if (m_WidgetGoldTip && m_WidgetGoldTip->m_GroupContent) m_WidgetGoldTip->m_GroupContent->SetY(_goldTipY + o);
  ChangeBtnParrotBg(false);
  if (m_WidgetEnter && m_WidgetEnter->m_CState) m_WidgetEnter->m_CState->SetSelectedIndex(_eGameMode == GameType::Common ? 0 : 1);
  // The screen and the word list number their pages differently: Clues shares page 1 with Daily on
  // the screen but has page 3 in the list, while Common is 0 and Photo 2 in both.
  int mode = _eGameMode == GameType::Common ? 0 : (_eGameMode == GameType::Photo ? 2 : 1);
  int listPage = _eGameMode == GameType::Common ? 0
                 : _eGameMode == GameType::Photo ? 2
                 : _eGameMode == GameType::Clues ? 3
                                                 : 1;
  auto* list = WordList();
  if (KnownMode(_eGameMode)) {
    if (m_CGameMode) m_CGameMode->SetSelectedIndex(mode);
    if (list && list->m_CState) list->m_CState->SetSelectedIndex(listPage);
  }
  std::weak_ptr<bool> alive = _alive;
  // The top bar comes from the global UI and may outlive this screen, so the callback checks
  // _alive before it touches the object.
  auto returnCallback = [this, alive] {
    if (!alive.expired()) onBtnReturn();
  };
  if (_eGameMode == GameType::Common) {
    CheckBottomBtnShow();
    if (ShowTop(EWidgetTopType::EGame)) _widgetPanelTop->SetBtnReturnCallback(returnCallback);
    // Repeated after the second ShowTop, so that a tutorial level ends up with the buttons off
    // whatever that call did to them.
    if (_tutorial && _tutorial->HasTutorial(Level(), _eGameMode) && _widgetPanelTop) _widgetPanelTop->DisableAllButtons();
    for (auto [btn, price] : {std::pair<engine::GButton*, const char*>{m_BtnSearch, "100"}, {m_BtnTip, "200"},
                              {m_BtnReset, "50"}, {m_BtnParrot, "25"}})
      if (btn) btn->SetTitle(price);
    ShowProps();
    CheckBonusShow();
  } else if (KnownMode(_eGameMode)) {
    // The same label as in the Common branch's table; a new price has to be put in both places.
    if (m_BtnSearch) m_BtnSearch->SetTitle("100");
    auto* calendar = _container ? _container->TryResolve<DailyDataController>() : nullptr;
    if (m_WidgetEnter && m_WidgetEnter->m_Txt_Month) {
      static const char* kMonths[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                      "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
      // Without a calendar the month is 0, which fails the range test below and leaves the text
      // alone. Month 3 reads index 2, MARCH.
      int32_t month = calendar ? calendar->GetTodayDailyInfo().DailyDate.month : 0;
      if (month >= 1 && month <= 12) m_WidgetEnter->m_Txt_Month->SetText(kMonths[month - 1]);
      else engine::LogWarning("no daily date: the month text is left as it was", kUser);
    }
    for (UI_CommonDailyItem* cell : {m_WidgetEnter ? m_WidgetEnter->m_ItemDaily : nullptr, list ? list->m_ItemDaily : nullptr})
      if (cell && _container) {
        cell->Inject(*_container);
        cell->Show(false);
      }
    if (ShowTop(EWidgetTopType::EShopAndReturn)) _widgetPanelTop->SetBtnReturnCallback(returnCallback);
    if (_eGameMode == GameType::Photo && list && list->m_Icon_Picture) {
      std::string photo = _levelData ? _levelData->PhotoName() : std::string();
      if (photo.empty()) engine::LogWarning("the photo level names no picture: the picture stays empty", kUser);
      list->m_Icon_Picture->SetUrl(photo);
    }
  }
  CheckBtnADPlay();
  StartPraise();
  // A theme whose gamebgmid is 3 plays bg_game3.ogg. Without audio, config or a theme, this step
  // leaves the music as it is.
  if (_audio && _config)
    if (const ThemeConfigData* theme = _config->GetCurThemeConfigData())
      _audio->PlayMusic("Assets/AssetBundle/Audio/bg_game" + std::to_string(theme->gamebgmid) + ".ogg", true);
  engine::Gui().PlaySound("Assets/AssetBundle/Audio/game_start.ogg", 1.0f);
  if (m_CState) m_CState->SetSelectedIndex(kShowingName);
  if (m_EffEnterTip) m_EffEnterTip->Stop(true, false);
  if (list) list->StopEnterScaleEff();
  // Ends the title page: switches to the play page and scales the word list in. In Clues the clue
  // is passed along as a callback, so the list decides when it appears. With no entry transition
  // this runs at once.
  auto entered = [this, alive] {
    if (alive.expired()) return;
    if (m_CState) m_CState->SetSelectedIndex(kGaming);
    std::function<void()> clue;
    if (_eGameMode == GameType::Clues)
      clue = [this, alive] {
        if (!alive.expired() && _levelData) RefreshClues(_levelData->GetClues());
      };
    if (auto* l = WordList()) l->PlayEnterScaleEff(clue);
  };
  if (m_EffEnterTip) m_EffEnterTip->Play(entered);
  else entered();
  if (game) {
    // Photo levels leave the title alone and pass the list an empty theme.
    std::string theme;
    if (_eGameMode != GameType::Photo) {
      theme = game->NetTheme;
      SetThemName(theme);
    }
    // A copy, because showList may run much later, from _resultTweenComplete, when the caller's
    // data may be gone.
    UIGameData copy = *game;
    auto showList = [this, alive, theme, copy] {
      if (alive.expired()) return;
      if (auto* l = WordList()) l->OnShow(theme, copy, GetBtnWordLibPos(), _eGameMode, true);
    };
    if (_isNeedRevert && !_widgetResult && !RevertPlaying()) {
      // The reverse transition was stopped or ended without its completion: show now.
      engine::Log("the word list's return was cut short: the list shows at once", kUser);
      _isNeedRevert = false;
      _resultTweenComplete = nullptr;
    }
    // While the result's reverse transition is still due, the list waits for its completion.
    // Clearing the flag there lets the next show go straight through.
    if (_isNeedRevert) {
      _resultTweenComplete = [this, showList] {
        _isNeedRevert = false;
        showList();
      };
    } else {
      showList();
    }
  }
  if (m_WidgetPraiseTip) m_WidgetPraiseTip->SetVisible(false);
  if (auto* tip = dynamic_cast<UI_WidgetGetIt*>(m_WidgetNewProp)) tip->Hide();
  if (m_WidgetCorrectWordFrist_scale) m_WidgetCorrectWordFrist_scale->SetVisible(false);
  ShowProps();
  ShowPaypal();
  if (_widgetPanelTop) _widgetPanelTop->ShowPaypal(true);
}

void UIGame::OnLanguage() {
  // The number comes from the level data's Id, not from Level(), which reads the global data's
  // current level.
  if (m_TxtM_Level && _levelData) m_TxtM_Level->SetVar("value", std::to_string(_levelData->Id()))->FlushVars();
}

// Puts each word on a line of its own and shrinks the font for long words. "SEA WORLD" becomes SEA
// and WORLD, each with a line break after it; the longest word has 5 bytes, so the starting size
// stays. Two blanks in a row give an empty line.
void UIGame::SetThemName(const std::string& teamName) {
  std::string name = teamName;
  if (name.size() > kThemeNameMax) {
    engine::LogWarning("theme name of " + std::to_string(name.size()) + " bytes cut to " + std::to_string(kThemeNameMax), kUser);
    // name[cut] is the first byte to go. While it is a UTF-8 continuation byte the cut moves back,
    // so a character across the limit is dropped whole: if a three-byte one starts at the last
    // allowed byte, the cut steps back once, onto its lead byte.
    size_t cut = kThemeNameMax;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 characters
    name.resize(cut);
  }
  std::string text;
  size_t longest = 0, start = 0;
  while (true) {
    size_t blank = name.find(' ', start);
    std::string piece = name.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
    longest = std::max(longest, piece.size());
    text += piece + "\n";
    if (blank == std::string::npos) break;
    start = blank + 1;
  }
  if (!m_WidgetEnter) return;
  // Each byte past 12 takes 5 off the size, and the 60 makes the change smooth: 12 bytes keep the
  // starting size, 13 lose 5, 20 lose 40. Length is in bytes, so letters outside ASCII count more
  // than once.
  float size = longest > 12 ? InitEnterThemeFontSize - 5.0f * static_cast<float>(longest) + 60 : InitEnterThemeFontSize;
  size = std::max(size, kThemeFontMin);  // a long word would shrink the title to nothing
  // Without a starting size from OnCreate there is nothing to scale from, so the title keeps its
  // own size.
  if (InitEnterThemeFontSize > 0) m_WidgetEnter->SetTitleFontSize(size);
  m_WidgetEnter->SetTitle(text);
}

// Gives the button's centre with y counted up from the bottom of the stage, while the toolkit
// counts down from the top: on a stage 1920 high, a centre at y 1500 becomes 420. Without the
// button it is the zero vector.
engine::Vec3 UIGame::GetBtnWordLibPos() const {
  if (!m_BtnWordLib) return {};
  engine::GRoot& root = engine::Gui().Root();
  engine::Vec2 g = m_BtnWordLib->LocalToGlobal({m_BtnWordLib->Width() * 0.5f, m_BtnWordLib->Height() * 0.5f});
  return {g.x, root.StageSize().y - g.y, 0};
}

void UIGame::BlockDropEnd() {
  // This screen also listens to the switch signal, so firing it runs OnPanelSwitch here. A forced
  // window, remembered from the last switch, holds back both signals.
  if (!_isForceWindow && _signalBus) {
    _signalBus->Fire(UIPanelSwitchWindowSignal(false));
    _signalBus->Fire(GameLockSignal(true));
  }
  if (auto* list = WordList()) list->SetVisible(true);
  std::weak_ptr<bool> alive = _alive;
  if (m_GroupBottom)
    m_GroupBottom->TweenFade(1.0f, FGUIEX::TWEEN_TIME_DEFAULT)->SetEase(engine::Ease::Linear)->OnComplete([this, alive] {
      // In Common, the prop buttons and the top bar open once the bottom group has faded in. This
      // also ends the disabling that OnShow did for a tutorial.
      if (alive.expired() || _eGameMode != GameType::Common) return;
      CheckPropBtnShow();
      if (_widgetPanelTop) _widgetPanelTop->EnableAllButtons();
    });
  if (auto* list = WordList()) list->PlayEnterScale();
  if (_eGameMode != GameType::Common) {
    if (_reports) _reports->RequestGiftInfo("level_start", 0, "");
    return;
  }
  CheckShowFlyGift();
  // Applies to levels from 2 up that start fresh; a resumed level skips it, so coming back does
  // not repeat it.
  if (Level() >= 2 && _levelData && !_levelData->IsResume()) UseProp2(0);
}

void UIGame::ShowResultPreview() {
  if (_widgetPanelTop) _widgetPanelTop->SetTouch(false);
  EnterResultTween();
}

void UIGame::OnCorrectWordAnimStart() {
  // The last word starts the result preview as its flight begins, not when it lands.
  if (auto* list = WordList(); list && list->IsLastCorrectWord()) ShowResultPreview();
  // Words found in a row climb the praise pages 0, 1, 2, 3 and then stay on 3. The page shown is
  // the one stored by the word before, and a timer at 0 or below sends the next word back to page
  // 0.
  if (_priseWordTipTimer <= 0) _priseWordTipIndex = 0;
  if (auto* praise = dynamic_cast<PkgGame::UI_WidgetPraiseWord*>(m_WidgetPraiseTip)) {
    if (praise->m_CShow) praise->m_CShow->SetSelectedIndex(_priseWordTipIndex);
    praise->SetVisible(true);
    if (praise->m_EffScale) praise->m_EffScale->Play();
  }
  _priseWordTipIndex = std::min(3, _priseWordTipIndex + 1);
  _priseWordTipTimer = PRISEWORDTIMER;
  _tipHasProg = 0;
  // Touch stays off while the word flies and comes back in OnCorrectWordAnimEnd, so each start
  // signal needs its end signal.
  SetTouchable(false);
}

void UIGame::OnCorrectWordAnimEnd() { SetTouchable(true); }

void UIGame::SetViewTouchable(bool touchable) {
  for (engine::GObject* o : _viewObjects) o->SetTouchable(touchable);
}

// The HUD fades out for the result; faded objects take no touch until they are back.
void UIGame::EnterResultTween() {
  SetViewTouchable(false);
  for (engine::GObject* o : _viewObjects) o->TweenFade(0, 0.5f);
  StopCashParticle();
}

void UIGame::ExitResultTween() {
  if (_widgetPanelTop)
    if (engine::GObject* left = _widgetPanelTop->GetTopChild("GroupTLeft"))
      left->TweenFade(1, 0.3f)->SetEase(engine::Ease::Linear);
  for (engine::GObject* o : _viewObjects) {
    // Stops a fade-out that may still be running from EnterResultTween, which would otherwise pull
    // against the new fade-in.
    engine::GTween::Kill(o);
    o->TweenFade(1, 0.5f);
  }
  SetViewTouchable(true);
  StopCashParticle();
}

void UIGame::OnCollectBonus(const std::string& word) {
  auto* btn = dynamic_cast<PkgGame::UI_BtnBonus*>(m_BtnWordLib);
  // An empty or already found word just replays the repeat effect: it is not counted and brings no
  // progress towards a reward.
  if (word.empty() || std::find(_listBonusWords.begin(), _listBonusWords.end(), word) != _listBonusWords.end()) {
    if (btn && btn->m_EffBounsRepeat) btn->m_EffBounsRepeat->Play();
    return;
  }
  _listBonusWords.push_back(word);
  float prog = 0;
  if (_eGameMode == GameType::Common && _globalData && _levelData) {
    _globalData->GainBonusToEntity(_levelData->Id(), _listBonusWords);
    int32_t coins = 0;
    // When a reward is due, coins is filled and BonusRewardAnim drives the bar itself. The return
    // skips the normal refresh, which would write a fill level over that animation.
    if (_globalData->CheckBonusWordReward(coins)) {
      BonusRewardAnim(coins);
      return;
    }
    prog = _globalData->GetBonusWordSlider();
  }
  RefreshBonudNum(prog);
}

// The bar full, then back to empty in 1 s; the coins (credited already) fly from the button
// once the reward effect reaches its label.
void UIGame::BonusRewardAnim(int32_t coin) {
  RefreshBonudNum(1);
  engine::Gui().PlaySound("Assets/AssetBundle/Audio/reward_slider_full_particles.ogg", 1.0f);
  engine::Gui().PlaySound("Assets/AssetBundle/Audio/bounds_reward.ogg", 1.0f);
  auto* btn = dynamic_cast<PkgGame::UI_BtnBonus*>(m_BtnWordLib);
  if (!btn) return;
  if (_uiRewardBounds.Make(_container, "Assets/AssetBundle/Eff/EFF/EFF_UI_Bouns.prefab", btn->m_Gp_Full, kUser))
    if (auto* burst = _uiRewardBounds.Get<ABaseParEffect>()) burst->Play();
  if (auto* bar = btn->m_SliderImg)
    engine::GTween::To(1.0f, 0.0f, 1.0f)->SetTarget(bar)->OnUpdate([bar](engine::GTweener& t) { bar->SetFillAmount(t.Value().x); });
  float delay = 0;
  if (btn->m_EffReward) {
    // Without the effect or its label the delay stays 0 and the coins fly without a wait.
    delay = btn->m_EffReward->GetLabelTime("effDuration").value_or(0);
    btn->m_EffReward->Play();
  }
  std::weak_ptr<bool> alive = _alive;
  engine::GTween::DelayedCall(delay)->SetTarget(btn)->OnComplete([this, alive, btn, coin] {
    // If the screen closes during the delay, just the coin flight is lost, as the coins are
    // already credited.
    if (alive.expired() || !_globalUi) return;
    engine::Vec2 at = btn->LocalToRoot({btn->Width() * 0.5f, btn->Height() * 0.5f});
    _globalUi->ShowRewardCoinAnim(coin, {at.x, at.y, 0});
  });
}

void UIGame::RefreshBonudNum(float prog) {
  if (!m_BtnWordLib) return;
  m_BtnWordLib->SetText(_listBonusWords.empty() ? std::string() : std::to_string(_listBonusWords.size()));
  auto* btn = dynamic_cast<PkgGame::UI_BtnBonus*>(m_BtnWordLib);
  // The bar fills in Common alone, and there just while IsRunMaxUnlockLevel holds; the count is
  // shown regardless. Three bonus words in a Photo level give the label 3 over an empty bar, and
  // no words give an empty label instead of 0.
  bool filled = _eGameMode == GameType::Common && _globalData && _globalData->IsRunMaxUnlockLevel();
  if (btn && btn->m_SliderImg) btn->m_SliderImg->SetFillAmount(filled ? prog : 0);
}

void UIGame::CheckBonusShow() {
  // Emptied before CheckBonusWordClear gets it, and drawn afterwards, so the label counts what the
  // list holds after that call.
  _listBonusWords.clear();
  if (_globalData && _levelData) _globalData->CheckBonusWordClear(_levelData->Id(), _listBonusWords);
  RefreshBonudNum(_globalData ? _globalData->GetBonusWordSlider() : 0);
}

void UIGame::ShowWordLib() {
  auto* bonus = Bonus();
  if (!bonus) return;
  if (bonus->IsShow()) {
    bonus->onBtnClose();
    return;
  }
  // The panel opens 123 to the right of the button and 20 above it: a button at (40, 1500) gives
  // (163, 1480). Without the button it opens at the origin.
  engine::Vec2 at = m_BtnWordLib ? engine::Vec2{m_BtnWordLib->X() + 123, m_BtnWordLib->Y() - 20} : engine::Vec2{};
  bonus->Show(at, _listBonusWords, _eGameMode == GameType::Common);
}

void UIGame::OnGameEnd(bool success) {
  if (!success) return;
  if (_audio) _audio->PlayMusic("Assets/AssetBundle/Audio/bg_game_suc.ogg", true);
  std::weak_ptr<bool> alive = _alive;
  auto show = [this, alive] {
    if (!alive.expired()) ShowResult();
  };
  // The callback may run during this call or much later, so the lines after it must not count on
  // the result being up or still to come.
  if (_ads) _ads->ShowInterstitial(1, show);
  else {
    engine::Log("no ad service: the level end shows its result at once", kUser);
    show();
  }
  PlayFeatherTrail(false);
  if (m_WidgetPopGift) m_WidgetPopGift->SetVisible(false);
}

void UIGame::OnPanelSwitch(bool isMainToWindow, bool isForceWindow) {
  // Kept for BlockDropEnd, which holds back its signals while a forced window is up.
  _isForceWindow = isForceWindow;
  std::weak_ptr<bool> alive = _alive;
  if (!isMainToWindow) {
    // With the result showing, the top bar's return button closes that panel instead of leaving
    // the level. The panel is held weakly, so the top bar does not keep it alive.
    if (_widgetResult && _widgetResult->Visible()) {
      std::weak_ptr<UI_WidgetResult> panel = _widgetResult;
      if (ShowTop(EWidgetTopType::EShop)) _widgetPanelTop->SetBtnReturnCallback([panel] {
          if (auto p = panel.lock()) p->onClickClose();
        });
    } else {
      auto back = [this, alive] {
        if (!alive.expired()) onBtnReturn();
      };
      if (ShowTop(_eGameMode == GameType::Common || !KnownMode(_eGameMode) ? EWidgetTopType::EGame
                                                                          : EWidgetTopType::EShopAndReturn))
        _widgetPanelTop->SetBtnReturnCallback(back);
      if (_widgetPanelTop) _widgetPanelTop->ShowPaypal(true);
    }
    ParrotCon(true);
    TweenFade(1, FGUIEX::TWEEN_TIME_DEFAULT * 0.5f)->SetEase(engine::Ease::Linear);
    return;
  }
  TweenFade(0, FGUIEX::TWEEN_TIME_DEFAULT * 0.5f)->SetEase(engine::Ease::Linear);
  ParrotCon(false);
  if (auto* list = WordList()) list->CheckCloseWidgetDic();
  if (auto* bonus = Bonus()) bonus->CloseBonusAndWidgetDic();
  StopCashParticle();
}

void UIGame::ParrotCon(bool isShow) {
  auto* list = WordList();
  // Common has its own parrot widget; all other modes use the clues one. The cast gives null for a
  // missing widget, and the call then does nothing.
  auto* parrot = dynamic_cast<UI_WidgetParrot*>(
      list ? (_eGameMode == GameType::Common ? list->m_WidgetNormalParrot : list->m_WidgetClues) : nullptr);
  if (!parrot) return;
  if (isShow) parrot->TempShow();
  else parrot->TempHide();
}

void UIGame::RefreshClues(const std::string& tipinfo) {
  auto* list = WordList();
  if (auto* parrot = dynamic_cast<UI_WidgetParrot*>(list ? list->m_WidgetClues : nullptr)) parrot->Show(tipinfo);
}

void UIGame::OnBackClick() {
  // Back is ignored while the top bar has touch switched off, as ShowResultPreview does when the
  // last word is found. With no top bar it goes through.
  if (!_widgetPanelTop || _widgetPanelTop->IsTouch()) onBtnReturn();
}

void UIGame::onBtnReturn() {
  // A second press during the exit transition would fire the menu signals twice. A level with a
  // tutorial cannot be left this way at all.
  if (_returning || (_tutorial && _tutorial->HasTutorial(Level(), _eGameMode))) return;
  _returning = true;
  ParrotCon(false);
  std::weak_ptr<bool> alive = _alive;
  engine::SignalBus* bus = _signalBus;
  // The close runs on the toolkit's clock, which the board's return never stops.
  auto close = [alive, bus] {
    if (!alive.expired() && bus) bus->Fire(UISignal("Game", EState::EClose));
  };
  if (m_EffBackMain) m_EffBackMain->Play(close);
  if (_signalBus) {
    // Goes by the loaded level's type, not _eGameMode; without level data the way back is to Main.
    bool common = !_levelData || _levelData->GameType() == GameType::Common;
    if (common) _signalBus->Fire(UISignal("Main", EState::EShow, std::make_shared<UIMainData>(true)));
    else _signalBus->Fire(UISignal("Daily", EState::EShow));
    _signalBus->Fire(GameReturnMainSignal());
  }
  // Without the exit transition the close comes last, after Main or Daily has been asked to show.
  if (!m_EffBackMain) close();
}

void UIGame::OnHide(const std::shared_ptr<IUIData>&) {
  StopTimers();
  if (auto* list = WordList()) list->OnHide();
}

void UIGame::OnClose(const std::shared_ptr<IUIData>&) {
  // Subscriptions go first, so no signal reaches the screen while its timers and effects are taken
  // down. _alive goes last, which turns callbacks still waiting in tweens or in the ad service
  // into no-ops.
  _tokens.clear();
  StopTimers();
  if (_popGiftTween) _popGiftTween->Kill(false);
  _popGiftTween.reset();
  DisposeEffects();
  _alive.reset();
}

}  // namespace tessary
