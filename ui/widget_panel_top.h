#pragma once
// What the global UI needs of the top bar UI_WidgetPanelTop (the hand-written widget over
// the generated view of PkgCommon's "WidgetPanelTop"). The widget's class is registered for
// that item's URL (after PkgCommonBinder::BindAll, replacing the plain view) and implements
// this interface; it overrides GObject::Dispose to undo its subscriptions too.
#include "engine/gui/gobject.h"
#include "framework/ui_types.h"
#include "ui/widget_top_type.h"

namespace tessary {

class IWidgetPanelTop : public IUIElementEx {
 public:
  // Arranges the bar's buttons for a screen's layout.
  virtual void ShowInitData(EWidgetTopType type) = 0;
  // Where every coin flight lands.
  virtual engine::GObject* GetCoinAnimTarget() = 0;
};

}  // namespace tessary
