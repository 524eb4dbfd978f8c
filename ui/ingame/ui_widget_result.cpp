/*
 * Runs the end of a level. A common level fills the reward sliders, shows earned gold and theme
 * popups one at a time, then reveals the next-level button; a daily level plays the day cell's
 * effect, opens the calendar and sends a star to it. OnCreate must precede OnShow, because it sets
 * the mode and the pointers both paths read. Tween and effect callbacks that use the panel test a
 * weak copy of _alive, which Dispose resets.
 */
#include "ui/ingame/ui_widget_result.h"

#include <algorithm>

#include "board/a_base_par_effect.h"
#include "board/board_services.h"
#include "board/eff_btn_star.h"
#include "engine/gui/gcomponent.h"
#include "engine/gui/gimage.h"
#include "engine/scene/node.h"
#include "ui/PkgCommon/UI_DaliyItemStar.h"
#include "data/config_controller.h"
#include "data/daily_data.h"
#include "data/daily_data_controller.h"
#include "data/global_data_controller.h"
#include "data/hp_controller.h"
#include "data/signals.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/port.h"
#include "engine/gui/controller.h"
#include "engine/gui/ggroup.h"
#include "engine/gui/groot.h"
#include "engine/gui/grich_text_field.h"
#include "engine/gui/gtween.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/transition.h"
#include "framework/ui_system.h"
#include "ui/PkgCommon/UI_WidgetGainRewardContent.h"
#include "ui/fgui_ex.h"
#include "ui/global_ui_controller.h"
#include "ui/gtween_sequence.h"
#include "ui/ingame/ingame_ports.h"
#include "ui/ui_controller.h"
#include "ui/widget_panel_top.h"
#include "ui/widgets/day_cells.h"
#include "ui/widgets/widget_evaluate.h"
#include "engine/gui/ui_package.h"
#include "ui/widgets/widget_ports.h"

