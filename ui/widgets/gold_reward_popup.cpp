/*
 * Runs the popup through one pass: a Show method stores the amount, the reward type and the
 * opener's callback, FillAndShow fills and opens the view, and onBtnCollectClick credits, starts
 * the coin flight and leads to Close. Inject comes first; pointers still null are skipped, so
 * without it nothing is credited or signalled. _onclick admits one collect and _closing one exit.
 * Callbacks handed outside hold the popup weakly, since they can run after it is gone.
 */
#include "ui/widgets/gold_reward_popup.h"

#include "data/coin_reasons.h"
#include "data/global_data_controller.h"
#include "data/signals.h"
#include "engine/core/log.h"
#include "engine/di/port.h"
#include "engine/gui/gimage.h"
#include "engine/gui/gtext_field.h"
#include "engine/gui/gtween.h"
#include "engine/gui/gui_context.h"
#include "framework/fgui_pos_util.h"
#include "framework/ui_system.h"
#include "ui/fgui_ex.h"
#include "ui/global_ui_controller.h"
#include "ui/widget_panel_top.h"
#include "ui/widgets/widget_panel_top.h"
#include "ui/widgets/widget_ports.h"

namespace tessary {

namespace {
constexpr std::string_view kContext = "UI_WidgetSpecicalGoldReward";
}

void UI_WidgetSpecicalGoldReward::Inject(engine::Container& container) {
  _container = &container;
  _bus = container.TryResolve<engine::SignalBus>();
  _global = container.TryResolve<GlobalUIController>();
  _profile = container.TryResolve<GlobalDataController>();
  _flight = engine::ResolvePort<ICoinFlight>(container, kContext, "the coins land at once");
}

void UI_WidgetSpecicalGoldReward::OnConstruct() {
  PkgCommon::UI_WidgetSpecicalGoldReward::OnConstruct();
  FGUIEX::OnClickSet(m_BtnClose, [this] { onBtnCollectClick(); }, true);
  FGUIEX::OnClickSet(m_BtnCollect, [this] { onBtnCollectClick(); }, true);
}

void UI_WidgetSpecicalGoldReward::ShowRegress(int32_t rewardNum, std::function<void()> blockDropEnd) {
  _blockDropEnd = std::move(blockDropEnd);
  _specialType = ESpecialType::ERegress;
  _rewardGold = rewardNum;
  if (m_TxtTitle) m_TxtTitle->SetText("Welcome back！");
  FillAndShow();
}

void UI_WidgetSpecicalGoldReward::ShowFiveLv(std::function<void()> blockDropEnd) {
  _specialType = ESpecialType::EFiveLV;
  _blockDropEnd = std::move(blockDropEnd);
  if (m_TxtTitle) m_TxtTitle->SetText("Congratulations！");
  _rewardGold = kFiveLvGold;
  FillAndShow();
}

// The callers set _rewardGold and _specialType first, because the texts here and the later collect
// read them.
void UI_WidgetSpecicalGoldReward::FillAndShow() {
  for (engine::GTextField* text : {m_TxthGoldNum, m_TxthNumTip}) {
    if (!text) continue;
    text->SetVar("value", std::to_string(_rewardGold));
    text->FlushVars();
  }
  if (m_BtnCollect && _container) UISystem::GetChildsInject(*m_BtnCollect, *_container);
  _onclick = false;
  _closing = false;
  if (IWidgetPanelTop* bar = _global ? _global->ShowPanelTopWidget(EWidgetTopType::EShopAndReturn) : nullptr) {
    std::weak_ptr<engine::GObject> self = weak_from_this();
    // The top bar can outlive the popup, so its return button holds a weak pointer; a click after
    // disposal finds nothing to collect.
    bar->SetBtnReturnCallback([self] {
      auto alive = std::dynamic_pointer_cast<UI_WidgetSpecicalGoldReward>(self.lock());
      if (alive && !alive->IsDisposed()) alive->onBtnCollectClick();
    });
    bar->SetBtnShopTouch(false);
  }
  if (_bus) {
    _bus->Fire(UIPanelSwitchWindowSignal(true));
    _bus->Fire(GameLockSignal(false));
  }
  SetScale(0, 0);
  TweenScale({1, 1}, 0.3f);
}

void UI_WidgetSpecicalGoldReward::onBtnCollectClick() {
  if (_onclick) return;
  _onclick = true;
  if (_specialType == ESpecialType::EFiveLV) {
    // The credit comes before the flight, so the balance does not wait for a coin to land.
    // ERegress passes on without a credit.
    if (_profile) _profile->FifthRewadGoldGain(_rewardGold);
  } else if (_specialType != ESpecialType::ERegress) {
    return;
  }
  std::weak_ptr<engine::GObject> self = weak_from_this();
  auto closeOnce = [self] {
    auto alive = std::dynamic_pointer_cast<UI_WidgetSpecicalGoldReward>(self.lock());
    if (alive && !alive->IsDisposed()) alive->Close();
  };
  engine::SignalBus* bus = _bus;
  // Runs for each landing share, possibly after the popup is disposed, so it captures the bus
  // pointer and not the popup. A reward of 500 landing as 100 and 400 fires two UICoinSignals, and
  // the first one closes the popup.
  auto land = [bus, closeOnce](int64_t share) {
    engine::Gui().PlaySound(UI_WidgetPanelTop::kAddGoldAudio, 1.0f);
    if (bus) bus->Fire(UICoinSignal(true, share));
    closeOnce();
  };
  IWidgetPanelTop* bar = _global ? _global->GetWidgetPanelTop() : nullptr;
  // An amount of zero or less sends no signal and no coin; it just closes.
  if (_rewardGold <= 0) {
    closeOnce();
  } else if (!_flight || !bar) {
    land(_rewardGold);
  } else {
    engine::Vec2 from = FGUIPosUtil::LocalToLogicPos(m_IconCoin ? static_cast<engine::GObject*>(m_IconCoin) : this, true);
    engine::Vec2 to = FGUIPosUtil::LocalToLogicPos(bar->GetCoinAnimTarget(), true);
    // closeOnce is also the flight's end callback, so a flight that lands no coin still closes the
    // popup.
    _flight->PlayCoinAnim({from.x, from.y, 0}, {to.x, to.y, 0}, _rewardGold, 0.5f, 0, land, closeOnce);
  }
}

void UI_WidgetSpecicalGoldReward::Close() {
  if (_closing) return;
  _closing = true;
  SetTouchable(false);
  std::weak_ptr<engine::GObject> self = weak_from_this();
  TweenScale({0, 0}, 0.3f)->OnComplete([self] {
    auto alive = std::dynamic_pointer_cast<UI_WidgetSpecicalGoldReward>(self.lock());
    if (!alive || alive->IsDisposed()) return;
    // Moved to a local before Dispose, so the opener's callback runs last and does not depend on
    // the disposed popup.
    std::function<void()> done = std::move(alive->_blockDropEnd);
    alive->Dispose();
    if (done) done();
  });
}

}  // namespace tessary
