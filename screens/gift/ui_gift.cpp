/*
 * Runs the gift popup, in which the player picks one of three boxes and takes the reward drawn for
 * it, doubled if a rewarded video is watched. A click on a box draws the reward at once while the
 * box flies to the centre; the end of that flight starts the reveal, and a claim or the video's
 * signal then grants the reward. Three flags keep the order: _giftClicked lets one box be picked,
 * _canCollected lets one grant through, and _hiding lets one close run. Cash skips the claim and
 * closes the popup by itself. Animation callbacks can outlive the popup, so they hold it weakly.
 */
#include "screens/gift/ui_gift.h"

#include "data/global_data_controller.h"
#include "data/time_helper.h"
#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/port.h"
#include "engine/gui/controller.h"
#include "engine/gui/gloader.h"
#include "engine/gui/gtext_field.h"
#include "engine/gui/gtween.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/transition.h"
#include "engine/routine/frame_waits.h"
#include "framework/fgui_pos_util.h"
#include "screens/gift/gift_cash_reward.h"
#include "services/ad_controller.h"
#include "services/gift_controller.h"
#include "services/info_controller.h"
#include "ui/PkgCommon/UI_BtnClaim.h"
#include "ui/PkgGift/UI_BoxContainer.h"
#include "ui/PkgGift/UI_GiftContent.h"
#include "ui/PkgGift/UI_GiftItem.h"
#include "ui/PkgGift/UI_RewardItem.h"
#include "ui/fgui_ex.h"
#include "ui/global_ui_controller.h"
#include "ui/ui_controller.h"
#include "ui/widget_panel_top.h"
#include "ui/widgets/widget_ports.h"

