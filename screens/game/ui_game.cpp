#include "screens/game/ui_game.h"

#include <algorithm>
#include <sstream>

#include "board/audio_controller.h"
#include "board/stage_controller.h"
#include "data/ui_game_data.h"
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
#include "ui/ingame/ui_widget_world_ver_list.h"

namespace tessary {

namespace {
constexpr const char* kUser = "UIGame";
constexpr int kShowingName = 0, kGaming = 1, kResult = 2;

GameType ModeOf(const std::shared_ptr<IUIData>& data) {
  auto* game = dynamic_cast<UIGameData*>(data.get());
  return game ? game->EGameMode : static_cast<GameType>(0);
}
bool KnownMode(GameType t) { return t == GameType::Common || t == GameType::Photo || t == GameType::Clues || t == GameType::Daily; }
}  // namespace

void UIGame::Inject(engine::Container& container) {
  _container = &container;
  _signalBus = container.TryResolve<engine::SignalBus>();
  _globalData = container.TryResolve<GlobalDataController>();
  _levelData = container.TryResolve<LevelDataController>();
  _stage = container.TryResolve<StageController>();
  _config = container.TryResolve<ConfigController>();
  _audio = container.TryResolve<AudioController>();
  _globalUi = container.TryResolve<GlobalUIController>();
  _ads = engine::ResolvePort<IGameScreenAds>(container, kUser, "no interstitial: the level end goes on at once");
  _tutorial = engine::ResolvePort<IGameScreenTutorial>(container, kUser, "no tutorial");
}

UI_WidgetWorldVerList* UIGame::WordList() const { return dynamic_cast<UI_WidgetWorldVerList*>(m_WidgetVer); }
UI_WidgetBonus* UIGame::Bonus() const { return dynamic_cast<UI_WidgetBonus*>(m_WidgetBonus); }

void UIGame::OnCreate(const std::shared_ptr<IUIData>& data) {
  float notch = FGUIEX::HeightLiuHai();
  if (m_GroupLevel) m_GroupLevel->SetY(m_GroupLevel->Y() + notch);
  if (m_WidgetVer) m_WidgetVer->SetY(m_WidgetVer->Y() + notch);
  if (_signalBus) {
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
  }
  if (m_WidgetNewProp) m_WidgetNewProp->SetSortingOrder(9998);
  if (m_WidgetGoldTip) m_WidgetGoldTip->SetSortingOrder(9999);
  if (m_BtnWordLib && m_WidgetBonus) m_BtnWordLib->SetSortingOrder(m_WidgetBonus->SortingOrder() + 1);
  if (m_BtnWordLib) FGUIEX::OnClickSet(m_BtnWordLib, [this] { ShowWordLib(); }, true);

  _eGameMode = ModeOf(data);
  if (!data || !dynamic_cast<UIGameData*>(data.get()))
    engine::LogWarning("opened without a UIGameData: no game-type set-up, no word list", kUser);
  if (_eGameMode == GameType::Photo || _eGameMode == GameType::Daily || _eGameMode == GameType::Clues)
    if (m_BtnSearch && m_BtnParrot) m_BtnSearch->SetXY(m_BtnParrot->XY());
  if (_globalUi) _globalUi->ShowPanelTopWidget(KnownMode(_eGameMode) && _eGameMode != GameType::Common
                                                   ? EWidgetTopType::EShopAndReturn
                                                   : EWidgetTopType::EGame);
  int32_t level = _globalData ? _globalData->CurrentLevel() : 0;
  if (_tutorial && _tutorial->HasTutorial(level, _eGameMode) && _signalBus) _signalBus->Fire(GameLockSignal(false));
  if (m_PropBg2) m_PropBg2->SetVisible(false);
  if (m_PropBg3) m_PropBg3->SetVisible(false);
  if (m_WidgetEnter && m_WidgetEnter->GetTextField()) InitEnterThemeFontSize = m_WidgetEnter->TitleFontSize();
  _viewObjects = {m_BtnWordLib, m_BtnSearch, m_BtnAD};
  if (_eGameMode == GameType::Common)
    for (engine::GObject* o : {static_cast<engine::GObject*>(m_BtnParrot), static_cast<engine::GObject*>(m_BtnTip),
                               static_cast<engine::GObject*>(m_BtnReset), static_cast<engine::GObject*>(m_BtnPayPal),
                               static_cast<engine::GObject*>(m_PropBg2), static_cast<engine::GObject*>(m_PropBg3)})
      _viewObjects.push_back(o);
  else if (auto* list = WordList())
    _viewObjects.push_back(list->m_ItemDaily);
  std::erase(_viewObjects, nullptr);

  // The praise countdown: one step a second while the screen lives.
  auto tick = std::make_shared<std::function<void()>>();
  std::weak_ptr<std::function<void()>> weakTick = tick;
  *tick = [this, weakTick] {
    if (_priseWordTipTimer > 0) --_priseWordTipTimer;
    engine::GTween::DelayedCall(1.0f)->OnComplete([weakTick] {
      if (auto t = weakTick.lock()) (*t)();
    });
  };
  _praiseTick = tick;
  (*tick)();
}

void UIGame::OnShow(const std::shared_ptr<IUIData>& data) {
  auto* game = dynamic_cast<UIGameData*>(data.get());
  _returning = false;
  if (m_WidgetEnter && m_WidgetEnter->m_CState) m_WidgetEnter->m_CState->SetSelectedIndex(_eGameMode == GameType::Common ? 0 : 1);
  int mode = _eGameMode == GameType::Common ? 0 : (_eGameMode == GameType::Photo ? 2 : 1);
  int listPage = _eGameMode == GameType::Common ? 0
                 : _eGameMode == GameType::Photo ? 2
                 : _eGameMode == GameType::Clues ? 3
                                                 : 1;
  if (KnownMode(_eGameMode)) {
    if (m_CGameMode) m_CGameMode->SetSelectedIndex(mode);
    if (auto* list = WordList(); list && list->m_CState) list->m_CState->SetSelectedIndex(listPage);
  }
  if (_eGameMode == GameType::Common) CheckBonusShow();
  if (_audio && _config)
    if (const ThemeConfigData* theme = _config->GetCurThemeConfigData())
      _audio->PlayMusic("Assets/AssetBundle/Audio/bg_game" + std::to_string(theme->gamebgmid) + ".ogg", true);
  engine::Gui().PlaySound("Assets/AssetBundle/Audio/game_start.ogg", 1.0f);
  if (m_CState) m_CState->SetSelectedIndex(kShowingName);
  auto* list = WordList();
  if (m_EffEnterTip) m_EffEnterTip->Stop(true, false);
  if (list) list->StopEnterScaleEff();
  std::weak_ptr<bool> alive = _alive;
  auto entered = [this, alive] {
    if (alive.expired()) return;
    if (m_CState) m_CState->SetSelectedIndex(kGaming);
    if (auto* l = WordList()) l->PlayEnterScaleEff({});
  };
  if (m_EffEnterTip) m_EffEnterTip->Play(entered);
  else entered();
  if (game) {
    std::string theme;
    if (_eGameMode != GameType::Photo) {
      theme = game->NetTheme;
      SetThemName(theme);
    }
    if (list) list->OnShow(theme, *game, GetBtnWordLibPos(), _eGameMode, true);
  }
  if (m_WidgetPraiseTip) m_WidgetPraiseTip->SetVisible(false);
  if (auto* tip = dynamic_cast<UI_WidgetGetIt*>(m_WidgetNewProp)) tip->Hide();
  if (m_WidgetCorrectWordFrist_scale) m_WidgetCorrectWordFrist_scale->SetVisible(false);
  ExitResultTween();
}

void UIGame::OnLanguage() {
  if (m_TxtM_Level && _levelData) m_TxtM_Level->SetVar("value", std::to_string(_levelData->Id()))->FlushVars();
}

void UIGame::SetThemName(const std::string& teamName) {
  std::string name = teamName;
  if (name.size() > kThemeNameMax) {
    engine::LogWarning("theme name of " + std::to_string(name.size()) + " bytes cut to " + std::to_string(kThemeNameMax), kUser);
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
  float size = longest > 12 ? InitEnterThemeFontSize - 5.0f * static_cast<float>(longest) + 60 : InitEnterThemeFontSize;
  if (InitEnterThemeFontSize > 0) m_WidgetEnter->SetTitleFontSize(size);
  m_WidgetEnter->SetTitle(text);
}

engine::Vec3 UIGame::GetBtnWordLibPos() const {
  if (!m_BtnWordLib) return {};
  engine::GRoot& root = engine::Gui().Root();
  engine::Vec2 g = m_BtnWordLib->LocalToGlobal({m_BtnWordLib->Width() * 0.5f, m_BtnWordLib->Height() * 0.5f});
  return {g.x, root.StageSize().y - g.y, 0};
}

void UIGame::BlockDropEnd() {
  if (!_isForceWindow && _signalBus) {
    _signalBus->Fire(UIPanelSwitchWindowSignal(false));
    _signalBus->Fire(GameLockSignal(true));
  }
  if (auto* list = WordList()) {
    list->SetVisible(true);
    list->PlayEnterScale();
  }
  if (m_GroupBottom) m_GroupBottom->TweenFade(1.0f, FGUIEX::TWEEN_TIME_DEFAULT)->SetEase(engine::Ease::Linear);
  if (_eGameMode != GameType::Common) return;
  int32_t level = _globalData ? _globalData->CurrentLevel() : 0;
  if (level >= 2 && _levelData && !_levelData->IsResume()) UseProp2(0);
}

void UIGame::UseProp2(int32_t coin) {
  if (!_stage || !_stage->HasTipChar()) return;
  std::vector<int32_t> chars = _stage->GetTipChars();
  engine::Vec2 start;
  if (m_BtnTip) start = m_BtnTip->LocalToRoot({m_BtnTip->Width() * 0.5f, m_BtnTip->Height() * 0.5f});
  if (auto* list = WordList()) list->ShowRandomTip(chars, start);
  if (_signalBus) {
    GamePropSignal used(GamePropSignal::kHint);
    used.UseCoin = coin;
    _signalBus->Fire(used);
  }
}

void UIGame::OnCorrectWordAnimStart() {
  if (auto* list = WordList(); list && list->IsLastCorrectWord()) EnterResultTween();
  if (_priseWordTipTimer <= 0) _priseWordTipIndex = 0;
  if (auto* praise = dynamic_cast<PkgGame::UI_WidgetPraiseWord*>(m_WidgetPraiseTip)) {
    if (praise->m_CShow) praise->m_CShow->SetSelectedIndex(_priseWordTipIndex);
    praise->SetVisible(true);
    if (praise->m_EffScale) praise->m_EffScale->Play();
  }
  _priseWordTipIndex = std::min(3, _priseWordTipIndex + 1);
  _priseWordTipTimer = PRISEWORDTIMER;
  SetTouchable(false);
}

void UIGame::OnCorrectWordAnimEnd() { SetTouchable(true); }

void UIGame::SetViewTouchable(bool touchable) {
  for (engine::GObject* o : _viewObjects) o->SetTouchable(touchable);
}

// The HUD fades out for the result; faded objects take no touch.
void UIGame::EnterResultTween() {
  SetViewTouchable(false);
  for (engine::GObject* o : _viewObjects) o->TweenFade(0, FGUIEX::TWEEN_TIME_DEFAULT);
}

void UIGame::ExitResultTween() {
  for (engine::GObject* o : _viewObjects) {
    engine::GTween::Kill(o);
    o->SetAlpha(1);
  }
  SetViewTouchable(true);
}

void UIGame::OnCollectBonus(const std::string& word) {
  auto* btn = dynamic_cast<PkgGame::UI_BtnBonus*>(m_BtnWordLib);
  if (word.empty() || std::find(_listBonusWords.begin(), _listBonusWords.end(), word) != _listBonusWords.end()) {
    if (btn && btn->m_EffBounsRepeat) btn->m_EffBounsRepeat->Play();
    return;
  }
  _listBonusWords.push_back(word);
  float prog = 0;
  if (_eGameMode == GameType::Common && _globalData && _levelData) {
    _globalData->GainBonusToEntity(_levelData->Id(), _listBonusWords);
    int32_t coins = 0;
    if (_globalData->CheckBonusWordReward(coins)) {
      RefreshBonudNum(1);
      engine::Gui().PlaySound("Assets/AssetBundle/Audio/bounds_reward.ogg", 1.0f);
      if (btn && btn->m_SliderImg) btn->m_SliderImg->SetFillAmount(0);
      return;
    }
    prog = _globalData->GetBonusWordSlider();
  }
  RefreshBonudNum(prog);
}

void UIGame::RefreshBonudNum(float prog) {
  if (!m_BtnWordLib) return;
  m_BtnWordLib->SetText(_listBonusWords.empty() ? std::string() : std::to_string(_listBonusWords.size()));
  auto* btn = dynamic_cast<PkgGame::UI_BtnBonus*>(m_BtnWordLib);
  bool filled = _eGameMode == GameType::Common && _globalData && _globalData->IsRunMaxUnlockLevel();
  if (btn && btn->m_SliderImg) btn->m_SliderImg->SetFillAmount(filled ? prog : 0);
}

void UIGame::CheckBonusShow() {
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
  if (_ads) _ads->ShowInterstitial(1, show);
  else {
    engine::Log("no ad service: the level end shows its result at once", kUser);
    show();
  }
  if (m_WidgetPopGift) m_WidgetPopGift->SetVisible(false);
}

void UIGame::ShowResult() {
  engine::Gui().PlaySound("Assets/AssetBundle/Audio/game_suc_yanhua.ogg", 1.0f);
  if (m_CState) m_CState->SetSelectedIndex(kResult);
  if (auto* praise = dynamic_cast<UI_WidgetCustomTxt*>(m_WidgetCustom_Txt)) praise->PlayTween(true, true);
  if (m_WidgetPopGift) m_WidgetPopGift->SetVisible(false);
}

void UIGame::OnPanelSwitch(bool isMainToWindow, bool isForceWindow) {
  _isForceWindow = isForceWindow;
  if (!isMainToWindow) {
    TweenFade(1, FGUIEX::TWEEN_TIME_DEFAULT * 0.5f)->SetEase(engine::Ease::Linear);
    return;
  }
  TweenFade(0, FGUIEX::TWEEN_TIME_DEFAULT * 0.5f)->SetEase(engine::Ease::Linear);
  if (auto* list = WordList()) list->CheckCloseWidgetDic();
  if (auto* bonus = Bonus()) bonus->CloseBonusAndWidgetDic();
}

void UIGame::OnBackClick() { onBtnReturn(); }

void UIGame::onBtnReturn() {
  int32_t level = _globalData ? _globalData->CurrentLevel() : 0;
  if (_returning || (_tutorial && _tutorial->HasTutorial(level, _eGameMode))) return;
  _returning = true;
  std::weak_ptr<bool> alive = _alive;
  auto close = [this, alive] {
    if (!alive.expired() && _signalBus) _signalBus->Fire(UISignal("Game", EState::EClose));
  };
  if (m_EffBackMain) m_EffBackMain->Play(close);
  if (_signalBus) {
    bool common = !_levelData || _levelData->GameType() == GameType::Common;
    _signalBus->Fire(UISignal(common ? "Main" : "Daily", EState::EShow));
    _signalBus->Fire(GameReturnMainSignal());
  }
  if (!m_EffBackMain) close();
}

void UIGame::OnHide(const std::shared_ptr<IUIData>&) {
  if (auto* list = WordList()) list->OnHide();
}

void UIGame::OnClose(const std::shared_ptr<IUIData>&) {
  _tokens.clear();
  _praiseTick.reset();
  _alive.reset();
}

}  // namespace tessary
