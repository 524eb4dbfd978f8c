/*
 * Runs the rules panel from opening to closing. OnCreate takes the name of the screen to return to
 * out of the record and wires the close button, OnShow plays the entrance, and OnCloseClick plays
 * the exit and then fires the signals. Inject has to come first, since without a signal bus the
 * close fires nothing.
 */
#include "screens/rule/ui_rule.h"

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "data/signals.h"
#include "services/rule_data.h"
#include "ui/PkgCommon/UI_BtnClose.h"
#include "ui/PkgCommon/UI_WidgetQoRule.h"
#include "ui/fgui_ex.h"
#include "ui/ui_controller.h"

namespace tessary {

namespace {
constexpr const char* kUser = "UIRule";
}

void UIRule::Inject(engine::Container& container) { _signalBus = container.TryResolve<engine::SignalBus>(); }

void UIRule::OnCreate(const std::shared_ptr<IUIData>& data) {
  if (data) {
    if (auto* rule = dynamic_cast<RuleData*>(data.get()))
      _preUI = rule->PreUI;
    else
      engine::LogWarning("Rule was given a record that is not RuleData; closing reopens nothing", kUser);
  }
  if (!m_Content || !m_Content->m_BtnClose) {
    engine::LogWarning("Rule has no Content/BtnClose; only the back key closes it", kUser);
    return;
  }
  FGUIEX::OnClickSet(m_Content->m_BtnClose, [this] { OnCloseClick(); }, true);
}

void UIRule::OnShow(const std::shared_ptr<IUIData>&) {
  if (m_Content) FGUIEX::UIEnterScale(m_Content);
}

void UIRule::OnCloseClick() {
  if (_closing) return;
  _closing = true;
  engine::SignalBus* bus = _signalBus;
  std::string preUI = _preUI;
  std::weak_ptr<engine::GObject> weak = weak_from_this();
  // Runs after the exit animation, so it holds a weak pointer and copies instead of this. The
  // close signal may destroy the screen, and the show signal after it needs just the copied bus
  // and name.
  auto close = [weak, bus, preUI] {
    if (weak.expired() || !bus) return;
    bus->Fire(UISignal(std::string(UIController::UI_RULE), EState::EClose));
    if (!preUI.empty()) bus->Fire(UISignal(preUI, EState::EShow));
  };
  if (m_Content)
    FGUIEX::UIExitScale(m_Content, {}, close);
  else
    close();
}

}  // namespace tessary
