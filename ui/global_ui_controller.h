#pragma once
// The UI that belongs to no screen: the top bar (made at its first request, kept on the UI
// root for the whole game scene) and the modal got-it tip panel (made at start, shown by
// AddTip, locking the board while it is up). Screens re-arrange the top bar with
// ShowPanelTopWidget when they are created or shown.
//
// The tip panel is PkgCommon's "WidgetTipPanel" (child "WidgetTip_GotIt" with the text
// "TxtTip" and the button "BtnGotIt"; transitions "EffShow" and "EffHide"). The top bar is
// made from PkgCommon's "WidgetPanelTop" only when a class implementing IWidgetPanelTop is
// registered for that item; until then it is skipped with one log line.
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/di/container.h"
#include "engine/di/lifecycle.h"
#include "engine/di/signal_bus.h"
#include "ui/board_lock.h"
#include "ui/widget_top_type.h"

namespace engine {
class GComponent;
class GObject;
class Transition;
}  // namespace engine

namespace tessary {

class IWidgetPanelTop;

class GlobalUIController : public engine::IInitializable, public engine::IDisposable {
 public:
  static constexpr const char* kTipPanelItem = "WidgetTipPanel";
  static constexpr const char* kTopBarItem = "WidgetPanelTop";

  GlobalUIController() = default;
  ~GlobalUIController() override;
  GlobalUIController(const GlobalUIController&) = delete;
  GlobalUIController& operator=(const GlobalUIController&) = delete;

  void Inject(engine::Container& container);
  // Makes the tip panel.
  void Initialize() override;
  // Disposes the tip panel, then the top bar (giving the board back if the tip holds it).
  void Dispose() override;

  // The top bar if it was made, else null; does not make it.
  IWidgetPanelTop* WidgetPanelTop() const { return _widgetPanelTopBtn; }
  // The top bar, made at the first call; null while its class is not registered.
  IWidgetPanelTop* GetWidgetPanelTop();
  // The top bar arranged for a screen's layout (null as above).
  IWidgetPanelTop* ShowPanelTopWidget(EWidgetTopType type);
  // Shows the got-it tip with the text and locks the board until "got it".
  void AddTip(const std::string& tip);
  // Flies reward coins from a point of the UI root's space into the top bar's coin counter
  // (the coins were credited by the caller).
  void ShowRewardCoinAnim(int goldNum, engine::Vec3 startPos);

  // The tip panel (null when its package item is missing).
  engine::GComponent* TipPanel() const { return _tipPanel.get(); }
  engine::GObject* TipGotItButton() const { return _btnGotIt; }

 private:
  void CreateTipPanel();
  void OnGotIt();
  void StopTransitions();

  engine::SignalBus* _signalBus = nullptr;
  engine::Container* _container = nullptr;
  std::shared_ptr<engine::GComponent> _tipPanel;
  engine::GObject* _txtTip = nullptr;
  engine::GObject* _btnGotIt = nullptr;
  engine::Transition* _effShow = nullptr;
  engine::Transition* _effHide = nullptr;
  int _tipRemovedListener = 0;
  BoardLock _tipLock;
  std::shared_ptr<engine::GObject> _widgetPanelTop;
  IWidgetPanelTop* _widgetPanelTopBtn = nullptr;
  bool _topBarMissingLogged = false;
};

}  // namespace tessary
