/*
 * Fills the shop cells from their rows and passes their clicks to the store. Inject stores the
 * services and Init sets the row, then Show copies it into the view; without a row Show leaves the
 * view unchanged. ShopCellCore holds price, translation and buying, and PropButtons the three
 * count buttons, which OnConstruct takes from the list before Show fills them. The offer cell
 * finds its row by product ID and refreshes its countdown on a signal until it is disposed.
 */
#include "ui/widgets/shop_cells.h"

#include "data/signals.h"
#include "data/time_helper.h"
#include "engine/core/log.h"
#include "engine/di/port.h"
#include "engine/gui/gbutton.h"
#include "engine/gui/ggroup.h"
#include "engine/gui/glabel.h"
#include "engine/gui/glist.h"
#include "engine/gui/gloader.h"
#include "engine/gui/gtext_field.h"
#include "framework/lan_system.h"
#include "ui/select_page.h"
#include "ui/ui_controller.h"
#include "ui/widgets/widget_ports.h"

namespace tessary {

namespace {

// A row's Discount with exactly this text means no badge; any other text, even an empty one, is
// shown as it is.
constexpr const char* kNone = "None";

}  // namespace

void ShopCellCore::Inject(engine::Container& container, const char* cell) {
  _lan = container.TryResolve<LanSystem>();
  _purchase = engine::ResolvePort<IShopStore>(container, cell, "prices are the rows' default prices and buying does nothing");
}

// Without a row the price is empty. With one, the store's text wins over the row's default:
// "$1.99" against "1.99" in the tests.
std::string ShopCellCore::Price() const {
  if (!_shopConfig) return {};
  return _purchase ? _purchase->GetPriceString(*_shopConfig) : _shopConfig->Defaultprice();
}

void ShopCellCore::Buy(const char* cell) const {
  if (!_shopConfig) {
    engine::LogWarning("the cell has no shop row; nothing is bought", cell);
    return;
  }
  if (_purchase) _purchase->Purchase(*_shopConfig);
}

std::string ShopCellCore::Lan(const std::string& id) const { return _lan ? _lan->GetLan(id) : id; }

void UI_WidgetAds::Show() {
  if (m_BtnADS && Row()) m_BtnADS->SetText(_core.Price());
}

// Fills prop[i] from list child order[i], so Fill can work in Prop1, Prop2, Prop3 order whatever
// the layout. A missing child, or one that is no button, leaves null, which Fill skips.
void PropButtons::Take(engine::GList* list, const int (&order)[3], const char* cell) {
  if (!list) return;
  list->SetFoldInvisibleItems(true);
  for (int i = 0; i < 3; ++i) {
    engine::GObject* child = order[i] < list->NumChildren() ? list->GetChildAt(order[i]) : nullptr;
    prop[i] = child ? child->As<engine::GButton>() : nullptr;
    if (!prop[i]) engine::LogWarning("\"ListProp\" has no button " + std::to_string(order[i]), cell);
  }
}

void PropButtons::Fill(const ShopConfigData& row) {
  const int32_t counts[3] = {row.Prop1(), row.Prop2(), row.Prop3()};
  for (int i = 0; i < 3; ++i) {
    if (!prop[i]) continue;
    // A count of 0 or less hides the button, and the folding set in Take closes its gap.
    prop[i]->SetVisible(counts[i] > 0);
    prop[i]->SetText(std::to_string(counts[i]));
  }
}

void UI_WidgetCommonGift::OnConstruct() {
  ShopCell::OnConstruct();
  props.Take(m_ListProp, {0, 1, 2}, CellName());
}

void UI_WidgetCommonGift::Show() {
  const ShopConfigData* row = Row();
  if (!row) return;
  if (m_PackageTitle) m_PackageTitle->SetText(_core.Lan(row->Name()));
  if (m_LabGoldInfo) m_LabGoldInfo->SetText(std::to_string(row->Gold()));
  props.Fill(*row);
  if (m_ListProp && m_CPropNum && m_ListProp->NumChildren() <= 2) SelectPage(m_CPropNum, 1);
  if (m_BtnLimit) m_BtnLimit->SetText(_core.Price());
  // Pages count from ID 3: ID 4 selects page 1. ID 99 gives 96, which is out of range and leaves
  // the page as it was.
  SelectPage(m_PackageIcon, row->Id() - 3);
  if (row->Discount() == kNone) {
    if (m_GroupSellInfo) m_GroupSellInfo->SetVisible(false);
  } else if (m_Txt_OtherInfo) {
    m_Txt_OtherInfo->SetText(row->Discount());
  }
}

void UI_WidgetSub::Show() {
  const ShopConfigData* row = Row();
  if (!row) return;
  if (m_LabGoldInfo) m_LabGoldInfo->SetText(std::to_string(row->Gold()));
  if (m_BtnBuff) m_BtnBuff->SetText(_core.Price());
  if (m_Discount) m_Discount->SetText(row->Discount() == kNone ? "" : row->Discount());
}

void UI_WidgetLimitGift::Inject(engine::Container& container) {
  ShopCell::Inject(container);
  _bus = container.TryResolve<engine::SignalBus>();
  _limitGift = engine::ResolvePort<ILimitOfferSource>(container, CellName(), "offers have no shop row");
}

void UI_WidgetLimitGift::OnConstruct() {
  ShopCell::OnConstruct();
  // Prop2 sits in the list's third place and Prop3 in its second, unlike in the gift pack.
  props.Take(m_ListProp, {0, 2, 1}, CellName());
}

void UI_WidgetLimitGift::Init(const LimitGiftEntity& giftInfo) {
  if (_bus) _perSecond = _bus->SubscribeScoped<UILimitedPerMinSignal>([this] { ShowRemainTime(); });
  // The copy lets the countdown read the offer after the caller's object is gone.
  _limitGiftEntity = std::make_shared<LimitGiftEntity>(giftInfo);
  // A failed lookup also clears the row of an earlier offer, so Show and Buy do not use it.
  _core._shopConfig = _limitGift ? _limitGift->GetShopConfigData(giftInfo.PurchaseID) : nullptr;
  if (_core._shopConfig)
    engine::Log("offer " + giftInfo.PurchaseID + ": gold " + std::to_string(_core._shopConfig->Gold()) + ", props " +
                         std::to_string(_core._shopConfig->Prop1()) + " " + std::to_string(_core._shopConfig->Prop2()),
                     CellName());
  else
    engine::LogWarning("the offer " + giftInfo.PurchaseID + " is no shop row; the cell stays empty", CellName());
}

void UI_WidgetLimitGift::Show() {
  const ShopConfigData* row = Row();
  if (!row || !_limitGiftEntity) return;
  const LimitGiftEntity& offer = *_limitGiftEntity;
  if (m_PackageTitle) m_PackageTitle->SetText(_core.Lan(row->Name()));
  if (m_BtnLimit) m_BtnLimit->SetText(_core.Price());
  if (m_PackageLoader) m_PackageLoader->SetUrl(UIController::GetLimitGiftIconUrl(1));
  if (m_LabGoldInfo) {
    // The gold comes from the offer, while name, price and props come from the row.
    m_LabGoldInfo->SetText(std::to_string(offer.Gold));
    m_LabGoldInfo->SetVisible(offer.Gold > 0);
  }
  props.Fill(*row);
  if (m_Txt_OtherInfo) m_Txt_OtherInfo->SetText(offer.Badge + "\n" + offer.Badge2);
  if (m_GroupSellInfo) m_GroupSellInfo->SetVisible(!(offer.Badge.empty() && offer.Badge2.empty()));
  const bool noProps = row->Prop1() <= 0 && row->Prop2() <= 0 && row->Prop3() <= 0;
  SelectPage(m_CIcon, noProps ? 1 : 0);
  ShowRemainTime();
}

void UI_WidgetLimitGift::ShowRemainTime() {
  if (!_limitGiftEntity || !m_TxtLimitTime || IsDisposed()) return;
  const int64_t now = TimeHelper::GetTimeStamp();
  // From the expiry second on, the last countdown text stays.
  if (now >= _limitGiftEntity->ExpireTime) return;
  m_TxtLimitTime->SetVar("value", TimeHelper::FormatSec(_limitGiftEntity->ExpireTime - now));
  m_TxtLimitTime->FlushVars();
}

void UI_WidgetLimitGift::OnClick() {
  // The action runs before the purchase, and also when the cell has no row.
  if (_core._onBuyAction) _core._onBuyAction(this);
  ShopCell::OnClick();
}

void UI_WidgetLimitGift::Dispose() {
  ShopCell::Dispose();
  // The subscription's callback captures this, so it must not outlive the cell.
  _perSecond.Reset();
}

}  // namespace tessary
