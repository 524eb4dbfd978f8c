// The prop bar of the in-level screen: stock, price and shortage per button, the uses the
// board carries out, the rewarded video for one use, the gold tip, the rewarded coin button,
// the tutorial grants and the parrot clue.
#include "board/stage_controller.h"
#include "data/config_controller.h"
#include "data/global_data_controller.h"
#include "data/level_data_controller.h"
#include "data/signals.h"
#include "engine/core/log.h"
#include "engine/gui/controller.h"
#include "engine/gui/gbutton.h"
#include "engine/gui/gimage.h"
#include "engine/gui/gloader.h"
#include "engine/gui/groot.h"
#include "engine/gui/gtext_field.h"
#include "engine/gui/gtween.h"
#include "engine/gui/gui_context.h"
#include "screens/game/game_screen_services.h"
#include "screens/game/ui_game.h"
#include "ui/PkgCommon/UI_BtnADCommon.h"
#include "ui/PkgGame/UI_BtnGold.h"
#include "ui/PkgGame/UI_WidgetGoldTip.h"
#include "ui/fgui_ex.h"
#include "ui/global_ui_controller.h"
#include "ui/ingame/ingame_ports.h"
#include "ui/ingame/ui_widget_get_it.h"
#include "ui/ingame/ui_widget_world_ver_list.h"
#include "ui/widget_panel_top.h"

