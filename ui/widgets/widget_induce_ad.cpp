/*
 * Shows an advertised offer and holds the board locked while it is open. Show takes the lock,
 * stores the offer and the close callback, then picks the icon and amounts; the buttons and the
 * reward signal lead to InternalHide, which runs the callback and unlocks. _open ties the two
 * together: it keeps a close from running twice and tells Dispose whether a lock is still held.
 * Inject has to come before Initialize and Show, which use the bus it resolves.
 */
#include "ui/widgets/widget_induce_ad.h"

#include "data/cloud_data.h"
#include "engine/core/log.h"
#include "engine/gui/gbutton.h"
#include "engine/gui/gloader.h"
#include "engine/gui/grich_text_field.h"
#include "engine/gui/groot.h"
#include "engine/gui/gtween.h"
#include "engine/gui/gui_context.h"
#include "ui/fgui_ex.h"
#include "ui/global_ui_controller.h"
#include "ui/select_page.h"
#include "ui/widget_panel_top.h"

namespace tessary {

namespace {

constexpr std::string_view kContext = "UI_WidgetInduceAd";
constexpr const char* kPopGiftPlace = "game_gift_box";

}  // namespace

int32_t UI_WidgetInduceAd::GetPopGiftAmount(const CloudData& data) {
  // An amount of 0 becomes 25 here and 1 for the three props below; other kinds, such as
  // coinsFree, keep their 0.
  if (data.current == "coinsReward") return data.amount == 0 ? 25 : data.amount;
  if (data.current == "shuffle" || data.current == "get_start" || data.current == "lightning")
    return data.amount == 0 ? 1 : data.amount;
  return data.amount;
}

void UI_WidgetInduceAd::Inject(engine::Container& container) {
  _bus = container.TryResolve<engine::SignalBus>();
  _global = container.TryResolve<GlobalUIController>();
  _lock.SetBus(_bus);
}

void UI_WidgetInduceAd::Initialize() {
  if (_bus)
    _rewardToken = _bus->SubscribeScoped<RewardADSignal>([this](RewardADSignal& s) { OnAdRewardHandler(s); });
  FGUIEX::OnClickSet(m_BtnClaim, [this] { OnInduceClaimClick(); }, true);
  FGUIEX::OnClickSet(m_BtnClose, [this] { OnInduceCloseClick(); }, true);
  FGUIEX::OnClickSet(m_BtnAd, [this] { OnInduceAdClick(); }, true);
  FGUIEX::OnClickSet(m_BtnCollection, [this] { OnCollectionClick(); }, true);
  if (_global) _widgetPanelTop = _global->GetWidgetPanelTop();
}

void UI_WidgetInduceAd::Dispose() {
  _rewardToken.Reset();
  // Disposal while open returns the lock, or the board would stay locked, but does not run the
  // close callback.
  if (_open) {
    _open = false;
    _lock.Unlock();
  }
  PkgCommon::UI_WidgetInduceAd::Dispose();
}

void UI_WidgetInduceAd::Show(const UIInduceAdPanelSignal& signal, std::function<void()> onViewCloseAnimFinish,
                             bool isPublic, std::function<void()> callback) {
  // Refused before the lock is taken, so such an offer leaves the lock and an offer already shown
  // as they were.
  if (!signal.CloudData) {
    engine::LogWarning("an offer for \"" + signal.AdName + "\" without settings is not shown", kContext);
    return;
  }
  _lock.Lock();
  _onViewCloseAnimFinish = std::move(onViewCloseAnimFinish);
  _isPublic = isPublic;
  // The signal belongs to the caller, so the panel keeps its own copy.
  _signal = std::make_unique<UIInduceAdPanelSignal>(signal);
  _open = true;
  if (isPublic) {
    // A closing tween may still be running from the last hide; it would shrink the panel again and
    // run the close callback for the new offer.
    engine::GTween::Kill(this);
    SetScale(0, 0);
    auto tween = TweenScale({1, 1}, 0.3f);
    tween->SetEase(engine::Ease::OutBack);
    // The callback belongs to the opening tween, so a show with isPublic false does not run it.
    if (callback) tween->OnComplete(std::move(callback));
  }
  SetVisible(true);
  _adId = signal.AdName;
  if (m_IconReward) m_IconReward->SetVisible(!signal.IsShowBox);
  SelectPage(m_CState, 0);
  const CloudData& c = *signal.CloudData;
  auto base = [this](const std::string& text) {
    if (m_TxtBaseNum) m_TxtBaseNum->SetText(text);
  };
  auto tipInfo = [this, &c] {
    if (!m_TxtTip) return;
    m_TxtTip->SetVar("tipinfo", c.clickReward == 1 ? "Watch a video and download the game to get "
                                                   : "Watch a video to get\n");
    m_TxtTip->FlushVars();
  };
  // Icon pages are 0 for coinsReward, 1 for shuffle, 2 for get_start, 3 for lightning and 4 for
  // coinsFree. A kind not named in these branches leaves the icon and base number of the previous
  // show.
  if (c.current == "shuffle" || c.current == "get_start" || c.current == "lightning") {
    tipInfo();
    base("1");
    SelectPage(m_CIcon, c.current == "shuffle" ? 1 : c.current == "get_start" ? 2 : 3);
  } else if (c.current == "coinsFree") {
    SelectPage(m_CState, 2);
    SelectPage(m_CIcon, 4);
    base(std::to_string(c.amount));
  } else if (c.current == "coinsReward") {
    tipInfo();
    SelectPage(m_CIcon, 0);
    base(std::to_string(c.amount));
  }
  SelectPage(m_CState, 2);
  // The fallbacks reach this amount but not the base number: coinsReward with 0 at "game_gift_box"
  // shows "x25" beside a base of "0".
  const int32_t amount = _adId == kPopGiftPlace ? GetPopGiftAmount(c) : c.amount;
  if (m_TxtTip) {
    m_TxtTip->SetVar("value", std::to_string(amount));
    m_TxtTip->FlushVars();
    m_TxtTip->SetText(kTipTemplate);
  }
}

void UI_WidgetInduceAd::InternalHide() {
  if (!_open) return;
  // Cleared before the callback runs, so a close triggered from inside it returns at once.
  _open = false;
  if (_isPublic) {
    engine::GTween::Kill(this);
    std::weak_ptr<engine::GObject> self = weak_from_this();
    TweenScale({0, 0}, 0.3f)->SetEase(engine::Ease::Linear)->OnComplete([this, self] {
      // The tween can finish after the panel is gone, so the weak pointer is tested before any
      // member is used.
      if (self.expired() || IsDisposed()) return;
      if (_onViewCloseAnimFinish) _onViewCloseAnimFinish();
    });
  } else if (_onViewCloseAnimFinish) {
    _onViewCloseAnimFinish();
  }
  // Does not wait for the shrinking tween: a public panel unlocks first and runs its callback 0.3
  // s later, any other runs the callback first.
  _lock.Unlock();
}

void UI_WidgetInduceAd::OnCollectionClick() {
  if (_signal) InternalHide();
}

void UI_WidgetInduceAd::OnAdRewardHandler(const RewardADSignal& adSignal) {
  // The placement alone decides; the signal's status is not read, so SHOW closes the panel as
  // REWARD does.
  if (_open && adSignal.PlaceID == _adId) InternalHide();
}

void UI_WidgetInduceAd::ShowCoinAnim(int goldNum) {
  if (!_widgetPanelTop) return;
  engine::Vec2 size = engine::Gui().Root().Size();
  _widgetPanelTop->ShowCoinAnim({size.x / 2, size.y / 2, 0}, goldNum);
}

}  // namespace tessary