namespace tessary {

namespace {
constexpr const char* kUser = "UI_WidgetResult";
constexpr const char* kSliderUp = "Assets/AssetBundle/Audio/reward_slider_up.ogg";
constexpr const char* kSliderFull = "Assets/AssetBundle/Audio/reward_slider_full.ogg";
constexpr const char* kFullParticles = "Assets/AssetBundle/Audio/reward_slider_full_particles.ogg";
constexpr const char* kPanelShow = "Assets/AssetBundle/Audio/reward_collect_panel_show.ogg";
constexpr const char* kCollect = "Assets/AssetBundle/Audio/reward_collection.ogg";
constexpr const char* kAddGold = "Assets/AssetBundle/Audio/add_gold.ogg";
constexpr const char* kBtnLevelShow = "Assets/AssetBundle/Audio/reward_btnLevel_show.ogg";
constexpr const char* kBtnStar = "Assets/AssetBundle/Eff/EFF/EFF_BtnStar.prefab";
constexpr const char* kDailyStar = "Assets/AssetBundle/Eff/EFF/EFF_DailyStar.prefab";

void Play(const char* sound) { engine::Gui().PlaySound(sound, 1.0f); }
std::string LevelTitle(int32_t level) { return "LEVEL " + std::to_string(level); }
}  // namespace

void UI_WidgetResult::Inject(engine::Container& container) {
  _container = &container;
  _signalBus = container.TryResolve<engine::SignalBus>();
  _globalData = container.TryResolve<GlobalDataController>();
  _globalUi = container.TryResolve<GlobalUIController>();
  _hp = container.TryResolve<HPController>();
  // The ports are optional: later code checks each for null and takes the fallback named in its
  // message, so the result flow still reaches its end without them.
  _ads = engine::ResolvePort<IInGameAds>(container, kUser, "no rewarded video; default level-pass settings");
  _cash = engine::ResolvePort<IInGameCash>(container, kUser, "no cash module: the sliders follow at once");
  _reports = engine::ResolvePort<IInGameReports>(container, kUser, "no analytics step, no offer request");
  _screens = engine::ResolvePort<IScreenState>(container, kUser, "no collect screen is taken as open");
  _flight = engine::ResolvePort<ICoinFlight>(container, kUser, "coins land on the counter at once");
  _bottom = container.TryResolve<IBottomStrip>();
}

// Null in daily mode, since _this is set only in OnCreate's common branch. Callers therefore have
// to handle a missing popup.
engine::GObject* UI_WidgetResult::Popup() const { return _this ? _this->m_widgetGainReward : nullptr; }

void UI_WidgetResult::OnCreate(IResultOwner* uiGame, GameType gameMode) {
  if (_signalBus) {
    // This handler and the next capture this without a life check; they rely on Dispose dropping
    // the tokens.
    _tokens.push_back(_signalBus->SubscribeScoped<RewardADSignal>(
        [this](RewardADSignal& s) { OnRewardAD(s.PlaceID, s.ADStatus == ADStatus::REWARD); }));
    _tokens.push_back(_signalBus->SubscribeScoped<UISignal>([this](UISignal& s) {
      if (s.Name == "QoEvent" && s.eState == EState::EClose && _waitingQoEvent) {
        // Cleared before the sliders start, so a second close signal of the same screen does not
        // start them again.
        _waitingQoEvent = false;
        StartSliders();
      }
    }));
  }
  _gameMode = gameMode;
  _uiGame = uiGame;
  if (gameMode == GameType::Common) {
    if (m_CState) m_CState->SetSelectedIndex(0);
    _this = m_WidgetContent;
    if (_this && _this->m_BtnLevel) FGUIEX::OnClickSet(_this->m_BtnLevel, [this] { OnBtnLevel(); }, true);
    if (_this && _this->m_LabGold) _this->m_LabGold->SetTouchable(false);
    if (_this && _this->m_LabTheme) _this->m_LabTheme->SetTouchable(false);
    _goWrapperBtnLevelStar.Make(_container, kBtnStar, _this && _this->m_BtnLevel ? _this->m_BtnLevel->m_GpParticle : nullptr,
                                kUser);
    if (_globalUi) _uiWidgetPanelTop = _globalUi->ShowPanelTopWidget(EWidgetTopType::EShop);
  } else {
    if (m_CState) m_CState->SetSelectedIndex(1);
    if (m_WidgetReseultDaily) _dailyItem = m_WidgetReseultDaily->m_ItemDaily;
    _goWrapperDailyStar.Make(_container, kBtnStar, _dailyItem ? _dailyItem->m_GpStar : nullptr, kUser);
    if (_globalUi) _uiWidgetPanelTop = _globalUi->ShowPanelTopWidget(EWidgetTopType::ENone);
  }
  if (_container) UISystem::GetChildsInject(*this, *_container);
  // The claim and video buttons are wired once here. The theme's collect button gets its handler
  // later, when ShowThemePopup runs.
  if (auto* content = Popup() ? dynamic_cast<PkgCommon::UI_WidgetGainReward*>(Popup()) : nullptr;
      content && content->m_Content) {
    auto* c = content->m_Content;
    if (c->m_BtnClaim) FGUIEX::OnClickSet(c->m_BtnClaim, [this] { OnBtnClaim(); }, true);
    if (c->m_BtnCollectionAd) FGUIEX::OnClickSet(c->m_BtnCollectionAd, [this] { OnBtnCollectionAd(); }, kCollect);
  }
}

void UI_WidgetResult::OnShow() {
  if (_gameMode == GameType::Common) ShowCommon();
  else ShowDaily();
}

void UI_WidgetResult::ShowCommon() {
  _queueRewardCollection.clear();
  if (_globalUi) _uiWidgetPanelTop = _globalUi->ShowPanelTopWidget(EWidgetTopType::EShop);
  std::weak_ptr<bool> alive = _alive;
  if (_uiWidgetPanelTop) {
    _uiWidgetPanelTop->SetBtnReturnCallback([this, alive] {
      if (!alive.expired()) onClickClose();
    });
    // The top bar stays untouchable through the sliders and popups; ShowNextLevelButton turns it
    // on again, as do the ways out of the panel.
    _uiWidgetPanelTop->SetTouch(false);
  }
  SetVisible(true);
  // Both start at zero scale: StartSliders grows the group, and ShowNextLevelButton brings the
  // button back to full size.
  if (_this && _this->m_BtnLevel) _this->m_BtnLevel->SetScale(0, 0);
  if (_this && _this->m_GroupSlider_tweener) _this->m_GroupSlider_tweener->SetScale(0, 0);
  bool asked = false;
  if (_cash && _cash->HasQo() && _globalData) {
    // With three or more passed levels MissionComplete is called; below that, PPNewPlayer is
    // called when FirstPass is set. In the remaining case nothing is asked, and the sliders start
    // at once.
    if (_globalData->PassLevel() >= 3) {
      _cash->MissionComplete();
      asked = true;
    } else if (_globalData->FirstPass) {
      _cash->PPNewPlayer();
      asked = true;
    }
  }
  // The module decides at once: when it declined, no collect screen opened and no close
  // will come, so the sliders follow now.
  if (asked && _screens && _screens->HasUI("QoEvent")) _waitingQoEvent = true;
  else StartSliders();
  if (_uiWidgetPanelTop) _uiWidgetPanelTop->ShowPaypal(true);
}

// Decides which sliders to show, lines their fills up in one sequence and leads to the next-level
// button. A fill that earns a reward goes through the popup queue first; without any gain the
// sequence's end shows the button.
void UI_WidgetResult::StartSliders() {
  _slidersStarted = true;
  bool goldShown = false, goldGain = false, themeShown = false, themeGain = false;
  int32_t nextGoldLevel = 0;
  if (_globalData) {
    goldShown = _globalData->CheckRewardGold(goldGain, nextGoldLevel);
    themeShown = _globalData->CheckRewardTheme(themeGain, _nextThemeConfigData);
  }
  auto* group = _this ? _this->m_GroupSlider_tweener : nullptr;
  if (!goldShown && !themeShown) {
    if (group) group->SetVisible(false);
    // With no slider to show, the empty queue makes this call go straight to the next-level
    // button.
    CheckPlayRewardCollectionPanel();
    return;
  }
  if (group) group->SetVisible(true);
  int32_t last = _globalData ? _globalData->LastLevel() : 0;
  _sliders = GTweenSequence::CreateSequ();
  std::weak_ptr<bool> alive = _alive;
  if (group) _sliders->Append({group->TweenScale({1, 1}, interval)});
  // Appends one slider's fill to the sequence. The bar moves from value to value + 1, one step for
  // the level just finished, and max is kept at 1 or more so that the range is not empty. The type
  // picks the popup to queue when the reward is gained.
  auto fill = [&](engine::GProgressBar* slider, double max, double value, bool gain, ERewardType type,
                  engine::Transition* full) {
    if (!slider) return;
    slider->SetMax(std::max(1.0, max));
    slider->SetValue(value);
    auto tween = slider->TweenValue(value + 1, intervalSlider);
    tween->SetEase(engine::Ease::Linear)->OnStart([gain, full] {
      if (gain && full) full->Play();
      Play(kSliderUp);
    });
    _sliders->Append({tween, [this, alive, gain, type] {
                        if (alive.expired() || !gain) return;
                        Play(kSliderFull);
                        _queueRewardCollection.push_back(
                            [this, type] { type == ERewardType::EGold ? ShowGoldPopup() : ShowThemePopup(); });
                        // If a popup is already up, this call returns at once and the new entry
                        // waits in the queue until CollectionFade asks again.
                        CheckPlayRewardCollectionPanel();
                      }});
  };
  if (goldShown && _this) {
    int32_t per = _globalData ? std::max(1, _globalData->RRESULT_GOLD_LEVEL()) : 5;
    if (_this->m_LabGold) _this->m_LabGold->SetTitle(std::to_string(_baseGold));
    // The gold bar counts levels within the current group. With 5 levels per reward and a last
    // level of 14, it starts at 14 % 5 = 4 and fills to 5; with a last level of 10 it goes from 0
    // to 1.
    fill(_this->m_SliderGold, per, last % per, goldGain, ERewardType::EGold,
         _this->m_SliderGold ? _this->m_SliderGold->m_EffFull : nullptr);
  }
  if (themeShown && _this) {
    auto* config = _container ? _container->TryResolve<ConfigController>() : nullptr;
    // The theme bar starts where the theme with the next lower id was unlocked, or at 0 if there
    // is none. With conditions 10 and 20 and a last level of 19, max is 20 - 10 = 10 and the bar
    // runs from 9 to 10.
    const ThemeConfigData* before = config ? config->GetThemeConfigDataById(_nextThemeConfigData.id - 1) : nullptr;
    int32_t from = before ? before->Unlockcond() : 0;
    if (_this->m_LabTheme) _this->m_LabTheme->SetIcon(UIController::GetThemeIconUrl(_nextThemeConfigData.Bgid()));
    fill(_this->m_SliderTheme, _nextThemeConfigData.Unlockcond() - from, last - from, themeGain, ERewardType::ETheme,
         _this->m_SliderTheme ? _this->m_SliderTheme->m_EffFull : nullptr);
  }
  // Page 0 shows both sliders, page 1 gold alone, page 2 the theme alone.
  if (_this && _this->m_CSliderShow) _this->m_CSliderShow->SetSelectedIndex(goldShown && themeShown ? 0 : goldShown ? 1 : 2);
  if (!goldGain && !themeGain) {
    // Set only without a gain, because otherwise the button would appear while a popup is still
    // waiting to be collected.
    _sliders->OnComplete([this, alive] {
      if (!alive.expired()) ShowNextLevelButton();
    });
    if (_reports) _reports->RequestGiftInfo("level_checkout", _globalData ? _globalData->CurrentLevel() : 0, "");
  }
  _sliders->Play();
}

// Opens the next queued popup, or the next-level button when none is left. _isHasShowingReward
// lets one popup be open at a time; CollectionFade clears it and calls back here.
void UI_WidgetResult::CheckPlayRewardCollectionPanel() {
  if (_isHasShowingReward) return;
  if (_queueRewardCollection.empty()) {
    _isHasShowingReward = false;
    ShowNextLevelButton();
    return;
  }
  _isHasShowingReward = true;
  // The entry leaves the queue before it runs, so the call made after its popup closes finds the
  // following one.
  auto next = std::move(_queueRewardCollection.front());
  _queueRewardCollection.pop_front();
  next();
}

void UI_WidgetResult::MoveBadgeToPopup(engine::GObject* badge, float offset) {
  auto* popup = dynamic_cast<PkgCommon::UI_WidgetGainReward*>(Popup());
  if (!badge || !popup) return;
  // The badge must draw above the popup it flies to, hence an order one higher than the popup's.
  badge->SetSortingOrder(10000);
  popup->SetSortingOrder(9999);
  // The badge is centred across the content: with a content 600 wide and a badge 200 wide at scale
  // 1, its local x is (600 - 200) * 0.5 = 200. A popup without a content object is measured
  // itself.
  engine::GObject* content = popup->m_Content ? static_cast<engine::GObject*>(popup->m_Content) : popup;
  // The content's own corner, whatever its pivot, taken into the badge's parent.
  engine::Vec2 to = content->LocalToGlobal({(content->Width() - badge->Width() * badge->ScaleX()) * 0.5f, offset});
  if (badge->Parent()) to = badge->Parent()->GlobalToLocal(to);
  badge->TweenMove(to, 1.0f)->SetDelay(0.75f);
}

void UI_WidgetResult::ShowGoldPopup() {
  // Rearmed for each gold popup, as OnRewardGold runs its animation once per rearming.
  _goldCollect = false;
  Play(kFullParticles);
  Play(kPanelShow);
  auto* popup = dynamic_cast<PkgCommon::UI_WidgetGainReward*>(Popup());
  auto* content = popup ? popup->m_Content : nullptr;
  if (popup) {
    popup->SetAlpha(1);
    popup->SetVisible(true);
  }
  std::weak_ptr<bool> alive = _alive;
  // The claim button's effect waits for the gold effect to end; without that effect it plays at
  // once.
  auto claimShow = [this, alive, content] {
    if (!alive.expired() && content && content->m_BtnClaim && content->m_BtnClaim->GetTransition("EffShow"))
      content->m_BtnClaim->GetTransition("EffShow")->Play();
  };
  if (_this && _this->m_EffGoldGain) _this->m_EffGoldGain->Play(claimShow);
  else claimShow();
  if (_this) MoveBadgeToPopup(_this->m_LabGold, 70);
  CloudData pass = _ads ? _ads->LevelPass() : NoInGameAds().LevelPass();
  // A clickReward of 1 selects page 2, whose tip names the amount; other values select page 1.
  // Without the video port the default settings decide.
  if (content && content->m_CShow) content->m_CShow->SetSelectedIndex(pass.clickReward == 1 ? 2 : 1);
  if (content && content->m_TxtTip && pass.clickReward == 1)
    content->m_TxtTip->SetVar("value", std::to_string(pass.amount))->FlushVars();
}

void UI_WidgetResult::ShowThemePopup() {
  Play(kFullParticles);
  Play(kPanelShow);
  auto* popup = dynamic_cast<PkgCommon::UI_WidgetGainReward*>(Popup());
  auto* content = popup ? popup->m_Content : nullptr;
  if (popup) {
    popup->SetAlpha(1);
    popup->SetVisible(true);
  }
  if (_this && _this->m_EffThemeGain) _this->m_EffThemeGain->Play();
  if (_this && _this->m_LabTheme && _this->m_LabTheme->m_EffGainReward_syn) _this->m_LabTheme->m_EffGainReward_syn->Play();
  if (_this) MoveBadgeToPopup(_this->m_LabTheme, 150);
  if (content && content->m_CShow) content->m_CShow->SetSelectedIndex(0);
  // Collecting the theme ends in CollectionFade like the gold does, so the queue moves on in the
  // same way.
  if (content && content->m_BtnCollection) FGUIEX::OnClickSet(content->m_BtnCollection, [this] { OnBtnCollectTheme(); }, kCollect);
}

void UI_WidgetResult::OnBtnCollectTheme() {
  if (_globalData) _globalData->SetThemeId(true);
  CollectionFade(_this ? _this->m_LabTheme : nullptr);
}

void UI_WidgetResult::OnBtnCollectionAd() {
  if (!_ads) {
    engine::Log("no rewarded video for the level-pass bonus", kUser);
    return;
  }
  (void)_ads->IsRewardADReady();
  // The outcome does not return here: it arrives as a RewardADSignal, which OnRewardAD accepts for
  // this same place.
  _ads->ShowRewardedVideo(kLevelPassPlace, _ads->LevelPass(), false, false);
}

void UI_WidgetResult::OnBtnClaim() { OnRewardGold(_baseGold); }

void UI_WidgetResult::OnRewardAD(const std::string& place, bool reward) {
  // Videos of other places send the same signal, and an unfinished one brings no reward, so both
  // are ignored.
  if (!reward || place != kLevelPassPlace) return;
  CloudData pass = _ads ? _ads->LevelPass() : NoInGameAds().LevelPass();
  // Only the part above the base is stored here. With a base of 20 and clickReward 1, an amount of
  // 50 gives 30 extra and 50 in total, and an amount of 10 gives 0 extra. With other clickReward
  // values the base is doubled: 20 extra, 40 in total.
  int32_t extra = pass.clickReward == 1 ? std::max(0, pass.amount - _baseGold) : _baseGold;
  if (_globalData) _globalData->AddGold(extra, kReason, false);
  if (_reports) _reports->GameCoinEventLog(extra + _baseGold, "ad");
  if (_goldCollect) {
    // The coins of the claim already flew: the counter shows the stored balance.
    if (_signalBus) _signalBus->Fire(UICoinSignal());
    return;
  }
  OnRewardGold(extra + _baseGold);
}

// Animates the gain without adding to the stored balance, then closes the popup. The guard keeps a
// second press, or a claim after the video, from sending the coins twice.
void UI_WidgetResult::OnRewardGold(int32_t goldNum) {
  if (_goldCollect) return;
  _goldCollect = true;
  engine::Log("------> LEVEL COMPLETED _rewardAnimation Play", kUser);
  auto* popup = dynamic_cast<PkgCommon::UI_WidgetGainReward*>(Popup());
  // Start and end are the centres of the collect button and the bar's coin target in root
  // coordinates. Where either is missing, its point stays at the zero position.
  engine::Vec3 from{}, to{};
  if (popup && popup->m_Content && popup->m_Content->m_BtnCollection) {
    auto* b = popup->m_Content->m_BtnCollection;
    engine::Vec2 p = b->LocalToRoot({b->Width() * 0.5f, b->Height() * 0.5f});
    from = {p.x, p.y, 0};
  }
  IWidgetPanelTop* bar = _globalUi ? _globalUi->GetWidgetPanelTop() : nullptr;
  if (engine::GObject* target = bar ? bar->GetCoinAnimTarget() : nullptr) {
    engine::Vec2 p = target->LocalToRoot({target->Width() * 0.5f, target->Height() * 0.5f});
    to = {p.x, p.y, 0};
  }
  engine::SignalBus* bus = _signalBus;
  // Captures the bus and not the panel, since coins may still be landing when the panel is gone.
  // The signal carries the share as an increase, so the counter steps up by that much.
  auto land = [bus](int64_t share) {
    Play(kAddGold);
    if (!bus) return;
    UICoinSignal step;
    step.IsTweenValue = true;
    step.AddNum = share;
    bus->Fire(step);
  };
  // Without a flight, a single call lands the whole amount, so the counter still receives it.
  if (_flight) _flight->PlayCoinAnim(from, to, goldNum, 1.5f, 0, land, {});
  else land(goldNum);
  CollectionFade(_this ? _this->m_LabGold : nullptr);
}

void UI_WidgetResult::CollectionFade(engine::GObject* badge) {
  if (badge) badge->TweenFade(0, 0.3f);
  engine::GObject* popup = Popup();
  std::weak_ptr<bool> alive = _alive;
  // Common end of the gold and theme popups. The flag must be cleared before the queue is asked,
  // or CheckPlayRewardCollectionPanel would return at once and the panel would stop there.
  auto done = [this, alive] {
    if (alive.expired()) return;
    if (engine::GObject* p = Popup()) p->SetVisible(false);
    _isHasShowingReward = false;
    CheckPlayRewardCollectionPanel();
  };
  if (popup) popup->TweenFade(0, 0.3f)->OnComplete(done);
  else done();
}

void UI_WidgetResult::ShowNextLevelButton() {
  // Several paths lead here, from the sequence's end and from the empty queue; the flag makes the
  // reveal and the rating request happen once.
  if (_nextLevelShown || !_this) return;
  _nextLevelShown = true;
  int32_t passed = _globalData ? _globalData->PassLevel() : 0;
  int32_t current = _globalData ? _globalData->CurrentLevel() : 0;
  auto* btn = _this->m_BtnLevel;
  if (btn) {
    // The button first names the passed level and the effect later swaps in the current one: with
    // 7 and 8, "LEVEL 7" turns into "LEVEL 8" at the LabPartStar hook.
    btn->SetTitle(LevelTitle(passed));
    btn->SetScale(1, 1);
  }
  if (_globalData && _globalData->IsRate()) {
    auto rate = std::dynamic_pointer_cast<UI_WidgetEvaluate>(engine::UIPackage::CreateObject("PkgCommon", "WidgetEvaluate"));
    if (!rate) {
      engine::LogWarning("PkgCommon/WidgetEvaluate is not made as the rate dialog: no rating asked", kUser);
    } else {
      // The services are injected before Initialize, so that it can already use them.
      if (_container) _container->Inject(*rate);
      rate->Initialize();
    }
  }
  std::weak_ptr<bool> alive = _alive;
  auto touchable = [this, alive] {
    if (!alive.expired() && _uiWidgetPanelTop) _uiWidgetPanelTop->SetTouch(true);
  };
  if (auto* eff = _this->m_EffBtnLevel) {
    // The hooks keep a handle to the star effect and test it when they fire, so a missing effect
    // leaves the title change and the sound working.
    auto star = _goWrapperBtnLevelStar.Component<EffBtnStar>();
    eff->SetHook("LabPartHuan", [star] {
      if (EffBtnStar* s = star.Get()) s->PlayHuan();
    });
    eff->SetHook("LabPartStar", [btn, current, star] {
      if (btn) btn->SetTitle(LevelTitle(current));
      if (EffBtnStar* s = star.Get()) s->PlayStar();
      Play(kBtnLevelShow);
    });
    eff->Play(touchable);
  } else {
    // Without the effect no hook would run, so the title change and the touch release happen
    // directly.
    if (btn) btn->SetTitle(LevelTitle(current));
    touchable();
  }
}

void UI_WidgetResult::OnBtnLevel() {
  // Tested before UseHP, so a second tap while the level is starting spends no further life.
  if (_starting) return;
  if (!_hp) {
    engine::Log("no lives service: the next level starts without spending a life", kUser);
    StartNextLevel();
    return;
  }
  if (_hp->UseHP()) {
    StartNextLevel();
    return;
  }
  std::weak_ptr<bool> alive = _alive;
  // With no life to spend, the lives screen gets the start as a callback; the panel may be gone by
  // the time it is called.
  _hp->ShowUILevelFromNextLevel([this, alive] {
    if (!alive.expired()) StartNextLevel();
  });
}

void UI_WidgetResult::StartNextLevel() {
  if (_starting) return;
  // Set before the signal goes out, so a call arriving during the start is turned away.
  _starting = true;
  auto keep = shared_from_this();  // the owner disposes the panel from inside this call
  if (_reports) _reports->T08();
  if (_signalBus) {
    GameStartSignal start;
    // Without player data the signal carries kCurrentLevel in place of a level number.
    start.Level = _globalData ? _globalData->CurrentLevel() : GameStartSignal::kCurrentLevel;
    start.Type = GameType::Common;
    start.Force = false;
    _signalBus->Fire(start);
  }
  if (_uiWidgetPanelTop) _uiWidgetPanelTop->SetTouch(true);
  if (_uiGame) _uiGame->HideResultAfter();
}

void UI_WidgetResult::onClickClose() {
  if (_uiWidgetPanelTop) _uiWidgetPanelTop->SetTouch(true);
  SetVisible(false);
  // The close signal may make the owner release this panel, and _bottom is still read after it;
  // the local reference keeps the object alive until the method returns.
  auto keep = shared_from_this();
  if (_signalBus) {
    _signalBus->Fire(UISignal("Game", EState::EClose));
    _signalBus->Fire(UISignal("Main", EState::EShow));
  }
  if (_bottom) _bottom->HideBottom(true);
}

void UI_WidgetResult::ShowDaily() {
  SetVisible(true);
  auto* daily = m_WidgetReseultDaily;
  if (!daily) {
    engine::LogWarning("no daily form: the calendar opens at once", kUser);
    // The close still has to happen without a form, or the player would stay on the finished
    // level.
    DailyClose();
    return;
  }
  // The form goes to the UI root, where it stays on screen once the level has closed.
  if (!_dailyForm && daily->Parent()) {
    engine::GRoot& root = engine::Gui().Root();
    // The corner is converted to root coordinates while the form still has its old parent, so it
    // does not jump when moved.
    const engine::Vec2 at = root.GlobalToLocal(daily->LocalToGlobal({0, 0}));
    // Taken before RemoveChild, because the parent may hold the last other reference.
    _dailyForm = daily->shared_from_this();
    daily->Parent()->RemoveChild(daily);
    root.AddChild(_dailyForm);
    daily->SetXY(at);
    daily->SetSortingOrder(UIController::ORDER_DailyResultItem);
  }
  auto* calendar = _container ? _container->TryResolve<DailyDataController>() : nullptr;
  DailyInfo info = calendar ? calendar->GetTodayDailyInfo() : DailyInfo{};
  if (_dailyItem) {
    _dailyItem->SetTitle(std::to_string(info.DayNo));
    if (auto* c = _dailyItem->GetController("CState")) c->SetSelectedIndex(info.DailyStatus == 1 ? 1 : 0);
    if (_container) _dailyItem->Inject(*_container);
    _dailyItem->Show(true);
  }
  for (engine::GTextField* t : {daily->m_TxtM_Tip, daily->m_TxtM_TipShadow})
    if (t) {
      t->SetVar("value", std::to_string(info.DayNo))->FlushVars();
      // The tips wait at zero scale until the LabTipShow hook pops them; without the effect they
      // are set to full size below.
      t->SetScale(0, 0);
    }
  std::weak_ptr<bool> alive = _alive;
  engine::Transition* eff = _dailyItem ? _dailyItem->GetTransition("EffResultShowSuc") : nullptr;
  auto done = [this, alive, calendar] {
    if (alive.expired()) return;
    // The daily data is refreshed before DailyClose opens the calendar, so the calendar can show
    // the day just finished.
    if (calendar) calendar->RefreshDailyInfo();
    DailyClose();
    if (_uiWidgetPanelTop) _uiWidgetPanelTop->SetTouch(true);
  };
  if (eff) {
    eff->SetHook("LabTipShow", [daily] {
      for (engine::GTextField* t : {daily->m_TxtM_Tip, daily->m_TxtM_TipShadow})
        if (t) t->TweenScale({1, 1}, 0.4f)->SetEase(engine::Ease::OutBack);
    });
    auto star = _goWrapperDailyStar.Component<EffBtnStar>();
    eff->SetHook("LabPartical", [star] {
      if (EffBtnStar* s = star.Get()) s->PlayStar();
    });
    eff->Play(done);
  } else {
    for (engine::GTextField* t : {daily->m_TxtM_Tip, daily->m_TxtM_TipShadow})
      if (t) t->SetScale(1, 1);
    done();
  }
}

// Fades the level out and opens the calendar beneath it before the level closes. The calendar must
// exist by the time FlyDailyStar looks it up, which is why its show signal is fired ahead of the
// close.
void UI_WidgetResult::DailyClose() {
  engine::GObject* screen = _uiGame ? _uiGame->ResultOwnerView() : nullptr;
  if (m_WidgetReseultDaily && m_WidgetReseultDaily->m_GroupTip) m_WidgetReseultDaily->m_GroupTip->TweenFade(0, 0.3f);
  TweenFade(0, 0.3f);
  if (_signalBus) {
    UIPanelSwitchWindowSignal sw(true);
    sw.IsImmediately = true;
    _signalBus->Fire(sw);
    _signalBus->Fire(UISignal("Daily", EState::EShow, std::make_shared<DailyData>(true)));
  }
  // Copies for the callback below: closing the level can dispose this panel, so close must not
  // read its members.
  engine::SignalBus* bus = _signalBus;
  engine::Container* container = _container;
  std::shared_ptr<engine::GObject> form = _dailyForm;
  _dailyForm.reset();  // from here on the star's flight owns the form
  auto close = [bus, container, form] {
    if (bus) bus->Fire(UISignal("Game", EState::EClose));
    if (form) FlyDailyStar(form, container, bus);
  };
  if (screen) screen->TweenFade(0, 0.3f)->SetEase(engine::Ease::Linear)->OnComplete(close);
  else close();
}

namespace {
// The caller's shared pointer keeps the form alive between leaving its parent and being disposed.
void DisposeForm(const std::shared_ptr<engine::GObject>& form) {
  if (form->Parent()) form->Parent()->RemoveChild(form.get());
  form->Dispose();
}
}  // namespace

// The day's star flies from the day cell to the calendar's star slider and bursts there; the
// calendar counts it on UIDailyResultStarFly. Runs after the level screen (and this panel) has
// closed: everything it needs is held by its callbacks.
void UI_WidgetResult::FlyDailyStar(std::shared_ptr<engine::GObject> form, engine::Container* container,
                                   engine::SignalBus* bus) {
  auto* calendar = dynamic_cast<engine::GComponent*>(engine::Gui().Root().GetChild("Daily"));
  auto* daily = dynamic_cast<PkgGame::UI_WidgetResultDaily*>(form.get());
  UI_CommonDailyItem* cell = daily ? daily->m_ItemDaily : nullptr;
  auto* content = calendar ? calendar->GetChild<engine::GComponent>("Content") : nullptr;
  auto* slider = content ? content->GetChild<engine::GComponent>("Slider") : nullptr;
  engine::GObject* title = slider ? slider->GetChild("Title") : nullptr;
  // Without a calendar the form is dropped quietly; with one that lacks a needed part a warning is
  // logged as well. Either way the form is disposed, since nobody else will do it.
  if (!calendar || !cell || !cell->m_WidgetStarMove || !title) {
    if (calendar) engine::LogWarning("the calendar or the day cell lacks a part of the star's way: no star flies", kUser);
    DisposeForm(form);
    return;
  }
  PkgCommon::UI_DaliyItemStar* star = cell->m_WidgetStarMove;
  // The star moves in the cell's coordinates, so the target is converted to them. For a title 40
  // high the point is (0, -20) in the title's own space, half its height above its corner.
  const engine::Vec2 target = cell->GlobalToLocal(title->LocalToGlobal({0, -title->Height() * 0.5f}));
  // Weak, because the player may leave the calendar while the star is flying or bursting.
  std::weak_ptr<engine::GObject> calendarAlive = calendar->weak_from_this();
  auto landed = [form, star, container, bus, calendarAlive] {
    if (form->IsDisposed()) return;
    // Fired at the landing and before the burst is made, so the star is counted even if the burst
    // cannot be loaded.
    if (bus) bus->Fire(UIDailyResultStarFly{});
    if (star->m_ImgStar) star->m_ImgStar->SetVisible(false);
    // Shared by the failed and the finished burst, so the form is disposed and the play button
    // refreshed in each case.
    auto finish = [form, calendarAlive] {
      DisposeForm(form);
      if (auto screen = calendarAlive.lock())
        if (auto* target = dynamic_cast<IDailyStarTarget*>(screen.get())) target->RefreshPlayButton();
    };
    SceneEffectHolder holder;
    if (!holder.Make(container, kDailyStar, star->m_GPStar, kUser)) {
      finish();
      return;
    }
    auto* effect = holder.Get<ABaseParEffect>();
    if (!effect) {
      engine::LogWarning(std::string(kDailyStar) + " carries no particle effect: the star ends at once", kUser);
      finish();
      return;  // the holder destroys the instance
    }
    holder.Release();  // the burst outlives this step and destroys itself when it ends
    effect->Play([finish](engine::Node& node) {
      // The burst's node goes before the form that holds the star's place on screen.
      node.Destroy();
      finish();
    });
  };
  star->TweenMove(target, 0.5f)->SetEase(engine::Ease::Linear)->OnComplete(landed);
}

void UI_WidgetResult::Dispose() {
  // Signals and the life mark go first, so nothing fired while the sequence and effects are torn
  // down can run the panel's code again.
  _tokens.clear();
  _alive.reset();
  if (_sliders) _sliders->Kill();
  _sliders.reset();
  _goWrapperBtnLevelStar.Dispose();
  _goWrapperDailyStar.Dispose();
  if (_dailyForm) DisposeForm(_dailyForm);  // closed before the daily close: the form goes too
  _dailyForm.reset();
  PkgGame::UI_WidgetResult::Dispose();
}

}  // namespace tessary
