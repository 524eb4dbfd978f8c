#pragma once
// What screens and the global UI use of the top bar UI_WidgetPanelTop (ui/widgets: the
// hand-written widget over the generated view of PkgCommon's "WidgetPanelTop"). The widget's
// class is registered for that item (the views' WIDGETS list) and implements this interface;
// it overrides GObject::Dispose to undo its subscriptions too.
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/math.h"
#include "engine/gui/gobject.h"
#include "framework/ui_types.h"
#include "ui/widget_top_type.h"

namespace tessary {

struct UICoinSignal;

class IWidgetPanelTop : public IUIElementEx {
 public:
  // Arranges the bar's buttons for a screen's layout.
  virtual void ShowInitData(EWidgetTopType type) = 0;
  // Where every coin flight lands.
  virtual engine::GObject* GetCoinAnimTarget() = 0;
  // Where the cash flight lands.
  virtual engine::GObject* GetPaypalAnimTarget() = 0;
  // The coin counter: a count-up step (IsTweenValue, AddNum > 0) adds to the number shown;
  // anything else, or null, shows the stored balance.
  virtual void RefreshCoin(const UICoinSignal* signal) = 0;
  // Flies goldNum coins from a point of the UI root's space onto the counter; each landing
  // counts the counter up by its share (the coins were credited without animation).
  virtual void ShowCoinAnim(engine::Vec3 start, int64_t goldNum) = 0;
  // The lives button, and the cash button while the cash feature is open.
  virtual void ShowPaypal(bool show) = 0;
  virtual void SetBtnReturnCallback(std::function<void()> action) = 0;
  virtual void SetBtnShopCallBack(std::function<void()> action, bool touchable) = 0;
  virtual void SetBtnShopTouch(bool touchable) = 0;
  virtual void SetBtnReturnTouch(bool touchable) = 0;
  virtual void SetTouch(bool touchable) = 0;
  // Return, level chooser and shop buttons (not settings).
  virtual void DisableAllButtons() = 0;
  virtual void EnableAllButtons() = 0;
  virtual EWidgetTopType TopType() const = 0;
  // Whether the bar takes touches (SetTouch).
  virtual bool IsTouch() const { return true; }
  // A child of the bar by name ("BtnReturn", "BtnLevelC", "GroupTLeft", ...), or null.
  virtual engine::GObject* GetTopChild(std::string_view) { return nullptr; }
};

}  // namespace tessary
