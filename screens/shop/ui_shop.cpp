/*
 * Builds the shop's cells once, animates them at each show, and steers the way out through a small
 * set of flags. Inject has to come before OnCreate, because the subscriptions, the top bar and the
 * cells all come from the resolved services. A return goes either straight to Leave, or through a
 * fade, an offer widget and a shrink tween that ends there. Purchase and ad outcomes arrive as
 * signals rather than return values, so the flags tell each handler which stage the exit has
 * reached. The cell vectors hold raw pointers into the list and are rebuilt whenever it changes.
 */
#include "screens/shop/ui_shop.h"

#include "data/global_data_controller.h"
#include "data/shop_config.h"
#include "data/time_helper.h"
#include "data/ui_shop_data.h"
#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/port.h"
#include "engine/gui/gbutton.h"
#include "engine/gui/ggroup.h"
#include "engine/gui/glist.h"
#include "engine/gui/groot.h"
#include "engine/gui/gtween.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/ui_package.h"
#include "framework/fgui_pos_util.h"
#include "framework/ui_system.h"
#include "services/ad_controller.h"
#include "services/analysis_controller.h"
#include "services/induce_controller.h"
#include "services/info_controller.h"
#include "services/limit_gift_controller.h"
#include "ui/PkgShop/UI_BtnAdCoins.h"
#include "ui/PkgShop/UI_BtnClose.h"
#include "ui/PkgShop/UI_WidgetContent.h"
#include "ui/PkgShop/UI_WidgetShopAD.h"
#include "ui/fgui_ex.h"
#include "ui/global_ui_controller.h"
#include "ui/gtween_sequence.h"
#include "ui/ui_controller.h"
#include "ui/widget_panel_top.h"
#include "ui/widgets/btn_icon_small.h"
#include "ui/widgets/shop_cells.h"
#include "ui/widgets/widget_induce_ad.h"
#include "ui/widgets/widget_panel_top.h"
#include "ui/widgets/widget_ports.h"

