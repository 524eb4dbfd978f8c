/*
 * Drives the top bar from bus signals and button clicks. Inject must run before Initialize, which
 * subscribes the handlers, binds the clicks and then draws the first state. Coins go round in a
 * loop: a purchase starts a flight, each landing fires a UICoinSignal, and the bar's own
 * subscription to it moves the counter. Clicks leave the bar as UISignals naming a screen.
 * Services may be null, so handlers check them before use.
 */
#include "ui/widgets/widget_panel_top.h"

#include <charconv>
#include <string>

#include "data/global_data_controller.h"
#include "data/hp_controller.h"
#include "data/limit_gift_entity.h"
#include "data/shop_config.h"
#include "data/gift_info.h"
#include "data/signals.h"
#include "data/time_helper.h"
#include "engine/core/log.h"
#include "engine/di/port.h"
#include "engine/gui/gimage.h"
#include "engine/gui/groot.h"
#include "engine/gui/gtween.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/transition.h"
#include "framework/fgui_pos_util.h"
#include "framework/ui_system.h"
#include "ui/fgui_ex.h"
#include "ui/widgets/btn_icon_small.h"
#include "ui/widgets/widget_ports.h"

namespace tessary {

namespace {

constexpr std::string_view kContext = "UI_WidgetPanelTop";

// Goes through the button's own SetVisable instead of SetVisible, so a hide may still be playing
// its transition after this returns.
void ShowIcon(UI_BtnIcon_small* button, bool shown) {
  if (button) button->SetVisable(shown);
}

}  // namespace

void UI_WidgetPanelTop::Inject(engine::Container& container) {
  _container = &container;
  // These three may come back null without a log line, unlike the ports below. Without a bus the
  // bar is drawn once by Initialize and then follows no signals.
  _bus = container.TryResolve<engine::SignalBus>();
  _global = container.TryResolve<GlobalDataController>();
  _hp = container.TryResolve<HPController>();
  _limitGift = engine::ResolvePort<ILimitOfferSource>(container, kContext, "no limited offer is marked");
  _cash = engine::ResolvePort<ICashBridge>(container, kContext, "the cash button stays hidden");
  _flight = engine::ResolvePort<ICoinFlight>(container, kContext, "coins land all at once");
  _bottom = engine::ResolvePort<IBottomStrip>(container, kContext, "the board's bottom strip is not faded");
}

void UI_WidgetPanelTop::Initialize() {
  if (_container) UISystem::GetChildsInject(*this, *_container);
  if (_bus) {
    // The handlers capture this, so their tokens are kept in _tokens and tied to the bar's life. A
    // second Initialize would add a second set, and a landing of 5 would then count up by 10.
    _tokens.push_back(_bus->SubscribeScoped<FBLoginSignal>([this] {
      if (m_BtnFBLogin && m_BtnFBLogin->Visible()) m_BtnFBLogin->SetVisible(false);
    }));
    _tokens.push_back(_bus->SubscribeScoped<UICoinSignal>([this](UICoinSignal& s) { RefreshCoin(&s); }));
    // The flag decides alone here; the offer's expiry is not looked at.
    _tokens.push_back(_bus->SubscribeScoped<UILimitedTipSignal>([this](UILimitedTipSignal& s) {
      engine::Log(std::string("LimitGift SetExistsLimitGift : ") + (s.IsForceVisableTip ? "True" : "False"),
                  kContext);
      SetExistsLimitGift(s.IsForceVisableTip);
    }));
    // Compares the expiry with the clock again, so the marker goes out when an offer runs out
    // although nothing else has changed. An offer expiring exactly now already counts as over.
    _tokens.push_back(_bus->SubscribeScoped<UILimitedPerMinSignal>([this] {
      auto last = _limitGift ? _limitGift->LastGift() : nullptr;
      SetExistsLimitGift(last && last->ExpireTime > TimeHelper::GetTimeStamp());
    }));
    _tokens.push_back(_bus->SubscribeScoped<PurchaseSignal>([this](PurchaseSignal& s) { OnPurchaseHandler(s); }));
    _tokens.push_back(_bus->SubscribeScoped<QoCashRefreshSignal>([this] { OnQoCashRefreshHandler(); }));
    _tokens.push_back(_bus->SubscribeScoped<QoCollectSignal>([this](QoCollectSignal& s) { OnQoCollectHandler(s.Success); }));
    // ShowHP comes first because DoShowRecoveryDuration leaves the title alone when no time is
    // left to count, as with full lives.
    _tokens.push_back(_bus->SubscribeScoped<HPSignal>([this] {
      ShowHP();
      DoShowRecoveryDuration();
    }));
  }
  FGUIEX::OnClickSet(m_BtnSet, [this] { onBtnSet(); }, true);
  FGUIEX::OnClickSet(m_BtnLevelC, [this] { onBtnLevelChoose(); }, true);
  if (m_BtnFBLogin) {
    m_BtnFBLogin->SetVisible(!(_global && _global->FacebookLoginStatus));
    FGUIEX::OnClickSet(m_BtnFBLogin, [] {}, true);
  }
  FGUIEX::OnClickSet(m_BtnPaypal, [this] {
    if (_cash) _cash->ShowTixian();
  }, true);
  SetBtnShopCallBack([this] { onBtnShop(); }, true);
  // Signals only report later changes, so the present balance, offer and lives are drawn by hand
  // once.
  RefreshCoin(nullptr);
  auto last = _limitGift ? _limitGift->LastGift() : nullptr;
  SetExistsLimitGift(last && last->ExpireTime > TimeHelper::GetTimeStamp());
  ShowHP();
  DoShowRecoveryDuration();
}

void UI_WidgetPanelTop::Dispose() {
  // The timer's callback holds this, so it is killed before the bar is torn down.
  if (_countdown) _countdown->Kill();
  _countdown.reset();
  PkgCommon::UI_WidgetPanelTop::Dispose();
  _tokens.clear();
}

// Sets the bar up for one kind of screen. Cash and lives end up hidden for every type, so a screen
// that wants them calls ShowPaypal(true) afterwards, and one with its own shop action sets it
// afterwards too.
void UI_WidgetPanelTop::ShowInitData(EWidgetTopType type) {
  // Alpha is separate from visibility: a button left faded out would stay unseen even when the
  // layout shows it.
  for (engine::GObject* b : {static_cast<engine::GObject*>(m_BtnReturn), static_cast<engine::GObject*>(m_BtnLevelC),
                             static_cast<engine::GObject*>(m_BtnShop)})
    if (b) b->SetAlpha(1);
  _eWidgetTopType = type;
  // return, settings, level chooser, shop
  static constexpr bool kLayouts[6][4] = {{false, true, true, true},   {true, false, true, true},
                                          {true, false, false, true},  {true, false, false, false},
                                          {false, false, false, true}, {false, false, false, false}};
  // The enum's number picks the row, so rows must stay in the order of EWidgetTopType. EMain takes
  // row 0: no return button, but settings, level chooser and shop. A number outside 0 to 5 leaves
  // these buttons as they were.
  const int index = static_cast<int>(type);
  if (index >= 0 && index < 6) {
    const bool* row = kLayouts[index];
    ShowIcon(m_BtnReturn, row[0]);
    ShowIcon(m_BtnSet, row[1]);
    ShowIcon(m_BtnLevelC, row[2]);
    if (m_BtnShop) m_BtnShop->SetVisible(row[3]);
    if (m_BtnFBLogin) m_BtnFBLogin->SetVisible(false);
  }
  if (m_BtnPaypal) m_BtnPaypal->SetVisible(false);
  if (m_BtnHP) m_BtnHP->SetVisible(false);
  // Replaces whatever action a previous screen put on the shop button and makes it touchable
  // again.
  if (m_BtnShop && m_BtnShop->Visible()) SetBtnShopCallBack([this] { onBtnShop(); }, true);
}

// Prefers the icon's background inside the shop button, so coins fly to the icon, and falls back
// to the whole button.
engine::GObject* UI_WidgetPanelTop::GetCoinAnimTarget() {
  if (m_BtnShop && m_BtnShop->m_BtnIcon && m_BtnShop->m_BtnIcon->m_btnbg) return m_BtnShop->m_BtnIcon->m_btnbg;
  return m_BtnShop;
}

engine::GObject* UI_WidgetPanelTop::GetPaypalAnimTarget() {
  if (m_BtnPaypal && m_BtnPaypal->m_paypal_button) return m_BtnPaypal->m_paypal_button;
  return m_BtnPaypal;
}

// A count-up works from the title and not from the balance, so the number can climb landing by
// landing whatever the stored balance already is. It never changes the balance itself.
void UI_WidgetPanelTop::RefreshCoin(const UICoinSignal* signal) {
  if (!m_BtnShop) return;
  const int64_t balance = _global ? _global->Coin() : 0;
  if (signal && signal->IsCountUp()) {
    const std::string& shown = m_BtnShop->Title();
    int64_t value = 0;
    auto [end, ec] = std::from_chars(shown.data(), shown.data() + shown.size(), value);
    // The whole title must parse. "12a" yields 12 but stops before the "a", an empty title yields
    // an error, and so does a number beyond 64 bits; all three show the balance and drop AddNum.
    // "125" with AddNum 5 becomes "130".
    if (ec != std::errc() || end != shown.data() + shown.size()) {
      engine::LogWarning("the coin counter shows \"" + shown + "\", not a number; it shows the balance", kContext);
      value = balance;
    } else {
      value += signal->AddNum;
    }
    m_BtnShop->SetTitle(std::to_string(value));
    return;
  }
  m_BtnShop->SetTitle(std::to_string(balance));
}

// Half the root's size, in the root's own space with z 0, as the flight port expects its points.
engine::Vec3 UI_WidgetPanelTop::RootCentre() const {
  engine::Vec2 size = engine::Gui().Root().Size();
  return {size.x / 2, size.y / 2, 0};
}

void UI_WidgetPanelTop::ShowCoinAnim(engine::Vec3 start, int64_t goldNum) {
  if (goldNum <= 0) return;
  engine::SignalBus* bus = _bus;
  // Captures the bus and not this, because a flight can land after the bar is gone. A flight of
  // 300 landing as 100 and 200 plays the sound twice and fires two count-up signals.
  auto land = [bus](int64_t share) {
    engine::Gui().PlaySound(kAddGoldAudio, 1.0f);
    if (bus) bus->Fire(UICoinSignal(true, share));
  };
  if (!_flight) {
    land(goldNum);
    return;
  }
  engine::Vec2 target = FGUIPosUtil::LocalToLogicPos(GetCoinAnimTarget(), true);
  _flight->PlayCoinAnim(start, {target.x, target.y, 0}, goldNum, 0.8f, 0, land, nullptr);
}

// The shop row wins over the gift: a row with 300 gold and a gift of 40 coins flies 300. The gift
// counts only when the row is missing or has no gold, and with neither nothing flies.
void UI_WidgetPanelTop::OnPurchaseHandler(PurchaseSignal& signal) {
  int64_t amount = 0;
  if (signal.ShopConfigData && signal.ShopConfigData->Gold() > 0)
    amount = signal.ShopConfigData->Gold();
  else if (signal.GiftInfo)
    amount = signal.GiftInfo->coins;
  if (amount > 0) ShowCoinAnim(RootCentre(), amount);
}

void UI_WidgetPanelTop::ShowPaypal(bool show) {
  // Cash needs the bridge to report it open as well as show; the lives button below follows show
  // alone.
  const bool cash = show && _cash && _cash->HasQo();
  if (m_BtnPaypal) {
    m_BtnPaypal->SetVisible(cash);
    if (_cash) m_BtnPaypal->SetTitle(_cash->CashStr(true));
  }
  if (m_BtnHP) m_BtnHP->SetVisible(show);
}

// Acts only where cash belongs: with a "Main" child on the root, or a "Game" child while the bar
// has the EShop layout. Elsewhere a refresh would bring back buttons the layout has hidden.
void UI_WidgetPanelTop::OnQoCashRefreshHandler() {
  engine::GRoot& root = engine::Gui().Root();
  if (root.GetChild("Main") || (root.GetChild("Game") && _eWidgetTopType == EWidgetTopType::EShop)) ShowPaypal(true);
}

void UI_WidgetPanelTop::OnQoCollectHandler(bool success) {
  if (!success) return;
  // Only plays the sound. No UICoinSignal is fired, since cash is not part of the coin counter,
  // and the 20 is a number of flying pieces, not an amount.
  auto land = [] { engine::Gui().PlaySound(kAddGoldAudio, 1.0f); };
  if (!_flight) return;
  engine::Vec2 target = FGUIPosUtil::LocalToLogicPos(GetPaypalAnimTarget(), true);
  _flight->PlayPaypalAnim(RootCentre(), {target.x, target.y, 0}, 20, 0.8f, 0, land);
}

void UI_WidgetPanelTop::ShowHP() {
  if (!_hp || !m_BtnHP) return;
  m_BtnHP->SetTitle(_hp->IsMax() ? "Max" : TimeHelper::FormatSec2(std::max<int64_t>(0, _hp->RecoveryDuration())));
  if (m_BtnHP->m_HP) m_BtnHP->m_HP->SetText(std::to_string(_hp->HpEntity().Num));
}

bool UI_WidgetPanelTop::CountdownRunning() const { return _countdown && _countdown->IsActive(); }

// Redraws the remaining time and books itself again one second later, a chain of one-shot timers.
// The time is read afresh from the controller on each turn, so late frames do not add up to an
// error. The chain stops below one second and the next HPSignal can start it again.
void UI_WidgetPanelTop::DoShowRecoveryDuration() {
  // The old timer goes first; otherwise each HPSignal would leave one more chain running beside
  // the others.
  if (_countdown) _countdown->Kill();
  _countdown.reset();
  if (!_hp || !m_BtnHP || IsDisposed()) return;
  const int64_t duration = std::max<int64_t>(0, _hp->RecoveryDuration());
  if (duration < 1) return;
  m_BtnHP->SetTitle(_hp->IsMax() ? "Max" : TimeHelper::FormatSec2(duration));
  _countdown = engine::GTween::DelayedCall(1.0f);
  _countdown->SetTarget(this)->OnComplete([this] { DoShowRecoveryDuration(); });
}

void UI_WidgetPanelTop::SetExistsLimitGift(bool has) {
  if (!m_BtnShop || !m_BtnShop->m_ImgLimitHas) return;
  if (!has) {
    m_BtnShop->m_ImgLimitHas->SetVisible(false);
    return;
  }
  // The marker is already up, so the effect is not played again at each per-minute signal.
  if (m_BtnShop->m_ImgLimitHas->Visible()) return;
  if (m_BtnShop->m_EffShow) m_BtnShop->m_EffShow->Play();
  m_BtnShop->m_ImgLimitHas->SetVisible(true);
}

void UI_WidgetPanelTop::onBtnSet() {
  if (m_BtnSet) m_BtnSet->IsClickBtn = true;
  if (!_bus) return;
  // The panel switch is announced before the screen is asked for, so its listeners run first.
  _bus->Fire(UIPanelSwitchWindowSignal(true));
  _bus->Fire(UISignal("Setting", EState::EShow));
}

void UI_WidgetPanelTop::onBtnLevelChoose() {
  if (m_BtnLevelC) m_BtnLevelC->IsClickBtn = true;
  if (_bus) _bus->Fire(UISignal("Level", EState::EShow));
}

void UI_WidgetPanelTop::onBtnShop() {
  if (_bus) _bus->Fire(UISignal("Shop", EState::EShow));
  if (_bottom) _bottom->HideBottom(true);
}

// Set drops the listeners of an earlier call and the two Adds append, so repeated calls do not
// pile up. A click then runs in order: sorting, sound, action. An empty action is allowed.
void UI_WidgetPanelTop::SetBtnReturnCallback(std::function<void()> action) {
  if (!m_BtnReturn) return;
  m_BtnReturn->onClick.Set([this] {
    // Puts settings just beneath the return button, read at click time: return at 10 gives
    // settings 9.
    if (m_BtnSet && m_BtnReturn) m_BtnSet->SetSortingOrder(m_BtnReturn->SortingOrder() - 1);
    if (m_BtnReturn) m_BtnReturn->IsClickBtn = true;
  });
  m_BtnReturn->onClick.Add([] { FGUIEX::PlayBtnClickAudio(); });
  m_BtnReturn->onClick.Add([action = std::move(action)] {
    if (action) action();
  });
}

// Holds one action at a time, so a new one replaces the last.
void UI_WidgetPanelTop::SetBtnShopCallBack(std::function<void()> action, bool touchable) {
  if (!m_BtnShop) return;
  m_BtnShop->SetTouchable(touchable);
  FGUIEX::OnClickSet(m_BtnShop, std::move(action), true);
}

void UI_WidgetPanelTop::SetBtnShopTouch(bool touchable) {
  if (m_BtnShop) m_BtnShop->SetTouchable(touchable);
}

void UI_WidgetPanelTop::SetBtnReturnTouch(bool touchable) {
  if (m_BtnReturn) m_BtnReturn->SetTouchable(touchable);
}

// Settings, lives, cash and login keep their own touch state.
void UI_WidgetPanelTop::SetThreeTouch(bool touchable) {
  for (engine::GObject* b : {static_cast<engine::GObject*>(m_BtnReturn), static_cast<engine::GObject*>(m_BtnLevelC),
                             static_cast<engine::GObject*>(m_BtnShop)})
    if (b) b->SetTouchable(touchable);
}

}  // namespace tessary
