// The in-level screen's level end (the result and its hand-over of the word list), the pop
// gift and cash button, and its timed routines.
#include <cmath>

#include "board/background_controller.h"
#include "board/camera_controller.h"
#include "board/stage_controller.h"
#include "framework/fgui_pos_util.h"
#include "data/global_data_controller.h"
#include "data/signals.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "engine/gui/controller.h"
#include "engine/gui/groot.h"
#include "engine/gui/gtext_field.h"
#include "engine/gui/gtween.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/transition.h"
#include "engine/gui/ui_package.h"
#include "screens/game/ui_game.h"
#include "ui/PkgGame/UI_BtnPaypal.h"
#include "ui/PkgGame/UI_WidgetPopGift.h"
#include "ui/fgui_ex.h"
#include "ui/ingame/ingame_ports.h"
#include "ui/ingame/ui_widget_custom_txt.h"
#include "ui/ingame/ui_widget_world_ver_list.h"
#include "ui/widget_panel_top.h"

namespace tessary {

namespace {
constexpr const char* kUser = "UIGame";
// Pages of m_CState. CheckShowFlyGift lets a gift fly only on page 1, which it tests by number.
constexpr int kShowingName = 0, kResult = 2;
}  // namespace

// [SECTION] result

engine::Transition* UIGame::ResultListTransition() const {
  auto* list = WordList();
  if (!list) return nullptr;
  // Each of these three modes has its own move in the list. Other modes, Daily among them, get
  // null, which ResultTransition takes as a move that is already over.
  if (_eGameMode == GameType::Common) return list->GetTransition("EffMove");
  if (_eGameMode == GameType::Photo) return list->GetTransition("EffPictureMove");
  if (_eGameMode == GameType::Clues) return list->GetTransition("EffCludes");
  return nullptr;
}

bool UIGame::RevertPlaying() const {
  // Both directions use the same transition, so this is true during the forward move as well.
  engine::Transition* t = ResultListTransition();
  return t && t->Playing();
}

void UIGame::ResultTransition(bool reverse, std::function<void()> done) {
  engine::Transition* t = ResultListTransition();
  if (!t) {
    // Here done runs before the call returns, so a caller must have its state ready before it
    // calls.
    if (done) done();
    return;
  }
  // A transition stopped or replaced before its end never calls back: the completion runs
  // then too, so a stored word-list show is never lost.
  auto once = std::make_shared<std::function<void()>>(std::move(done));
  // The function is moved out and its slot emptied before it runs. A second call, whether from the
  // transition or from the check at the end, then finds nothing to do.
  auto run = [once] {
    if (!*once) return;
    auto f = std::move(*once);
    *once = nullptr;
    f();
  };
  if (t->Playing()) t->Stop(true, false);
  auto* list = WordList();
  // Read after the stop and before Play, so it is the place this move starts from.
  if (!reverse && list) _listDesignXY = list->XY();
  if (reverse) {
    // Coordinates the transition leaves open are taken where the list stands, so the way
    // back ends on the place the list had before it moved.
    engine::Vec2 back = _listDesignXY;
    *once = [list, back, f = std::move(*once)] {
      if (list) list->SetXY(back);
      if (f) f();
    };
    t->PlayReverse(run);
  } else {
    t->Play(run);
  }
  // Covers a transition that didn't start or was over at once. If its callback has already run,
  // the slot is empty and this does nothing.
  if (!t->Playing()) run();
}

// The result group stands on the board's bottom bar: its foot 23 above the bar's anchor.
void UIGame::PlaceGroupResult() {
  if (!m_GroupResult) return;
  auto* bottom = _container ? _container->TryResolve<BackgroundController>() : nullptr;
  auto* cameras = _container ? _container->TryResolve<CameraController>() : nullptr;
  if (!bottom || !cameras || !cameras->GameCamera()) {
    engine::Log("no board scene: the result group keeps its designed place", kUser);
    return;
  }
  const engine::Vec3 anchor = FGUIPosUtil::WorldToFGUIPos(bottom->GetUICustomTextWorldPos(), *cameras->GameCamera());
  // With the anchor at y 1800 and a group 300 high, y becomes 1800 - 300 + 23 = 1523 and the
  // group's foot stands at 1823.
  m_GroupResult->SetY(anchor.y - m_GroupResult->Height() + 23);
}

void UIGame::ShowResult() {
  PlaceGroupResult();
  _praiseTimer.Stop();
  engine::Gui().PlaySound("Assets/AssetBundle/Audio/game_suc_yanhua.ogg", 1.0f);
  PlayResultEffects();
  if (m_CState) m_CState->SetSelectedIndex(kResult);
  StartResultText();
  // No gift may start or go on flying over the result, so the pending check, the trail and the
  // gift itself all go here.
  _popGiftCheck.Stop();
  PlayFeatherTrail(false);
  if (m_WidgetPopGift) m_WidgetPopGift->SetVisible(false);
  // The transition can end after the screen has gone; enter then returns without touching it.
  std::weak_ptr<bool> alive = _alive;
  auto enter = [this, alive] {
    if (!alive.expired()) EnterResult();
  };
  if (_eGameMode == GameType::Common || _eGameMode == GameType::Photo || _eGameMode == GameType::Clues) {
    // Set before the transition starts, because enter can run inside ResultTransition when the
    // list has no transition to play.
    _isNeedRevert = true;
    ResultTransition(false, enter);
  } else if (_eGameMode == GameType::Daily) {
    _isNeedRevert = false;
    enter();
  }
}

void UIGame::EnterResult() {
  // The panel is made once for each level end. A further call while it stands skips this block and
  // only shows it again.
  if (!_widgetResult) {
    auto made = std::dynamic_pointer_cast<UI_WidgetResult>(engine::UIPackage::CreateObject("PkgGame", "WidgetResult"));
    if (!made) {
      engine::LogWarning("PkgGame/WidgetResult is not made as the result panel: no result shows", kUser);
      return;
    }
    _widgetResult = made;
    // Injected before OnCreate, so the panel has its services when it sets itself up.
    if (_container) _container->Inject(*_widgetResult);
    _widgetResult->OnCreate(this, _eGameMode);
    FGUIEX::AddChild_ShowDynamicCreateWin(this, _widgetResult, true);
  }
  // The shared pointer keeps the list alive between RemoveChild and AddChild, when no parent holds
  // it. Without a content widget the list stays where it is.
  if (auto list = WordList() ? std::static_pointer_cast<engine::GObject>(WordList()->shared_from_this()) : nullptr) {
    if (_widgetResult->m_WidgetContent) {
      if (list->Parent()) list->Parent()->RemoveChild(list.get());
      _widgetResult->m_WidgetContent->AddChild(list);
    }
  }
  _widgetResult->SetVisible(true);
  // Comes last, so the panel starts its show with the list already hung in it.
  _widgetResult->OnShow();
}

void UIGame::HideResultAfter() {
  if (auto* l = WordList()) {
    // Holds the list alive while it changes parents. Alpha 0 then hides it on its way back, and
    // the end of the reverse transition sets 1 again.
    auto list = l->shared_from_this();
    l->SetAlpha(0);
    if (l->Parent()) l->Parent()->RemoveChild(l);
    AddChild(list);
    // One below the level title's order, so the title is drawn over the list: with the title at 5
    // the list gets 4.
    if (m_TxtM_Level) l->SetSortingOrder(m_TxtM_Level->SortingOrder() - 1);
  }
  if (m_CState) m_CState->SetSelectedIndex(kShowingName);
  if (_eGameMode != GameType::Daily) {
    std::weak_ptr<bool> alive = _alive;
    ResultTransition(true, [this, alive] {
      if (alive.expired()) return;
      // Moved out and cleared before it runs, so the completion may store a new one without its
      // being wiped afterwards. _isNeedRevert is lowered first too, so the completion meets a
      // screen that has finished its way back.
      auto complete = std::move(_resultTweenComplete);
      _resultTweenComplete = nullptr;
      _isNeedRevert = false;
      if (complete) complete();
      // Shown only after the completion, so what the completion does to the list happens while it
      // is still hidden.
      if (auto* l = WordList()) l->SetAlpha(1);
    });
  }
  _tipHasProg = 0;
  StopFireworks();
  if (auto* txt = dynamic_cast<UI_WidgetCustomTxt*>(m_WidgetCustom_Txt)) txt->ResetTween();
  _resultTextTimer.Stop();
  ExitResultTween();
  if (_widgetResult) {
    // Moved to a local first: Result() is null from here on, and the panel stays alive until its
    // Dispose has returned. The word list was taken out above, so it isn't disposed of with the
    // panel.
    auto panel = std::move(_widgetResult);
    if (panel->Parent()) panel->Parent()->RemoveChild(panel.get());
    panel->Dispose();
  }
}

// [SECTION] pop gift and cash button

void UIGame::CheckShowFlyGift() {
  _popGiftDelay = engine::GlobalRandom().Range(5, 10);
  std::weak_ptr<bool> alive = _alive;
  // A tick that returns false ends the check until CheckShowFlyGift is called again, while true
  // keeps it going. With a delay of 7 and no ad ready, it asks again 7 seconds later.
  _popGiftCheck.Start(static_cast<float>(_popGiftDelay), {}, [this, alive] {
    if (alive.expired()) return false;
    if (!_inAds || !_inAds->IsCanShowPopGift() || !m_CState || m_CState->SelectedIndex() != 1) return false;
    if (!_inAds->IsRewardADReady()) return true;  // wait the same delay again
    if (_globalData) _globalData->UpdatePopGiftTime();
    ShowFlyPopGift();
    return false;
  });
}

void UIGame::ShowFlyPopGift() {
  bool showPP = _cash && _cash->HasQo() && engine::GlobalRandom().Range(0, 100) < 50;
  ShowRandomGift(showPP);
}

void UIGame::ShowRandomGift(bool showPP) {
  if (!_inAds) return;
  // A reference, so the kind and amount chosen below are written into the port's own record. For
  // pp the amount is left as it was.
  CloudData& data = _inAds->PopGiftData();
  // Without global data, or while FirstAirDrop is false, the gift is pp whatever showPP says.
  // ClickPopGift calls SetFirstAirDrop.
  if (!(_globalData && _globalData->FirstAirDrop()) || showPP) {
    data.current = "pp";
  } else {
    static const char* kKinds[] = {"coinsReward", "shuffle", "get_start", "lightning"};
    int i = engine::GlobalRandom().Range(0, 4);
    data.current = kKinds[i];
    // Index 0 is coinsReward and gives 50; each of the other three kinds gives 1.
    data.amount = i == 0 ? 50 : 1;
  }
  ShowPopGift(data);
}

void UIGame::ShowPopGift(const CloudData& popData) {
  auto* gift = m_WidgetPopGift;
  if (!gift) {
    engine::LogWarning("no pop gift in the screen: the gift is skipped", kUser);
    return;
  }
  if (gift->m_CFlyIcon) gift->m_CFlyIcon->SetSelectedIndex(0);
  // The page numbers don't follow the order of kKinds with pp in front: pp is page 4. A kind
  // missing from this table leaves the icon on its former page.
  static const std::pair<const char*, int> kPages[] = {{"pp", 4}, {"coinsReward", 0}, {"shuffle", 1}, {"get_start", 2}, {"lightning", 3}};
  for (auto [kind, page] : kPages)
    if (popData.current == kind && gift->m_CAdIcon) gift->m_CAdIcon->SetSelectedIndex(page);
  // The click comes later, when the record behind popData may hold another gift, so the handler
  // keeps its own copy.
  CloudData copy = popData;
  FGUIEX::OnClickSet(gift, [this, copy] { ClickPopGift(copy); }, true);
  PopGiftTweener(gift);
}

void UIGame::PopGiftTweener(engine::GObject* gift) {
  PlayFeatherTrail(true);
  // The old tween moves the same widget; left running, it would fight the new one over the
  // position. False stops it where it is, without a jump to its end.
  if (_popGiftTween) _popGiftTween->Kill(false);
  engine::GRoot& root = engine::Gui().Root();
  float m = root.Height() * 0.5f;
  gift->SetX(-gift->Width());
  gift->SetY(m - 100);
  gift->SetVisible(true);
  float k = root.Width() * 0.25f;
  float w = gift->Width();
  // The tween belongs to the gift: it dies with it, so it never outlives the screen.
  _popGiftTween = engine::GTween::To(gift->X(), root.Width(), 4.0f);
  // One crossing takes 4 seconds at even speed. The -1 repeats it without end and true turns the
  // direction each time, so the gift drifts to and fro.
  _popGiftTween->SetEase(engine::Ease::Linear)->SetRepeat(-1, true)->SetTarget(gift)->OnUpdate([gift, m, k, w](engine::GTweener& t) {
    float x = t.Value().x;
    gift->SetX(x);
    // On a root of 1080 by 1920, m is 960 and k is 270, so y stays between 760 and 1160. A full
    // wave would take 2 pi times 270, about 1696 units of x.
    gift->SetY(m + 200 * std::sin((x - w) / k));
  });
}

void UIGame::ClickPopGift(CloudData data) {
  if (_globalData) _globalData->SetFirstAirDrop();
  // A pp gift goes to the cash port with no video; the other kinds are handed to the rewarded
  // video along with their data.
  if (data.current == "pp") {
    if (_cash) _cash->PPAirDrop();
  } else if (_inAds) {
    _inAds->ShowRewardedVideo("game_gift_box", data, true, true);
  }
  PlayFeatherTrail(false);
  if (m_WidgetPopGift) m_WidgetPopGift->SetVisible(false);
}

void UIGame::ShowPaypal() {
  if (!m_BtnPayPal) return;
  // A missing cash port counts as not visible: the button is hidden and its text is left alone.
  bool visible = _cash && _cash->HasQo();
  m_BtnPayPal->SetVisible(visible);
  if (m_BtnPayPal->m_txt_num && _cash) m_BtnPayPal->m_txt_num->SetText(_cash->CashStr(true));
  CheckShowPartical(visible);
}

// [SECTION] timed routines

void UIGame::StartPraise() {
  _praiseTimer.Start(
      1.0f,
      [this] {
        _priseWordTipTimer = 0;
        _priseWordTipIndex = 0;
      },
      [this] {
        // Stops at zero and the timer runs on. From PRISEWORDTIMER, which is 10, ten ticks bring
        // it to 0.
        if (_priseWordTipTimer > 0) --_priseWordTipTimer;
        return true;
      });
}

void UIGame::StartSearchTip() {
  _searchTipTimer.Start(
      1.0f, [this] { _tipHasProg = 0; },
      [this] {
        // A tick at which the stage can't show a tip throws the count away, so the full 31 ticks
        // are needed again afterwards. With no stage the ticks simply count.
        if (_stage && !_stage->CanShowTip()) {
          _tipHasProg = 0;
          return true;
        }
        // Counted before the comparison: the thirtieth tick leaves 30 and does nothing, the
        // thirty-first plays the sound, shakes the button and starts again from 0.
        if (++_tipHasProg >= kSearchTipSeconds) {
          engine::Gui().PlaySound("Assets/AssetBundle/Audio/_search_20sec_tip.ogg", 1.0f);
          ShakeCompent(m_BtnSearch, false, 6, 0.6f);
          _tipHasProg = 0;
        }
        return true;
      });
}

void UIGame::StartResultText() {
  auto* txt = dynamic_cast<UI_WidgetCustomTxt*>(m_WidgetCustom_Txt);
  if (!txt) return;
  // The timer holds a plain pointer to the text widget, so it has to be stopped before the widget
  // goes. HideResultAfter and StopTimers do that.
  _resultTextTimer.Start(
      kResultTextPeriod, [txt] { txt->PlayTween(true, true); },
      [txt] {
        txt->PlayTween(false, false);
        return true;
      });
}

void UIGame::StopTimers() {
  _praiseTimer.Stop();
  _searchTipTimer.Stop();
  _resultTextTimer.Stop();
  _popGiftCheck.Stop();
}

void UIGame::ShakeCompent(engine::GObject* com, bool scaleTween, float amplitu, float duration) {
  if (!com) return;
  if (scaleTween) {
    // With the pivot in the middle the widget grows evenly on all sides and not away from its
    // corner.
    com->SetPivot(0.5f, 0.5f);
    com->TweenScale({1.2f, 1.2f}, duration)->SetEase(engine::Ease::Linear);
  }
  // The resting place, about which the shake moves and to which OnComplete returns the widget
  // exactly. The target ties the tween to the widget that its callbacks write to.
  engine::Vec2 at = com->XY();
  engine::GTween::Shake(at, amplitu, duration)->SetTarget(com)->OnUpdate([com](engine::GTweener& t) {
    com->SetXY(t.Value().AsVec2());
  })->OnComplete([com, at] { com->SetXY(at); });
}

}  // namespace tessary
