/*
 * Shows a limited-time offer as a popup with its title, badge, item counts, price and remaining
 * time, and sends the purchase when the price button is pressed. OnCreate takes the offer and its
 * shop row and subscribes to the signals; OnShow fills the content. The close button, an expired
 * offer and a purchase signal all end in ClosePanel, which runs once, guarded by _closing. Inject
 * has to come before OnCreate, which already uses the bus and the offer controller.
 */
#include "screens/limit_gift/ui_limit_gift_panel.h"

#include <string>

#include "data/shop_config.h"
#include "data/time_helper.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/port.h"
#include "engine/gui/controller.h"
#include "engine/gui/gbutton.h"
#include "engine/gui/ggroup.h"
#include "engine/gui/glist.h"
#include "engine/gui/gtext_field.h"
#include "services/limit_gift_controller.h"
#include "services/purchase_controller.h"
#include "ui/PkgCommon/UI_BtnClose.h"
#include "ui/PkgCommon/UI_BtnCount.h"
#include "ui/PkgCommon/UI_Btn2_Fixsize.h"
#include "ui/fgui_ex.h"
#include "ui/ui_controller.h"
#include "ui/widgets/widget_limit_gift_panel.h"

namespace tessary {

namespace {

constexpr const char* kUser = "UILimitGiftPanel";

// Shows text as it is: no template variables are applied to it.
void SetPlainText(engine::GTextField* field, const std::string& text) {
  if (!field) return;
  field->SetTemplateVarsEnabled(false);
  field->SetText(text);
}

}  // namespace

// The bus may be absent, so it is tested before each direct use in this class. A missing
// controller costs only the function named in its message.
void UILimitGiftPanel::Inject(engine::Container& container) {
  _signalBus = container.TryResolve<engine::SignalBus>();
  _limitGift = engine::ResolvePort<LimitGiftController>(container, kUser, "the offer has no shop row");
  _purchase = engine::ResolvePort<PurchaseController>(container, kUser, "the price button buys nothing");
  _lock.SetBus(_signalBus);
}

void UILimitGiftPanel::OnCreate(const std::shared_ptr<IUIData>& data) {
  // Missing data or data of another type gives a null offer. The panel is still wired up, and
  // ShowGift closes it.
  _limitGiftEntity = std::dynamic_pointer_cast<LimitGiftEntity>(data);
  if (!_limitGiftEntity) {
    engine::LogWarning("LimitGiftPanel was opened without an offer; it closes at its show", kUser);
  } else if (_limitGift) {
    _shopConfig = _limitGift->GetShopConfigData(_limitGiftEntity->PurchaseID);
  }
  if (m_Content) {
    FGUIEX::OnClickSet(m_Content->m_BtnClose, [this] { ClosePanel(); }, true);
    FGUIEX::OnClickSet(m_Content->m_BtnCollect, [this] { OnCollectClick(); }, true);
  } else {
    engine::LogWarning("LimitGiftPanel has no Content; nothing is shown", kUser);
  }
  if (_signalBus) {
    // The handlers capture this, so their tokens are kept and dropped in OnClose.
    _tokens.push_back(
        _signalBus->SubscribeScoped<UILimitedPerMinSignal>([this](UILimitedPerMinSignal& s) { OnLimitedTimeRefresh(s); }));
    _tokens.push_back(_signalBus->SubscribeScoped<PurchaseSignal>([this](PurchaseSignal& s) { OnPurchaseHandler(s); }));
  }
}

void UILimitGiftPanel::OnShow(const std::shared_ptr<IUIData>&) {
  FGUIEX::UIEnterScale(m_Content);
  SetSortingOrder(UIController::ORDER_TOP);
  // The lock is taken before ShowGift, which may close the panel at once and release it; the other
  // way round the board would be locked again after that release.
  _lock.Lock();
  ShowGift();
}

void UILimitGiftPanel::OnClose(const std::shared_ptr<IUIData>&) {
  _tokens.clear();
  // ClosePanel has usually unlocked already; this covers a close that did not come through it.
  _lock.Unlock();
}

void UILimitGiftPanel::ShowGift() {
  if (!_limitGiftEntity || !m_Content) {
    ClosePanel();
    return;
  }
  const LimitGiftEntity& offer = *_limitGiftEntity;
  UI_WidgetLimitGiftPanel& c = *m_Content;
  SetPlainText(c.m_TxtTitle, offer.Name);
  SetPlainText(c.m_TxtDiscount, offer.Badge + "\n" + offer.Badge2);
  // One filled badge line is enough to show the group.
  if (c.m_DiscountGroup) c.m_DiscountGroup->SetVisible(!offer.Badge.empty() || !offer.Badge2.empty());
  if (c.m_BtnCollect) c.m_BtnCollect->SetTitle(LimitGiftController::PriceText(offer.Cost));
  engine::GButton* counts[4] = {c.m_LabGold, c.m_LabProp1, c.m_LabProp2, c.m_LabProp3};
  // Runs parallel to counts: the same index is the same item in both arrays.
  const int32_t numbers[4] = {offer.Gold, offer.Prop1, offer.Prop2, offer.Prop3};
  for (int i = 0; i < 4; ++i) {
    if (!counts[i]) continue;
    counts[i]->SetText(std::to_string(numbers[i]));
    counts[i]->SetVisible(numbers[i] > 0);
  }
  if (engine::GList* list = c.m_PropList) {
    for (int i = 0; i < 4; ++i) {
      if (!counts[i] || numbers[i] <= 0) continue;
      engine::GComponent* parent = counts[i]->Parent();
      // Holds shared ownership of the count while it moves from its old parent to the list.
      std::shared_ptr<engine::GObject> shared = parent ? parent->ShareChild(counts[i]) : nullptr;
      // A count that is already in the list, as after an earlier show, is left where it is.
      if (shared && parent != list) list->AddChild(shared);
    }
    // Counts what the list holds after the moves: an offer of gold alone, put into an empty list,
    // gives one child and the single-item scale.
    const float scale = list->NumChildren() == 1 ? kSingleItemScale : 1.0f;
    list->SetScale(scale, scale);
  } else {
    engine::LogWarning("LimitGiftPanel has no PropList; the counts stay where they are", kUser);
  }
  if (engine::Controller* icon = c.m_CIcon) {
    // Page 1 is for an offer without any prop; one positive prop number selects page 0.
    const int page = offer.Prop1 <= 0 && offer.Prop2 <= 0 && offer.Prop3 <= 0 ? 1 : 0;
    if (page < icon->PageCount()) icon->SetSelectedIndex(page);
  }
  ShowDuration();
}

void UILimitGiftPanel::ShowDuration() {
  if (!_limitGiftEntity || _closing) return;
  const int64_t now = TimeHelper::GetTimeStamp(true);
  // The moment of expiry already counts as expired, so the time formatted below is above zero:
  // with ExpireTime 1000, 940 leaves 60 and 1000 closes the panel.
  if (now >= _limitGiftEntity->ExpireTime) {
    ClosePanel();
    return;
  }
  if (m_Content && m_Content->m_TxtTime) {
    m_Content->m_TxtTime->SetVar("value", TimeHelper::FormatSec(_limitGiftEntity->ExpireTime - now));
    // SetVar only stores the value; the flush brings it into the displayed text.
    m_Content->m_TxtTime->FlushVars();
  }
}

void UILimitGiftPanel::OnLimitedTimeRefresh(const UILimitedPerMinSignal&) { ShowDuration(); }

void UILimitGiftPanel::OnPurchaseHandler(const PurchaseSignal&) { ClosePanel(); }

// Only starts the purchase. The panel stays open until a PurchaseSignal arrives, and a press
// during the exit buys nothing.
void UILimitGiftPanel::OnCollectClick() {
  if (_closing) return;
  if (!_shopConfig) {
    engine::LogWarning("the offer " + (_limitGiftEntity ? _limitGiftEntity->PurchaseID : std::string("(none)")) +
                           " is no shop row; nothing is bought",
                       kUser);
    return;
  }
  if (_purchase) _purchase->Purchase(*_shopConfig);
}

void UILimitGiftPanel::ClosePanel() {
  if (_closing) return;
  // Set before anything else, so a refresh, a purchase or a press that arrives during the exit
  // finds the panel already closing.
  _closing = true;
  SetTouchable(false);
  engine::SignalBus* bus = _signalBus;
  // The exit animation may outlive the panel. The callback therefore keeps the bus and a weak
  // reference instead of this, and sends no close signal once the panel is gone.
  std::weak_ptr<engine::GObject> weak = weak_from_this();
  auto closed = [bus, weak] {
    if (bus && !weak.expired()) bus->Fire(UISignal(std::string(UIController::UI_LIMITGIFTPANEL), EState::EClose));
  };
  if (m_Content) FGUIEX::UIExitScale(m_Content, {}, closed);
  // The tip signal and the unlock do not wait for the animation; only the close signal does.
  if (bus) bus->Fire(UILimitedTipSignal(true, true));
  _lock.Unlock();
  // Without content there is no animation to call back, so the close signal is sent directly.
  if (!m_Content) closed();
}

}  // namespace tessary