namespace tessary {

namespace {
// Tag for this file's log line.
constexpr const char* kUser = "UIGame";
// The reason strings accompany a coin change into the profile's TrySubGold or AddGold.
constexpr const char* kShuffleReason = "\xE9\x81\x93\xE5\x85\xB7\xE9\x87\x8D\xE6\x96\xB0\xE5\xB8\x83\xE5\xB1\x80";
constexpr const char* kHintReason = "\xE9\x81\x93\xE5\x85\xB7\xE6\x8F\x90\xE7\xA4\xBA";
// Used for both the spyglass and the parrot button, whose spends differ in amount, 100 against 25.
constexpr const char* kFirstLetterReason =
    "\xE9\x81\x93\xE5\x85\xB7\xE9\xA6\x96\xE5\xAD\x97\xE6\xAF\x8D\xE6\x8F\x90\xE7\xA4\xBA";
constexpr const char* kAdReason = "\xE6\xB8\xB8\xE6\x88\x8F\xE4\xB8\xAD\xE5\xB9\xBF\xE5\x91\x8A";
// Played for the shuffle and the parrot; kSearch is played for the hint and the spyglass.
constexpr const char* kReorder = "Assets/AssetBundle/Audio/prop_reorder.ogg";
constexpr const char* kSearch = "Assets/AssetBundle/Audio/prop_search.ogg";

void Sound(const char* path) { engine::Gui().PlaySound(path, 1.0f); }

// Stock wins over coins: with stock the button turns to page 1 and shows the count. Without it the
// price decides: at a price of 50, 50 coins give page 0 and 49 give page 2.
void ShowStock(PkgGame::UI_BtnGold* btn, int32_t stock, int64_t coins, int64_t price) {
  if (!btn || !btn->m_Prop) return;
  if (stock > 0) {
    btn->m_Prop->SetSelectedIndex(1);
    if (btn->m_Number) btn->m_Number->SetText(std::to_string(stock));
  } else {
    btn->m_Prop->SetSelectedIndex(coins >= price ? 0 : 2);
  }
}

// Works in the coordinates of the object's parent, not of the root; a null object gives the zero
// point.
engine::Vec2 Centre(engine::GObject* o) { return o ? engine::Vec2{o->X() + o->Width() * 0.5f, o->Y() + o->Height() * 0.5f} : engine::Vec2{}; }
}  // namespace

// Has to run after each change of coins or stock made here, since the buttons don't follow the
// profile by themselves. The prices 50, 200 and 100 are repeated in the press handlers and must
// match them, or a button would show a price it doesn't charge.
void UIGame::ShowProps() {
  int64_t coins = _globalData ? _globalData->Coin() : 0;
  if (_globalData) {
    ShowStock(m_BtnReset, _globalData->Prop1(), coins, 50);
    ShowStock(m_BtnTip, _globalData->Prop2(), coins, 200);
    ShowStock(m_BtnSearch, _globalData->Prop3(), coins, 100);
  }
  // Runs on every refresh, so a parrot button made visible by CheckBottomBtnShow is hidden again
  // by the next ShowProps.
  if (m_BtnParrot) m_BtnParrot->SetVisible(false);
}

// Sets visibility from the unlock flags alone; levels and tutorials are left to CheckPropBtnShow.
// Without profile data the four buttons are hidden.
void UIGame::CheckBottomBtnShow() {
  if (auto* tip = dynamic_cast<UI_WidgetGetIt*>(m_WidgetNewProp)) tip->Hide();
  auto unlocked = [this](int32_t id) { return _globalData && _globalData->GetPropUnlock(id); };
  if (m_BtnReset) m_BtnReset->SetVisible(unlocked(1));
  if (m_BtnTip) m_BtnTip->SetVisible(unlocked(2));
  if (m_BtnSearch) m_BtnSearch->SetVisible(unlocked(3));
  if (m_BtnParrot) m_BtnParrot->SetVisible(unlocked(4));
  // Both backgrounds go off first, so at most one is on afterwards.
  if (m_PropBg3) m_PropBg3->SetVisible(false);
  if (m_PropBg2) m_PropBg2->SetVisible(false);
  auto shown = [](engine::GObject* o) { return o && o->Visible(); };
  // The wide background needs the three buttons, the narrow one shuffle and spyglass without the
  // hint; other combinations get none.
  if (shown(m_BtnReset) && shown(m_BtnTip) && shown(m_BtnSearch)) {
    if (m_PropBg3) m_PropBg3->SetVisible(true);
  } else if (shown(m_BtnReset) && shown(m_BtnSearch)) {
    if (m_PropBg2) m_PropBg2->SetVisible(true);
  }
}

// A prop's button appears if it is unlocked or the current level is past its unlock level.
// Otherwise, when the player is on the newest level and that is exactly the unlock level, its
// tutorial starts. A replayed older level therefore starts no tutorial.
void UIGame::CheckPropBtnShow() {
  if (!_globalData) return;
  int32_t u = _globalData->UnlockMaxLevel(), c = _globalData->CurrentLevel();
  bool r = _globalData->RunningMaxLevel();
  // The top right corner of the parrot button serves as the anchor for the tutorial tip; the
  // position is valid even while that button is hidden.
  engine::Vec2 tipPos = m_BtnParrot ? engine::Vec2{m_BtnParrot->X() + m_BtnParrot->Width(), m_BtnParrot->Y()} : engine::Vec2{};
  auto tutorial = [&](int32_t prop, engine::GObject* btn, bool lock) {
    _tutorialPropButton = btn;
    // The button is shown before the tutorial gets its centre to point at.
    if (btn) btn->SetVisible(true);
    // False is the not-touchable state, as in ADTipDismiss, which passes its touchable flag into
    // the same signal.
    if (lock && _signalBus) _signalBus->Fire(GameLockSignal(false));
    if (_tutorial) _tutorial->PropTutorialStep1(prop, tipPos, Centre(btn));
  };
  if (_globalData->GetPropUnlock(1) || c > unlockProp1Level) {
    if (m_BtnReset) m_BtnReset->SetVisible(true);
  } else if (r && u == unlockProp1Level) {
    tutorial(1, m_BtnReset, true);
  }
  if (_globalData->GetPropUnlock(3) || c > unlockProp3Level) {
    if (m_BtnSearch) m_BtnSearch->SetVisible(true);
  } else if (r && u == unlockProp3Level) {
    // Turned on here because the unlock flag isn't set yet, so CheckBottomBtnShow would not have
    // counted the spyglass.
    if (m_PropBg2 && !m_PropBg2->Visible()) m_PropBg2->SetVisible(true);
    tutorial(3, m_BtnSearch, true);
  }
  if (_globalData->GetPropUnlock(2) || c > unlockProp2Level) {
    if (m_BtnTip) m_BtnTip->SetVisible(true);
  } else if (r && u == unlockProp2Level) {
    // The hint is the third button, so the narrow background gives way to the wide one unless that
    // is already up.
    if (!(m_PropBg3 && m_PropBg3->Visible())) {
      if (m_PropBg2) m_PropBg2->SetVisible(false);
      if (m_PropBg3) m_PropBg3->SetVisible(true);
    }
    tutorial(2, m_BtnTip, true);
  }
  ShowProps();
  // Comes last, when the visibility of the spyglass is settled; a hidden button gets no idle
  // shake.
  if (m_BtnSearch && m_BtnSearch->Visible()) StartSearchTip();
}

// Stock is tried first, and the short-circuit keeps TrySubGold from running when it succeeds, so a
// use costs either one item or 50 coins. Failing both, the rewarded video is offered.
void UIGame::onBtnReset() {
  bool stock = _globalData && _globalData->TryUseProp1();
  if (stock || (_globalData && _globalData->TrySubGold(50, kShuffleReason, true))) {
    // Carries the coins really paid: 0 for a use from stock.
    UseProp1(stock ? 0 : 50);
    ShowProps();
    // The board has had the shuffle signal by now; its found words are refreshed before the list
    // redraws their circles.
    if (_stage) _stage->RefreshCorrectWords();
    if (auto* list = WordList()) list->ShowCorrectPointCircle();
    return;
  }
  // Played on this path alone, because a successful use has its own sound.
  FGUIEX::PlayBtnClickAudio();
  ShowPropAD(1);
}

void UIGame::onBtnTip() {
  // Tested before anything is spent, so a press with no letter left to hint costs nothing.
  if (_stage && !_stage->HasTipChar()) {
    if (_globalUi) _globalUi->AddTip("All the words have been prompted");
    return;
  }
  bool stock = _globalData && _globalData->TryUseProp2();
  if (!stock) {
    // Being short of coins leads to the video. If the spend below is refused even though the
    // balance sufficed, the press simply ends without an offer.
    if (!_globalData || !_globalData->IsEnoughGold(200)) {
      ShowPropAD(2);
      FGUIEX::PlayBtnClickAudio();
      return;
    }
    if (!_globalData->TrySubGold(200, kHintReason, true)) return;
  }
  UseProp2(stock ? 0 : 200);
  ShowProps();
}

void UIGame::onBtnSearch() {
  // Also tested before the spend: the player is sent back to the letter already shown and pays
  // nothing.
  if (_stage && !_stage->CanShowTip()) {
    if (_signalBus) _signalBus->Fire(GameLockSignal(false));
    if (auto* tip = dynamic_cast<UI_WidgetGetIt*>(m_WidgetNewProp))
      tip->Show(m_BtnSearch, "Please follow the first letter to find the answer.", {});
    return;
  }
  bool stock = _globalData && _globalData->TryUseProp3();
  if (stock || (_globalData && _globalData->TrySubGold(100, kFirstLetterReason, true))) {
    UseProp3(stock ? 0 : 100);
    ShowProps();
    return;
  }
  FGUIEX::PlayBtnClickAudio();
  ShowPropAD(3);
}

void UIGame::onBtnParrot() {
  // A parrot word is already out, so the press switches the list's display instead of buying
  // another.
  if (_stage && !_stage->HasNoParrotWord()) {
    if (auto* list = WordList()) list->SwitchParrot();
    return;
  }
  bool stock = _globalData && _globalData->TryUseProp4();
  if (stock || (_globalData && _globalData->TrySubGold(25, kFirstLetterReason, true))) {
    UseProp4(stock ? 0 : 25);
    ShowProps();
    return;
  }
  FGUIEX::PlayBtnClickAudio();
  ShowPropAD(4);
}

namespace {
// Announces a use that has already been paid for. UseCoin is the price in coins, 0 for stock and
// for a video's free use; without a bus nothing is sent.
void FireProp(engine::SignalBus* bus, int32_t type, int32_t coin) {
  if (!bus) return;
  GamePropSignal used(type);
  used.UseCoin = coin;
  bus->Fire(used);
}
}  // namespace

void UIGame::UseProp1(int32_t coin) {
  Sound(kReorder);
  FireProp(_signalBus, GamePropSignal::kShuffle, coin);
}

void UIGame::UseProp2(int32_t coin) {
  // Without a board the letters are skipped, but the sound and the signal still follow.
  if (!_stage) {
    engine::Log("no board: no hint letters", kUser);
  } else if (_stage->HasTipChar()) {
    std::vector<int32_t> chars = _stage->GetTipChars();
    engine::Vec2 start;
    // The letters start from the middle of the button, converted to root coordinates because the
    // list lies elsewhere in the tree.
    if (m_BtnTip) start = m_BtnTip->LocalToRoot({m_BtnTip->Width() * 0.5f, m_BtnTip->Height() * 0.5f});
    if (auto* list = WordList()) list->ShowRandomTip(chars, start);
  }
  Sound(kSearch);
  FireProp(_signalBus, GamePropSignal::kHint, coin);
}

void UIGame::UseProp3(int32_t coin) {
  Sound(kSearch);
  FireProp(_signalBus, GamePropSignal::kSpyglass, coin);
}

void UIGame::UseProp4(int32_t coin) {
  Sound(kReorder);
  // Goes out before the word is asked for, so the board's handling of the signal comes first.
  FireProp(_signalBus, GamePropSignal::kParrot, coin);
  std::optional<std::string> word = _stage ? _stage->GetParrotWord() : std::nullopt;
  // With no word there is no clue to show, and the button keeps its unselected look.
  if (!word || word->empty()) return;
  if (_config)
    if (auto* list = WordList()) list->ShowWidgetParrot(_config->GetWordDesc(*word, true), false);
  ChangeBtnParrotBg(true);
}

void UIGame::ShowPropAD(int32_t propType) {
  if (_signalBus) _signalBus->Fire(GameLockSignal(false));
  // The reward signal names only the placement "PROP_AD", so the prop has to be remembered here
  // until OnRewardADHandler reads it. A later request overwrites it.
  _adPropType = propType;
  OnPropTipADClick();
}

void UIGame::OnPropTipADClick() {
  if (_signalBus) _signalBus->Fire(GameLockSignal(true));
  // Besides hiding the tip, this sends the touchable signal once more when the shrinking ends.
  ADTipDismiss(true);
  if (!_inAds) return;
  if (_inAds->IsRewardADReady()) PlayBtnADAnim(false);
  // The coin placement's settings are passed along, but its amount isn't paid for "PROP_AD": the
  // reward is one use of the remembered prop.
  _inAds->ShowRewardedVideo("PROP_AD", _inAds->GameCoin(), true, false);
}

void UIGame::OnGoldTipStoreClick() {
  // While the level has a tutorial the shop stays closed, and the tip stays up.
  if (_tutorial && _tutorial->HasTutorial(Level(), _eGameMode)) return;
  if (_reports) _reports->OpenShopEventLog();
  if (_signalBus) _signalBus->Fire(UISignal("Shop", EState::EShow));
  // False keeps the board from taking input after the tip has gone, as the shop has just been
  // opened.
  ADTipDismiss(false);
}

void UIGame::ADTipDismiss(bool touchable) {
  if (!m_WidgetGoldTip) return;
  // The tween may end after the screen has. The callback therefore captures the bus and the tip
  // rather than the screen, and checks this token before touching either.
  std::weak_ptr<bool> alive = _alive;
  engine::SignalBus* bus = _signalBus;
  engine::GObject* tip = m_WidgetGoldTip;
  tip->TweenScale({0, 0}, 0.15f)->SetEase(engine::Ease::Linear)->OnComplete([alive, bus, tip, touchable] {
    if (alive.expired()) return;
    if (bus) bus->Fire(GameLockSignal(touchable));
    tip->SetVisible(false);
  });
}

void UIGame::CheckBtnADPlay() {
  if (!m_BtnAD) return;
  // The level gate applies to the common type; in the others only the readiness of a video counts.
  if (_eGameMode == GameType::Common && Level() <= BTNAD_UNLOCK_LEVEL) {
    m_BtnAD->SetVisible(false);
    return;
  }
  bool ready = _inAds && _inAds->IsRewardADReady();
  m_BtnAD->SetVisible(ready);
  m_BtnAD->SetTouchable(ready);
  int32_t amount = _inAds ? _inAds->GameCoin().amount : 0;
  // SetVar fills the placeholder in the text and FlushVars makes the result visible.
  if (m_BtnAD->m_txt_num) m_BtnAD->m_txt_num->SetVar("value", std::to_string(amount))->FlushVars();
  if (ready) PlayBtnADAnim(true);
}

void UIGame::PlayBtnADAnim(bool show) {
  if (!m_BtnAD) return;
  // A fade still running would go on changing the alpha against the new one, so it is ended first.
  engine::GTween::Kill(m_BtnAD);
  m_BtnAD->SetAlpha(show ? 0.0f : 1.0f);
  m_BtnAD->TweenFade(show ? 1.0f : 0.0f, 0.5f);
}

void UIGame::OnGameADClick() {
  if (!m_BtnAD) return;
  // Switched off at once because the fade takes half a second, during which a second press would
  // ask for a second video.
  m_BtnAD->SetTouchable(false);
  PlayBtnADAnim(false);
  if (_inAds) _inAds->ShowRewardedVideo("game_coin", _inAds->GameCoin(), true, false);
}

// Display only: the callers have credited the coins beforehand. Without the global UI there is no
// flight, and a plain balance signal is sent instead.
void UIGame::ShowCoinAnim(int32_t goldNum) {
  engine::GRoot& root = engine::Gui().Root();
  engine::Vec3 centre{root.Width() * 0.5f, root.Height() * 0.5f, 0};
  if (_globalUi) _globalUi->ShowRewardCoinAnim(goldNum, centre);
  else if (_signalBus) _signalBus->Fire(UICoinSignal());
}

void UIGame::OnRewardADHandler(const RewardADSignal& obj) {
  if (obj.PlaceID == "game_coin" && obj.ADStatus == ADStatus::CLOSE) {
    CheckBtnADPlay();  // a failed or cancelled video leaves the button faded out otherwise
    return;
  }
  if (obj.ADStatus != ADStatus::REWARD) return;
  if (obj.PlaceID == "PROP_AD") {
    // Free uses: passing 0 and skipping the TryUse calls leaves coins and stock alone, so no
    // refresh of the buttons is needed.
    switch (_adPropType) {
      case 1: UseProp1(0); break;
      case 2: UseProp2(0); break;
      case 3: UseProp3(0); break;
      case 4: UseProp4(0); break;
      default: break;
    }
  } else if (obj.PlaceID == "game_coin") {
    int32_t amount = _inAds ? _inAds->GameCoin().amount : 0;
    if (_globalData) _globalData->AddGold(amount, kAdReason, false);
    if (_reports) _reports->GameCoinEventLog(amount, "ad");
    ShowCoinAnim(amount);
  } else if (obj.PlaceID == "game_gift_box") {
    // Works on a copy, so the gift stays the same through the steps below even if the port's data
    // changes.
    CloudData gift = _inAds ? _inAds->PopGiftData() : CloudData{};
    // An amount of zero or less falls back to 25 coins, or to one item for a prop; an amount of 40
    // is taken as it is.
    int32_t n = gift.amount > 0 ? gift.amount : (gift.current == "coinsReward" ? 25 : 1);
    auto induce = [this, &gift] {
      if (!_signalBus) return;
      // The signal gets its own shared copy, because gift is a local and is gone when this handler
      // returns.
      UIInduceAdPanelSignal box(std::make_shared<CloudData>(gift), "game_gift_box");
      box.IsShowBox = true;
      _signalBus->Fire(box);
    };
    if (!_globalData) return;
    if (gift.current == "coinsReward") {
      _globalData->AddGold(n, "\xE6\xB8\xB8\xE6\x88\x8F\xE4\xB8\xAD\xE5\xBC\xB9\xE5\x87\xBA\xE7\x9A\x84\xE9\x87\x91\xE5\xB8\x81\xE7\xA4\xBC\xE5\x8C\x85", false);
      if (_reports) _reports->GameCoinEventLog(n, "game_gift");
      ShowCoinAnim(n);
    } else if (gift.current == "shuffle") {
      _globalData->AddProp1(n);
      if (_reports) _reports->GamePropEventLog("got_shuffle", "game_gift", n);
      ShowGainEff(1);
      ShowProps();
      induce();
    } else if (gift.current == "get_start") {
      // The gift names differ from the buttons: "get_start" stocks the spyglass, prop 3, and
      // "lightning" the hint, prop 2. A name outside the four handled here grants nothing.
      _globalData->AddProp3(n);
      if (_reports) _reports->GamePropEventLog("got_get_start", "game_gift", n);
      induce();
      ShowGainEff(3);
      ShowProps();
    } else if (gift.current == "lightning") {
      _globalData->AddProp2(n);
      if (_reports) _reports->GamePropEventLog("got_lightning", "game_gift", n);
      induce();
      ShowGainEff(2);
      ShowProps();
    }
  }
}

void UIGame::OnTutorialHandler(const TutorialSignal& obj) {
  if (obj.TutorialType == TutorialType::Game && obj.TutorialNo == 4 && m_BtnWordLib) m_BtnWordLib->SetVisible(true);
  struct Grant {
    int32_t no;
    int32_t prop;
    const char* name;
  };
  // The tutorial number alone selects the grant, and as the three differ, a signal matches one row
  // at most. Number 202, for instance, adds one hint, which then shows as page 1 with its count.
  for (const Grant& g : {Grant{102, 1, "got_shuffle"}, Grant{202, 2, "got_lightning"}, Grant{302, 3, "got_get_start"}}) {
    if (obj.TutorialNo != g.no || !_globalData) continue;
    if (g.prop == 1) _globalData->AddProp1(1);
    if (g.prop == 2) _globalData->AddProp2(1);
    if (g.prop == 3) _globalData->AddProp3(1);
    if (_reports) _reports->GamePropEventLog(g.name, "system", 1);
    if (m_BtnWordLib) m_BtnWordLib->SetVisible(true);
  }
  // After the grants, so that the new item is already counted.
  if (obj.TutorialType == TutorialType::Prop) ShowProps();
}

// The item itself was added by OnTutorialHandler; this plays the gain effect once the player has
// confirmed.
void UIGame::OnPropTutorialGotIt(const TutorialSignal& obj) {
  if (obj.TutorialType != TutorialType::Prop || !obj.IsGotIt) return;
  if (obj.TutorialNo == 102) ShowGainEff(1);
  if (obj.TutorialNo == 202) ShowGainEff(2);
  if (obj.TutorialNo == 302) ShowGainEff(3);
}

// Status 0 fades the parrot label in the common type, 1 shows the clue, 3 takes it away and resets
// the button; other values change nothing.
void UIGame::OnParrotHandler(int32_t status) {
  auto* list = WordList();
  if (status == 0) {
    if (_eGameMode == GameType::Common && list) list->FadeParrotLab(true);
  } else if (status == 1) {
    ShowParrotDesc(true);
  } else if (status == 3) {
    if (list) list->HideWidgetParrot(true);
    ChangeBtnParrotBg(false);
  }
}

void UIGame::ShowParrotDesc(bool first) {
  if (!_levelData || _levelData->ParrotWord().empty() || !_config) return;
  // Takes the word from the level data, where UseProp4 asks the board for it; first is handed on
  // to GetWordDesc to choose the description.
  if (auto* list = WordList()) list->ShowWidgetParrot(_config->GetWordDesc(_levelData->ParrotWord(), first), false);
  ChangeBtnParrotBg(true);
}

void UIGame::ChangeBtnParrotBg(bool isSelected) {
  // Page 1 is the selected look and stays until a status of 3 arrives.
  if (m_BtnParrot && m_BtnParrot->m_Selected) m_BtnParrot->m_Selected->SetSelectedIndex(isSelected ? 1 : 0);
}

}  // namespace tessary