namespace tessary {

namespace {

constexpr const char* kUser = "UIGift";
constexpr const char* kAddGoldAudio = "Assets/AssetBundle/Audio/add_gold.ogg";

// One row per reward the popup can show and grant itself; analytics is the event name for props.
struct RewardKind {
  int32_t type;
  const char* icon;
  const char* name;
  const char* analytics;
};

// Type 5, cash, has no row because DrawGift handles it before any lookup. Coins have an empty
// event name because they are logged through GameCoinEventLog instead.
constexpr RewardKind kKinds[] = {
    {1, "reward_prop_reset", "Shuffle", "got_shuffle"},   {2, "reward_prop_tip", "Hint", "got_lightning"},
    {3, "reward_prop_search", "Spyglass", "got_get_start"}, {4, "reward_prop_parrot", "Parrot", "got_parrot"},
    {100, "reward_coin", "Coins", ""},
};

// Returns a pointer into the static table, or null for an unknown type.
const RewardKind* FindKind(int32_t type) {
  for (const RewardKind& kind : kKinds)
    if (kind.type == type) return &kind;
  return nullptr;
}

}  // namespace

void UIGift::Inject(engine::Container& container) {
  // Any of these may come back null, and each use below tests for that; the texts given to
  // ResolvePort name the fallback that then applies.
  _signalBus = container.TryResolve<engine::SignalBus>();
  _globalUI = container.TryResolve<GlobalUIController>();
  _globalData = container.TryResolve<GlobalDataController>();
  _gift = engine::ResolvePort<GiftController>(container, kUser, "the gift is an empty row that grants nothing");
  _ads = engine::ResolvePort<ADController>(container, kUser, "the video answers \"NO ADS\"");
  _info = container.TryResolve<InfoController>();
  _cash = engine::ResolvePort<IGiftCashReward>(container, kUser, "the cash module is closed");
  _flight = engine::ResolvePort<ICoinFlight>(container, kUser, "the coins land at once");
}

// Wraps a callback for tweens, transitions and coin flights that may finish after the popup is
// gone. It then does nothing, and likewise when the object still exists but has been disposed.
std::function<void()> UIGift::WhileAlive(std::function<void(UIGift&)> f) {
  std::weak_ptr<engine::GObject> weak = weak_from_this();
  return [weak, f = std::move(f)] {
    // This strong reference lasts through the call to f, so the popup is not freed in the middle
    // of f even if f closes it.
    std::shared_ptr<engine::GObject> alive = weak.lock();
    auto* gift = dynamic_cast<UIGift*>(alive.get());
    if (gift && !gift->IsDisposed()) f(*gift);
  };
}

// Boxes are numbered from 1 to 3; any other index, or a missing container, gives null, which
// callers must check.
PkgGift::UI_GiftItem* UIGift::Box(int index) const {
  PkgGift::UI_BoxContainer* boxes = m_Content ? m_Content->m_Container : nullptr;
  if (!boxes) return nullptr;
  switch (index) {
    case 1:
      return boxes->m_Gift1;
    case 2:
      return boxes->m_Gift2;
    case 3:
      return boxes->m_Gift3;
    default:
      return nullptr;
  }
}

// [SECTION] screen operations

void UIGift::OnCreate(const std::shared_ptr<IUIData>&) {
  if (_signalBus)
    _rewardToken = _signalBus->SubscribeScoped<RewardADSignal>([this](RewardADSignal& s) { OnRewardADHandler(s); });
  _giftClicked = false;
  if (!m_Content) {
    engine::LogWarning("Gift has no Content; nothing is bound", kUser);
    return;
  }
  for (int i = 1; i <= 3; ++i) {
    if (PkgGift::UI_GiftItem* box = Box(i)) box->onClick.Add([this, i] { OnGiftClick(i); });
    else engine::LogWarning("Gift has no box " + std::to_string(i), kUser);
  }
  FGUIEX::OnClickSet(m_Content->m_BtnCollectAd, [this] { OnBtnCollection(); }, true);
  // This button and the next both lead to the plain, undoubled claim.
  FGUIEX::OnClickSet(m_Content->m_BtnClaim, [this] { OnClaimClick(); }, true);
  FGUIEX::OnClickSet(m_Content->m_BtnCollect_once, [this] { OnClaimClick(); }, true);
}

void UIGift::OnShow(const std::shared_ptr<IUIData>&) {
  SetSortingOrder(UIController::ORDER_GFIT);
  _canCollected = true;
  if (m_Content && m_Content->m_Show) m_Content->m_Show->Play(WhileAlive([](UIGift& g) { g.OnShowTweenComplete(); }));
  ShowGiftItems();
  // Paired with the UIMainFadeSignal(false) that Hide sends after the close.
  if (_signalBus) _signalBus->Fire(UIMainFadeSignal(true));
}

void UIGift::OnClose(const std::shared_ptr<IUIData>&) {
  // Without the token, a video reward that arrives after closing is no longer handled; stopping
  // the routines also ends a pending WaitForCash.
  _rewardToken.Reset();
  _routines.StopAllRoutines();
}

void UIGift::ShowGiftItems() {
  // Page for boxes 1, 2 and 3 in turn, so box 1 shows page 1, box 2 page 0 and box 3 page 2.
  const int pages[3] = {1, 0, 2};
  for (int i = 1; i <= 3; ++i) {
    PkgGift::UI_GiftItem* box = Box(i);
    if (!box || !box->m_Box) continue;
    if (pages[i - 1] < box->m_Box->PageCount()) box->m_Box->SetSelectedIndex(pages[i - 1]);
    else engine::LogWarning("box " + std::to_string(i) + " has no look " + std::to_string(pages[i - 1]), kUser);
  }
}

// Boxes can be clicked before the opening transition ends. The _giftClicked test keeps the scale
// effect from starting over the tweens that a click has already begun.
void UIGift::OnShowTweenComplete() {
  for (int i = 1; i <= 3; ++i)
    if (PkgGift::UI_GiftItem* box = Box(i); box && box->m_scale && !_giftClicked) box->m_scale->Play();
}

// [SECTION] boxes

void UIGift::OnGiftClick(int index) {
  PkgGift::UI_GiftItem* box = Box(index);
  // The first accepted click wins; later ones would draw a second reward.
  if (_giftClicked || !box || _hiding) return;
  _giftClicked = true;
  _selectedGift = box;
  if (m_Content && m_Content->m_Tip) m_Content->m_Tip->TweenFade(0, moveDuration)->SetEase(engine::Ease::InQuart);
  // Passes the index rather than the box pointer, so the box is looked up again when the flight
  // ends.
  box->TweenMove(centerPos, moveDuration)->OnComplete(WhileAlive([index](UIGift& g) { g.OnOpenBoxComplete(index); }));
  box->TweenScale({moveScale, moveScale}, moveDuration)->SetEase(engine::Ease::InQuart);
  if (box->m_scale) box->m_scale->Stop(true, false);
  for (int other = 1; other <= 3; ++other)
    if (other != index) FadeGift(other);
  // Drawn while the box is still moving, so that text and icons are in place before OnRewardAnim
  // fades them in.
  DrawGift();
}

void UIGift::FadeGift(int index) {
  PkgGift::UI_GiftItem* box = Box(index);
  if (!box) return;
  if (box->m_scale) box->m_scale->Stop(true, false);
  box->TweenScale({0, 0}, fadeDuration);
  // A shrinking box takes no more clicks.
  box->SetTouchable(false);
}

// Fixes the reward in _configData, which ProcessGiftReward later pays out, then fills in the texts
// and icons. Without a gift controller the default record is used.
void UIGift::DrawGift() {
  if (_gift) _configData = _gift->GetReward();
  else _configData = GiftConfigData();
  // Cash shows nothing in this popup: it either waits for the cash module's own screen or closes
  // at once.
  if (_configData.Type() == 5) {
    if (_cash && _cash->HasQo()) _routines.StartRoutine(WaitForCash(_cash->DailyReward()));
    else Hide();
    return;
  }
  // An unknown type is only logged. The popup goes on with the coin icon and no name, so the
  // player can still claim and close it.
  if (!FindKind(_configData.Type()))
    engine::LogWarning("the gift's type " + std::to_string(_configData.Type()) + " is unknown; it grants nothing",
                       kUser);
  if (!m_Content) return;
  if (m_Content->m_PropNum) m_Content->m_PropNum->SetText(GetPropNumText(_configData.Count(), _configData.Type()));
  const std::string icon = UIController::GetCommonIconUrl(IconName(_configData.Type()));
  if (m_Content->m_PropIcon) m_Content->m_PropIcon->SetUrl(icon);
  if (m_Content->m_RewardIcon && m_Content->m_RewardIcon->m_RewardIcon) m_Content->m_RewardIcon->m_RewardIcon->SetUrl(icon);
  // Read before ProcessGiftReward calls GainReward, so it tells whether a reward had been gained
  // before this one: page 1 if so, page 2 if not.
  const bool gainedBefore = _globalData && _globalData->IsRewardGain();
  if (engine::Controller* state = m_Content->m_RewardState) {
    const int page = gainedBefore ? 1 : 2;
    if (page < state->PageCount()) state->SetSelectedIndex(page);
  }
}

// The cash module shows its own collect screen; the box closes once that is done, or at the
// latest after kCashWaitSeconds, so it is never left up.
engine::Routine UIGift::WaitForCash(engine::Task<> reward) {
  // The deadline is set once, before the first wait. The task is held by value, so it lives as
  // long as this routine.
  const double until = engine::Time().Time() + kCashWaitSeconds;
  while (!reward.IsDone() && engine::Time().Time() < until) co_await engine::NextFrame();
  if (!reward.IsDone()) engine::LogWarning("the cash module's daily reward did not end in time; the box closes", kUser);
  Hide();
}

void UIGift::OnOpenBoxComplete(int index) {
  PkgGift::UI_GiftItem* box = Box(index);
  if (box && box->m_OpenBox) box->m_OpenBox->Play();
  // DrawGift may already have started closing the popup while the box was in flight; the reveal
  // must not start then.
  if (!_hiding) OnRewardAnim();
}

// All tweens are started together and ordered by their delays. The icon fades in and rises from
// 0.222 to 0.844, grows from 0.844 to 1.466, and the button pops up from 1.466 to 1.688. A changed
// duration therefore means changing the delays that follow it.
void UIGift::OnRewardAnim() {
  if (!m_Content) return;
  PkgGift::UI_GiftContent& c = *m_Content;
  auto tween = [](std::shared_ptr<engine::GTweener> t, float delay) {
    t->SetDelay(delay);
    return t;
  };
  if (_selectedGift) tween(_selectedGift->TweenFade(0, 0.622f), 0.222f);
  if (c.m_RewardIcon) {
    tween(c.m_RewardIcon->TweenFade(1, 0.622f), 0.222f);
    const engine::Vec2 pos = c.m_RewardIcon->XY();
    tween(c.m_RewardIcon->TweenMove({pos.x, pos.y - 100}, 0.622f), 0.222f);
    tween(c.m_RewardIcon->TweenScale({1.888f, 1.888f}, 0.622f), 0.844f);
  }
  if (c.m_Congratulations) tween(c.m_Congratulations->TweenFade(1, 0.222f), 0.844f);
  if (c.m_PropNum) tween(c.m_PropNum->TweenFade(1, 0.622f), 1.155f);
  // The same test as in DrawGift, so the button revealed here matches the page chosen there: the
  // video button after an earlier gain, the single collect button otherwise.
  const bool gainedBefore = _globalData && _globalData->IsRewardGain();
  engine::GObject* button = gainedBefore ? static_cast<engine::GObject*>(c.m_BtnCollectAd)
                                         : static_cast<engine::GObject*>(c.m_BtnCollect_once);
  if (!button) return;
  auto pop = tween(button->TweenScale({1, 1}, 0.222f), 1.466f);
  pop->SetEase(engine::Ease::OutBack);
  if (gainedBefore)
    pop->OnComplete(WhileAlive([](UIGift& g) {
      if (g.m_Content && g.m_Content->m_BtnClaim && g.m_Content->m_BtnClaim->m_EffShow)
        g.m_Content->m_BtnClaim->m_EffShow->Play();
    }));
}

// [SECTION] claiming

void UIGift::OnClaimClick() {
  // _giftClicked guarantees that a reward has been drawn, and _canCollected that it has not been
  // taken yet.
  if (!_canCollected || !_giftClicked) return;
  // Cleared before the grant, so neither a second click nor a late video reward can pay out again.
  _canCollected = false;
  ProcessGiftReward(false);
}

void UIGift::OnBtnCollection() {
  // _canCollected stays set here, because the video may end without a reward and the plain claim
  // must then still work. The grant itself waits for RewardADSignal.
  if (!_canCollected || !_giftClicked) return;
  if (_ads) _ads->ShowRewardedVideo(kPlace, std::nullopt, false, false);
  else if (_signalBus) _signalBus->Fire(TipSignal{"NO ADS", 1});
}

void UIGift::OnRewardADHandler(const RewardADSignal& signal) {
  // Other ad states and rewards meant for other placements are ignored.
  if (signal.ADStatus != ADStatus::REWARD || signal.PlaceID != kPlace) return;
  // Reached, for example, when the player makes the plain claim while the video's reward is still
  // on its way.
  if (!_canCollected || !_giftClicked) {
    engine::LogWarning("the gift video's reward came after the gift was taken; nothing more is granted", kUser);
    return;
  }
  _canCollected = false;
  ProcessGiftReward(true);
}

// Pays out _configData and closes the popup, directly or through the coin animation. Callers must
// have cleared _canCollected first.
void UIGift::ProcessGiftReward(bool isAdGain) {
  if (_globalData) {
    _globalData->GainReward();
    _globalData->SetLastGiftTime(TimeHelper::GetLocalTimeStamp(true));
  }
  const int32_t type = _configData.Type();
  // The video doubles the count, so a gift of 3 becomes 6.
  const int32_t amount = isAdGain ? _configData.Count() * 2 : _configData.Count();
  if (type == 100) {
    // The gold is credited before the coins fly, so closing the popup during the flight costs only
    // the visuals. ShowCoinAnim takes care of hiding, hence the return.
    if (_globalData) _globalData->AddGold(amount, kCoinReason, false);
    if (_info) _info->GameCoinEventLog(amount, "system");
    ShowCoinAnim(amount);
    return;
  }
  // This range check also ensures that FindKind below finds a row, and that default can only mean
  // type 4.
  if (type >= 1 && type <= 4 && _globalData) {
    switch (type) {
      case 1:
        _globalData->AddProp1(amount);
        break;
      case 2:
        _globalData->AddProp2(amount);
        break;
      case 3:
        _globalData->AddProp3(amount);
        break;
      default:
        _globalData->AddProp4(amount);
        break;
    }
    if (_info) _info->GamePropEventLog(FindKind(type)->analytics, "system", amount);
  }
  // Props, cash (granted by the cash module) and unknown kinds: nothing flies, so the box
  // closes now.
  Hide();
}

// A count of 3 with type 2 gives "+3 Hint"; an unknown type gives "+3 " with no name.
std::string UIGift::GetPropNumText(int32_t num, int32_t type) {
  const RewardKind* kind = FindKind(type);
  return "+" + std::to_string(num) + " " + (kind ? kind->name : "");
}

const char* UIGift::IconName(int32_t type) {
  const RewardKind* kind = FindKind(type);
  return kind ? kind->icon : "reward_coin";
}

// Each path ends in Hide: an amount of zero or less closes without sound or signal, a missing
// flight or top bar lands the whole sum at once, and otherwise the flight gets both callbacks.
void UIGift::ShowCoinAnim(int32_t goldNum) {
  engine::SignalBus* bus = _signalBus;
  auto hideOnce = WhileAlive([](UIGift& g) { g.Hide(); });
  // Captures the bus rather than the popup, so the sound and the coin signal do not depend on the
  // popup still being there. Repeated landings are fine, since Hide ignores every call after the
  // first.
  auto land = [bus, hideOnce](int64_t share) {
    engine::Gui().PlaySound(kAddGoldAudio, 1.0f);
    if (bus) bus->Fire(UICoinSignal(true, share));
    hideOnce();
  };
  IWidgetPanelTop* bar = _globalUI ? _globalUI->GetWidgetPanelTop() : nullptr;
  if (goldNum <= 0) {
    hideOnce();
  } else if (!_flight || !bar) {
    land(goldNum);
  } else {
    // The coins start at the reward icon, or at the popup itself if there is no icon.
    engine::GObject* from = m_Content && m_Content->m_RewardIcon ? static_cast<engine::GObject*>(m_Content->m_RewardIcon)
                                                                 : static_cast<engine::GObject*>(this);
    const engine::Vec2 start = FGUIPosUtil::LocalToLogicPos(from, true);
    const engine::Vec2 to = FGUIPosUtil::LocalToLogicPos(bar->GetCoinAnimTarget(), true);
    _flight->PlayCoinAnim({start.x, start.y, 0}, {to.x, to.y, 0}, goldNum, 0.5f, 0, land, hideOnce);
  }
}

// Fires "Gift" EClose (the router disposes the popup inside that call), then the home
// screen's fade back, which needs nothing of the popup.
void UIGift::Hide() {
  // Claims, the cash wait and the coin callbacks can all arrive here; the first call wins, so a
  // single EClose is sent.
  if (_hiding) return;
  _hiding = true;
  SetTouchable(false);
  engine::SignalBus* bus = _signalBus;
  // Holds only the bus, because the popup may be disposed while the first signal is being fired.
  auto closed = [bus] {
    if (!bus) return;
    bus->Fire(UISignal(std::string(UIController::UI_GIFT), EState::EClose));
    bus->Fire(UIMainFadeSignal(false));
  };
  // With nothing to shrink, the signals go out inside this call, so callers must not rely on the
  // popup afterwards.
  if (!m_Content) {
    closed();
    return;
  }
  // Starts the shrink from full size, whatever scale an interrupted opening transition left
  // behind.
  m_Content->SetScale(1, 1);
  // If the popup is destroyed during the shrink, no EClose is sent for it.
  std::weak_ptr<engine::GObject> weak = weak_from_this();
  m_Content->TweenScale({0, 0}, kHideSeconds)->OnComplete([weak, closed] {
    if (!weak.expired()) closed();
  });
}

}  // namespace tessary