namespace tessary {

namespace {

constexpr const char* kUser = "UIShop";
constexpr const char* kEnterAudio = "Assets/AssetBundle/Audio/panel_enter.ogg";
constexpr const char* kExitAudio = "Assets/AssetBundle/Audio/panel_exit.ogg";
constexpr const char* kAddGoldAudio = "Assets/AssetBundle/Audio/add_gold.ogg";

// A null bar, or one of another class, gives null, so callers test only the result.
UI_BtnIcon_small* ReturnButton(IWidgetPanelTop* bar) {
  auto* top = dynamic_cast<UI_WidgetPanelTop*>(bar);
  return top ? top->m_BtnReturn : nullptr;
}

}  // namespace

// Any of these pointers may stay null, and the code below checks before each use. The bus must be
// resolved before it is handed to the board lock on the last line.
void UIShop::Inject(engine::Container& container) {
  _container = &container;
  _signalBus = container.TryResolve<engine::SignalBus>();
  _globalUI = container.TryResolve<GlobalUIController>();
  _globalData = container.TryResolve<GlobalDataController>();
  _shopConfig = engine::ResolvePort<ShopConfig>(container, kUser, "the shop lists no table row");
  _ads = engine::ResolvePort<ADController>(container, kUser, "no video is ready, so there is no close offer");
  _induce = engine::ResolvePort<InduceController>(container, kUser, "the close offer has its built-in settings");
  _limitGift = engine::ResolvePort<LimitGiftController>(container, kUser, "no limited offer is listed");
  _info = container.TryResolve<InfoController>();
  _analysis = container.TryResolve<AnalysisController>();
  _flight = engine::ResolvePort<ICoinFlight>(container, kUser, "the close offer's coins land at once");
  _lock.SetBus(_signalBus);
}

// The locked pointer is held while f runs, so the shop's memory outlasts a call that closes it, as
// Leave does. The disposed check covers a shop that is closed but still referenced elsewhere.
std::function<void()> UIShop::WhileAlive(std::function<void(UIShop&)> f) {
  std::weak_ptr<engine::GObject> weak = weak_from_this();
  return [weak, f = std::move(f)] {
    std::shared_ptr<engine::GObject> alive = weak.lock();
    auto* shop = dynamic_cast<UIShop*>(alive.get());
    if (shop && !shop->IsDisposed()) f(*shop);
  };
}

// Returns a copy, so editing the result does not reach the service. The built-in values also apply
// when the service is bound but has no data for this placement.
CloudData UIShop::ShopClose() const {
  if (_induce) {
    if (std::shared_ptr<CloudData> data = _induce->ShopClose()) return *data;
  }
  CloudData builtIn;
  builtIn.open = 1;
  builtIn.amount = 50;
  return builtIn;
}

// [SECTION] screen operations

void UIShop::OnCreate(const std::shared_ptr<IUIData>&) {
  // These handlers capture the shop directly, which holds only because OnClose drops the tokens.
  if (_signalBus) {
    _tokens.push_back(_signalBus->SubscribeScoped<PurchaseSignal>([this](PurchaseSignal& s) { OnPurchaseHandler(s); }));
    _tokens.push_back(_signalBus->SubscribeScoped<RewardADSignal>([this](RewardADSignal& s) { OnRewardADHandler(s); }));
  }
  _uiWidgetPanelTop = _globalUI ? _globalUI->ShowPanelTopWidget(EWidgetTopType::EShopAndReturn) : nullptr;
  if (_uiWidgetPanelTop) {
    // The bar comes from the global UI controller and is not the shop's own, so its callback goes
    // through the weak pointer.
    _uiWidgetPanelTop->SetBtnReturnCallback(WhileAlive([](UIShop& shop) { shop.OnBtnReturn(); }));
    _uiWidgetPanelTop->SetBtnShopTouch(false);
  } else {
    engine::LogWarning("no top bar: the shop is left by the back key only", kUser);
  }
  if (m_WidgetAD) {
    if (m_WidgetAD->m_BtnAD) m_WidgetAD->m_BtnAD->onClick.Add([this] { OnADClick(); });
    if (m_WidgetAD->m_BtnClose) m_WidgetAD->m_BtnClose->onClick.Add([this] { OnADCloseClick(); });
  }
  if (m_WidgetContent) {
    // The offset is added to the current Y, so a second run on the same object would move the
    // group twice.
    if (m_WidgetContent->m_GroupContent_fit)
      m_WidgetContent->m_GroupContent_fit->SetY(m_WidgetContent->m_GroupContent_fit->Y() + FGUIEX::HeightLiuHai());
    _fadeObj = {m_WidgetContent};
  } else {
    engine::LogWarning("Shop has no WidgetContent; the list is empty", kUser);
  }
  CreateList();
}

void UIShop::OnShow(const std::shared_ptr<IUIData>& data) {
  if (_ads) _ads->HideBanner();
  // Missing data, or data of another type, leaves the name empty, and Leave then goes back to the
  // main layout.
  auto* shopData = dynamic_cast<UIShopData*>(data.get());
  _preUI = shopData ? shopData->PreUI : std::string();
  SetSortingOrder(kSortingOrder);
  // Unscaled time keeps the measured stay independent of the game's time scale.
  _openTime = engine::Time().UnscaledTime();
  if (_signalBus) {
    UIPanelSwitchWindowSignal toWindow(true);
    toWindow.IsForceWindow = true;
    _signalBus->Fire(toWindow);
  }
  // The alpha is zeroed first so that the fade has something to rise from; no callback is needed
  // here.
  for (engine::GObject* obj : _fadeObj) obj->SetAlpha(0);
  TweenFade(_fadeObj, false, {});
  engine::Gui().PlaySound(kEnterAudio, 1.0f);
  if (UI_BtnIcon_small* back = ReturnButton(_uiWidgetPanelTop)) back->SetAlpha(1);
  PopInCells();
  _lock.Lock();
  if (_ads) _ads->RequestRewardAD();
  // Only purchases made after this show count as paid in the closing log.
  _isPaid = false;
}

void UIShop::OnHide(const std::shared_ptr<IUIData>&) {
  engine::Gui().PlaySound(kExitAudio, 1.0f);
  _lock.Unlock();
}

// Brings back the banner that OnShow hid and ends the signal subscriptions.
void UIShop::OnClose(const std::shared_ptr<IUIData>&) {
  if (_ads) _ads->ShowBanner();
  _tokens.clear();
}

// [SECTION] list

void UIShop::CreateList() {
  engine::GList* list = m_WidgetContent ? m_WidgetContent->m_ShopList : nullptr;
  if (!list) {
    engine::LogWarning("Shop has no ShopList; no cell is listed", kUser);
    return;
  }
  // Makes one cell and returns null when the item is not a shop cell, so callers skip it. The
  // order is inject, initialize, add to the list, and only then does the caller fill it through
  // Init. Without a container the cell is still listed, but the first two steps are skipped.
  auto add = [this, list](const char* item) -> IUIShopItem* {
    std::shared_ptr<engine::GObject> made = engine::UIPackage::CreateObject("PkgShop", item);
    auto* cell = dynamic_cast<IUIShopItem*>(made.get());
    if (!cell) {
      engine::LogWarning(std::string("PkgShop/") + item + " is not made as a shop cell; it is left out", kUser);
      return nullptr;
    }
    if (_container) {
      cell->Inject(*_container);
      cell->Initialize();
      if (auto* component = dynamic_cast<engine::GComponent*>(made.get()))
        UISystem::GetChildsInject(*component, *_container);
    }
    list->AddChild(made);
    return cell;
  };
  if (_limitGift) {
    const int64_t now = TimeHelper::GetTimeStamp();
    for (const auto& [productId, offer] : _limitGift->LimitGiftDic()) {
      // An offer that expires exactly now is already out: with now at 1000, an expiry of 1000 is
      // skipped and 1001 is listed.
      if (!offer || offer->ExpireTime <= now) continue;
      IUIShopItem* cell = add("WidgetLimitGift");
      if (!cell) continue;
      // The cell is a child of this shop, so the action never outlives it.
      cell->SetOnBuyAction([this](engine::GObject* bought) {
        auto* limited = dynamic_cast<UI_WidgetLimitGift*>(bought);
        if (limited && !limited->Row()) return;  // nothing is bought (the cell logs it)
        // Remembers the tapped cell until a purchase signal arrives, since that signal carries a
        // table row and not a cell. A tap on another offer replaces it.
        _limitPackage = bought;
      });
      cell->Init(*offer);
    }
  }
  if (_shopConfig) {
    for (const ShopConfigData& row : _shopConfig->dataArray) {
      IUIShopItem* cell = nullptr;
      // Types without a case, such as 1, which the purchase handler ties to limited offers, get no
      // cell from the table.
      switch (row.Shoptype()) {
        case 2:
          // This break leaves the switch with a null cell, so Init is skipped for a player who
          // already removed the ads.
          if (_globalData && _globalData->RemoveADs()) break;
          cell = add("WidgetAds");
          // The shop item interface is cast across to the GUI object, because RemoveChild needs
          // the latter when the purchase comes in.
          if (cell) _removeADS = dynamic_cast<engine::GObject*>(cell);
          break;
        case 3:
          cell = add("WidgetCommonGift");
          break;
        case 4:
          cell = add("WidgetSub");
          break;
        default:
          break;
      }
      if (cell) cell->Init(row);
    }
  }
  _tweenObj.clear();
  for (int i = 0; i < list->NumChildren(); ++i) _tweenObj.push_back(list->GetChildAt(i));
  list->ResizeToFit();
}

// Appended tweens run one after another, so at 0.1 seconds each the third cell starts at 0.2 and
// eight cells take 0.8 seconds. Every cell is scaled to zero up front and stays hidden until its
// turn.
void UIShop::PopInCells() {
  if (_tweenObj.empty()) return;
  std::shared_ptr<GTweenSequence> sequence = GTweenSequence::CreateSequ();
  for (engine::GObject* cell : _tweenObj) {
    cell->SetScale(0, 0);
    if (auto* item = dynamic_cast<IUIShopItem*>(cell)) {
      if (_container) item->Inject(*_container);
      item->Show();
    }
    auto tween = cell->TweenScale({1, 1}, kCellPopSeconds);
    tween->SetEase(engine::Ease::OutBack);
    sequence->Append(tween);
  }
  sequence->Play();
}

// All tweens share one duration, so the last one's completion stands for the whole group. With no
// objects the callback runs at once, inside this call.
void UIShop::TweenFade(const std::vector<engine::GObject*>& objects, bool toZero, std::function<void()> callback) {
  std::shared_ptr<engine::GTweener> last;
  for (engine::GObject* obj : objects) {
    last = obj->TweenFade(toZero ? 0.0f : 1.0f, FGUIEX::TWEEN_TIME_DEFAULT);
    last->SetEase(engine::Ease::Linear);
  }
  if (!callback) return;
  if (last) last->OnComplete(std::move(callback));
  else callback();
}

// [SECTION] leaving and the close offer

void UIShop::OnBtnReturn() {
  if (_leaving || _offerShown) return;
  // With no video ready there is nothing to offer, so the shop closes within this call.
  if (!_ads || !_ads->IsRewardADReady()) {
    Leave();
    return;
  }
  // The cast drops the fraction: a stay of 12.9 seconds is logged as 12.
  const auto stay = static_cast<int32_t>(engine::Time().UnscaledTime() - _openTime);
  if (_analysis) _analysis->T0C1(stay);
  if (_info) _info->CloseShopEventLog(stay, _isPaid);
  if (UI_BtnIcon_small* back = ReturnButton(_uiWidgetPanelTop)) {
    back->IsClickBtn = true;
    back->BtnVisableToFalse();
  }
  // Set before the fade, because the callback may run immediately and a second return during the
  // fade must be ignored.
  _offerShown = true;
  TweenFade(_fadeObj, true, WhileAlive([](UIShop& shop) {
              if (shop._leaving) return;
              const CloudData settings = shop.ShopClose();
              engine::GObject* offer = shop.OfferWidget();
              if (!offer) {
                engine::LogWarning("the close offer has no widget; the shop is left", kUser);
                shop.Leave();
                return;
              }
              offer->SetVisible(true);
              offer->SetScale(0, 0);
              // OfferWidget made the same choice from the same setting and returned non-null, so
              // the widget used in either branch exists.
              if (settings.clickReward == 1) {
                shop.m_WidgetInduceAd->Show(UIInduceAdPanelSignal(std::make_shared<CloudData>(settings), kPlace),
                                            shop.WhileAlive([](UIShop& s) { s.OnADCloseClick(); }), false, nullptr);
              } else if (shop.m_WidgetAD->m_BtnAD) {
                shop.m_WidgetAD->m_BtnAD->SetTitle(std::to_string(settings.amount));
              }
              offer->TweenScale({1, 1}, FGUIEX::TWEEN_TIME_DEFAULT)->SetEase(engine::Ease::OutBack);
            }));
}

// The choice is made afresh on each call, so clickReward has to keep its value while an offer is
// up, or the hide would shrink the other widget.
engine::GObject* UIShop::OfferWidget() const {
  if (ShopClose().clickReward == 1) return m_WidgetInduceAd;
  return m_WidgetAD;
}

void UIShop::OnADClick() {
  if (!_offerShown || _offerHiding || _leaving || _videoPending) return;
  if (_ads && _ads->IsRewardADReady()) {
    // Set before the call, so an outcome signalled from within it still finds the flag and can
    // clear it.
    _videoPending = true;
    _ads->ShowRewardedVideo(kPlace, ShopClose(), false, false);
  } else if (_ads) {
    _ads->ShowRewardedVideo(kPlace, ShopClose(), false, false);  // answers "NO ADS"
  } else if (_signalBus) {
    _signalBus->Fire(TipSignal{"NO ADS", 1});
  }
}

void UIShop::OnADCloseClick() { HideWidgetAD(); }

void UIShop::HideWidgetAD() {
  if (!_offerShown || _offerHiding || _leaving) return;
  _offerHiding = true;
  engine::GObject* offer = OfferWidget();
  // The rich panel closes itself as soon as its video starts: the shop then waits for the
  // video's outcome before it leaves, so the reward is not lost.
  auto leave = WhileAlive([](UIShop& shop) {
    // Decided when the shrink ends, not when it starts: if the outcome arrives during the tween,
    // the pending flag is already clear and the shop leaves here.
    if (shop._videoPending) shop._leaveDeferred = true;
    else shop.Leave();
  });
  if (!offer) {
    leave();
    return;
  }
  auto tween = offer->TweenScale({0, 0}, FGUIEX::TWEEN_TIME_DEFAULT);
  tween->SetEase(engine::Ease::InBack);
  tween->OnComplete(std::move(leave));
}

void UIShop::OnRewardADHandler(const RewardADSignal& signal) {
  if (signal.PlaceID != kPlace) return;
  if (signal.ADStatus == ADStatus::CLOSE) {  // the video ended without a reward
    _videoPending = false;
    // If the offer is still up, nothing closes: the cleared flag lets the player ask for another
    // video or use the close button.
    if (_leaveDeferred) Leave();
    return;
  }
  if (signal.ADStatus != ADStatus::REWARD) return;
  if (_granted || !_offerShown || _leaving) {
    engine::LogWarning("a reward of the close offer arrived while no offer waits for one; nothing is granted", kUser);
    return;
  }
  // Never reset, so one shop object grants at most one reward.
  _granted = true;
  _videoPending = false;
  const int32_t amount = ShopClose().amount;
  // The balance is credited in full before any coin flies, so it does not depend on the landings.
  if (_globalData) _globalData->AddGold(amount, kAdReason, false);
  if (_info) _info->GameCoinEventLog(amount, "ad");
  ShowCoinAnim(amount);
  // When the offer has already shrunk away there is nothing left to animate; otherwise
  // HideWidgetAD leads to Leave.
  if (_leaveDeferred) Leave();
  else HideWidgetAD();
}

void UIShop::ShowCoinAnim(int32_t goldNum) {
  if (goldNum <= 0) return;
  engine::SignalBus* bus = _signalBus;
  // Called with the share that landed, which is what the counter signal adds. Without a flight or
  // a bar it runs once with the whole amount.
  auto land = [bus](int64_t share) {
    engine::Gui().PlaySound(kAddGoldAudio, 1.0f);
    if (bus) bus->Fire(UICoinSignal(true, share));
  };
  IWidgetPanelTop* bar = _globalUI ? _globalUI->GetWidgetPanelTop() : nullptr;
  if (!_flight || !bar) {
    land(goldNum);
    return;
  }
  // Coins start at the middle of the root: a 1080 by 1920 root gives 540, 960.
  const engine::Vec2 size = engine::Gui().Root().Size();
  const engine::Vec2 to = FGUIPosUtil::LocalToLogicPos(bar->GetCoinAnimTarget(), true);
  _flight->PlayCoinAnim({size.x / 2, size.y / 2, 0}, {to.x, to.y, 0}, goldNum, 0.8f, 0, land, nullptr);
}

// Fires "Shop" EClose last: the router closes and disposes this object inside that call.
void UIShop::Leave() {
  if (_leaving) return;
  // Set before any signal is fired, so a handler that calls back into the shop cannot start a
  // second exit.
  _leaving = true;
  engine::SignalBus* bus = _signalBus;
  if (!bus) {
    engine::LogWarning("no signal bus: the shop cannot close itself", kUser);
    return;
  }
  // Copied, like the bus, so that the signals below are built without reading members.
  const std::string preUI = _preUI;
  // Only the way home fires the switch back to the main layout; a named previous screen is shown
  // instead, before the shop closes.
  if (preUI.empty()) {
    bus->Fire(UIPanelSwitchWindowSignal(false));
  } else {
    bus->Fire(UISignal(preUI, EState::EShow));
  }
  bus->Fire(UISignal(std::string(UIController::UI_SHOP), EState::EClose));
}

// [SECTION] purchases

void UIShop::OnPurchaseHandler(const PurchaseSignal& signal) {
  // Counts even when the signal carries no table row.
  _isPaid = true;
  engine::GList* list = m_WidgetContent ? m_WidgetContent->m_ShopList : nullptr;
  if (const ShopConfigData* row = signal.ShopConfigData.get()) {
    if (row->Gold() > 0) engine::Gui().PlaySound(kShopSucAudio, 1.0f);
    if (row->Removeads() == 1 && _removeADS && list) {
      list->RemoveChild(_removeADS, true);
      // RemoveChild was told to dispose the cell, so the pointer is cleared to keep a later
      // purchase from using it again.
      _removeADS = nullptr;
    }
    if (row->Shoptype() == 1 && _limitPackage && list) {
      list->RemoveChild(_limitPackage, true);
      _limitPackage = nullptr;
    }
  }
  // Rebuilt because it may still point at a cell removed above, which the next pop-in would touch.
  _tweenObj.clear();
  if (!list) return;
  for (int i = 0; i < list->NumChildren(); ++i) _tweenObj.push_back(list->GetChildAt(i));
  list->ResizeToFit();
}

}  // namespace tessary
