#pragma once
// UI_WidgetLimitGiftPanel: the content view of the limited-time gift pack screen, which
// fills its children from the offer, runs its countdown and binds its two buttons itself.
// The view's own bindings (made when it is built) do nothing.
#include "ui/PkgCommon/UI_WidgetLimitGiftPanel.h"

namespace tessary {

class UI_WidgetLimitGiftPanel : public PkgCommon::UI_WidgetLimitGiftPanel {
 public:
  void OnConstruct() override;
};

}  // namespace tessary
