/*
 * Runs the base construction first, then gives both buttons click handlers that do nothing.
 */
#include "ui/widgets/widget_limit_gift_panel.h"

#include "ui/fgui_ex.h"

namespace tessary {

void UI_WidgetLimitGiftPanel::OnConstruct() {
  PkgCommon::UI_WidgetLimitGiftPanel::OnConstruct();
  FGUIEX::OnClickSet(m_BtnClose, [] {}, true);
  FGUIEX::OnClickSet(m_BtnCollect, [] {}, true);
}

}  // namespace tessary
