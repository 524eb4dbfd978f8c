#pragma once
// The settings window: background music, sound effects and notifications, each a toggle
// whose selected state is the stored setting (saved at each change, read at each open).
// The top bar's return button and the back key switch the layout back and close it; the
// board is locked while it is open.
#include <memory>

#include "engine/di/signal_bus.h"
#include "framework/ui_types.h"
#include "ui/PkgSetting/UI_Setting.h"

namespace engine {
class Container;
}

namespace tessary {

class AudioController;
class ConfigController;
class GlobalDataController;
class GlobalUIController;

class UISetting : public PkgSetting::UI_Setting, public ILayout {
 public:
  static constexpr const char* kOpenSound = "Assets/AssetBundle/Audio/panel_enter.ogg";
  static constexpr const char* kCloseSound = "Assets/AssetBundle/Audio/panel_exit.ogg";
  static constexpr const char* kMainMusic = "Assets/AssetBundle/Audio/bg_main.ogg";

  void Inject(engine::Container& container);
  void OnCreate(const std::shared_ptr<IUIData>& data) override;
  void OnShow(const std::shared_ptr<IUIData>& data) override;
  void OnLanguage() override {}
  void OnHide(const std::shared_ptr<IUIData>& data) override;
  void OnClose(const std::shared_ptr<IUIData>& data) override;
  void OnBackClick() override { onBtnReturnClick(); }

  void onBtnReturnClick();
  void OnMusicChange();
  void OnSoundChange();
  void OnNotifiChange();

  bool IsLeaving() const { return _leaving; }
  // The in-level music of the current theme, or the home music outside a level.
  std::string MusicPath() const;

 private:
  engine::SignalBus* _signalBus = nullptr;
  GlobalDataController* _globalData = nullptr;
  AudioController* _audio = nullptr;
  ConfigController* _config = nullptr;
  GlobalUIController* _globalUi = nullptr;
  engine::ScopedSignalToken _loginToken;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  bool _leaving = false;  // the return has started: a second one closes nothing more
};

}  // namespace tessary
