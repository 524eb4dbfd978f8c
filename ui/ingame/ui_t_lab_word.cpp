/*
 * Skins the label with the current theme's button image. Initialize applies the theme once and
 * subscribes for later changes; without a configuration the icon is left as it is.
 */
#include "ui/ingame/ui_t_lab_word.h"

#include <string>

#include "data/config_controller.h"
#include "data/signals.h"
#include "data/theme_config.h"
#include "engine/di/container.h"
#include "ui/ui_controller.h"

namespace tessary {

void UI_T_LabWord::Inject(engine::Container& container) {
  _signalBus = container.TryResolve<engine::SignalBus>();
  _configController = container.TryResolve<ConfigController>();
}

void UI_T_LabWord::Initialize() {
  // The token check keeps a repeated Initialize from subscribing twice.
  if (_signalBus && !_themeToken.IsValid())
    _themeToken = _signalBus->SubscribeScoped<UIThemeSignal>([this](UIThemeSignal&) { ApplyTheme(); });
  ApplyTheme();
}

void UI_T_LabWord::ApplyTheme() {
  if (!_configController) return;
  const ThemeConfigData* theme = _configController->GetCurThemeConfigData();
  if (!theme) return;
  // A btnnormalcolor of 2 gives "t2_img_btn3".
  SetIconUrl(UIController::GetCommonIconUrl("t" + std::to_string(theme->btnnormalcolor) + "_img_btn3"));
}

void UI_T_LabWord::ShowSelected() {
  SetTitleColor(_selectedColor);
  SetIconUrl(UIController::GetCommonIconUrl("lab_preview"));
}

void UI_T_LabWord::Dispose() {
  // The handler captures this, so it is dropped before the base class is torn down.
  _themeToken.Reset();
  PkgGame::UI_T_LabWord::Dispose();
}

}  // namespace tessary
