#pragma once
// The label of an answer word and the swipe preview: skinned by the theme, or the selected
// look of the preview.
#include "engine/core/math.h"
#include "engine/di/signal_bus.h"
#include "framework/ui_types.h"
#include "ui/PkgGame/UI_T_LabWord.h"

namespace tessary {

class ConfigController;

class UI_T_LabWord : public PkgGame::UI_T_LabWord, public IUIElementEx {
 public:
  static constexpr const char* _preFix = "t{0}_img_btn3";
  static constexpr engine::Color _selectedColor{83 / 255.0f, 50 / 255.0f, 26 / 255.0f, 1.0f};

  void Inject(engine::Container& container) override;
  void Initialize() override;
  void ShowSelected();
  void Dispose() override;

 private:
  void ApplyTheme();

  engine::SignalBus* _signalBus = nullptr;
  ConfigController* _configController = nullptr;
  engine::ScopedSignalToken _themeToken;
};

}  // namespace tessary
