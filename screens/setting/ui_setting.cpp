/*
 * Drives the settings screen. OnCreate points the top bar's return button at this screen and wires
 * the three toggles, OnShow loads the saved states into them, and a click on a toggle stores its
 * new state and, for music and sound, tells the audio controller. Leaving runs from the return
 * button through the exit animation to the close signal. Inject has to run before OnCreate; a
 * service it does not find stays null, and the steps that need it are skipped.
 */
#include "screens/setting/ui_setting.h"

#include <string>

#include "board/audio_controller.h"
#include "data/config_controller.h"
#include "data/global_data_controller.h"
#include "data/signals.h"
#include "data/theme_config.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/gui/controller.h"
#include "engine/gui/gbutton.h"
#include "engine/gui/groot.h"
#include "engine/gui/gui_context.h"
#include "ui/PkgSetting/UI_BtnSeleted.h"
#include "ui/PkgSetting/UI_WidgetContent.h"
#include "ui/fgui_ex.h"
#include "ui/global_ui_controller.h"
#include "ui/ui_controller.h"
#include "ui/widget_panel_top.h"

namespace tessary {

namespace {
constexpr const char* kUser = "UISetting";
}

void UISetting::Inject(engine::Container& container) {
  _signalBus = container.TryResolve<engine::SignalBus>();
  _globalData = container.TryResolve<GlobalDataController>();
  _audio = container.TryResolve<AudioController>();
  _config = container.TryResolve<ConfigController>();
  _globalUi = container.TryResolve<GlobalUIController>();
}

void UISetting::OnCreate(const std::shared_ptr<IUIData>&) {
  // Nothing fires a social-login result; the subscription is kept as the screen's contract.
  if (_signalBus) _loginToken = _signalBus->SubscribeScoped<FBLoginSignal>([](FBLoginSignal&) {});
  if (_globalUi)
    if (IWidgetPanelTop* bar = _globalUi->ShowPanelTopWidget(EWidgetTopType::EReturn)) {
      // The bar is not owned by this screen and may keep the callback after it is gone. The weak
      // flag is tested before this is touched: it is expired once the screen is destroyed and
      // false once OnClose has run.
      std::weak_ptr<bool> alive = _alive;
      bar->SetBtnReturnCallback([this, alive] {
        if (!alive.expired() && *alive.lock()) onBtnReturnClick();
      });
    }
  auto* content = m_WidgetContent;
  if (!content) {
    engine::LogWarning("Setting has no WidgetContent; the toggles are not bound", kUser);
    return;
  }
  FGUIEX::OnClickSet(content->m_BtnMusic, [this] { OnMusicChange(); }, true);
  FGUIEX::OnClickSet(content->m_BtnSound, [this] { OnSoundChange(); }, true);
  FGUIEX::OnClickSet(content->m_BtnNoticfi, [this] { OnNotifiChange(); }, true);
  if (content->m_CState) content->m_CState->SetSelectedIndex(1);
}

void UISetting::OnShow(const std::shared_ptr<IUIData>&) {
  auto* content = m_WidgetContent;
  if (content) FGUIEX::UIEnterScale(content);
  engine::Gui().PlaySound(kOpenSound, 1.0f);
  // Paired with the true fired in OnHide; a hide that skipped it would leave the lock signal at
  // false.
  if (_signalBus) _signalBus->Fire(GameLockSignal(false));
  if (!content || !_globalData) return;
  if (content->m_BtnMusic) content->m_BtnMusic->SetSelected(_globalData->IsMusicOn());
  if (content->m_BtnSound) content->m_BtnSound->SetSelected(_globalData->IsSoundOn());
  if (content->m_BtnNoticfi) content->m_BtnNoticfi->SetSelected(_globalData->IsNotiOn());
}

void UISetting::OnHide(const std::shared_ptr<IUIData>&) {
  engine::Gui().PlaySound(kCloseSound, 1.0f);
  if (_signalBus) _signalBus->Fire(GameLockSignal(true));
}

// Clearing the flag turns off the return callback and a pending exit callback, even if something
// still holds the screen object.
void UISetting::OnClose(const std::shared_ptr<IUIData>&) {
  _loginToken.Reset();
  *_alive = false;
}

void UISetting::onBtnReturnClick() {
  // A second tap during the exit animation stops here, so the switch and close signals are not
  // fired twice.
  if (_leaving) return;
  _leaving = true;
  if (_signalBus) _signalBus->Fire(UIPanelSwitchWindowSignal(false));
  std::weak_ptr<bool> alive = _alive;
  engine::SignalBus* bus = _signalBus;
  // Fired when the exit animation ends, or at once without content. If the screen was closed by
  // other means in between, the flag stops a second close signal.
  auto close = [alive, bus] {
    if (!alive.expired() && *alive.lock() && bus)
      bus->Fire(UISignal(std::string(UIController::UI_SETTING), EState::EClose));
  };
  if (m_WidgetContent) FGUIEX::UIExitScale(m_WidgetContent, {}, close);
  else close();
}

std::string UISetting::MusicPath() const {
  // The in-level screen is on the root under its key while a level is shown.
  if (engine::Gui().Root().GetChild(UIController::UI_GAME)) {
    const ThemeConfigData* theme = _config ? _config->GetCurThemeConfigData() : nullptr;
    // The theme row picks the track: a Gamebgmid of 2 gives bg_game2.ogg. Without a config or a
    // current row, the home music is used instead.
    if (theme) return "Assets/AssetBundle/Audio/bg_game" + std::to_string(theme->Gamebgmid()) + ".ogg";
    engine::LogWarning("no current theme row: the home music is taken", kUser);
  }
  return kMainMusic;
}

void UISetting::OnMusicChange() {
  auto* button = m_WidgetContent ? m_WidgetContent->m_BtnMusic : nullptr;
  if (!button) return;
  // The button's own selected state is the new setting; this handler reads it and does not flip
  // it.
  const bool on = button->Selected();
  if (_globalData) _globalData->SetChangeMusic(on);
  if (_audio) _audio->ChangeSetting_Music(on, MusicPath(), false);
}

void UISetting::OnSoundChange() {
  auto* button = m_WidgetContent ? m_WidgetContent->m_BtnSound : nullptr;
  if (!button) return;
  const bool on = button->Selected();
  if (_globalData) _globalData->SetChangeSound(on);
  // The argument is negated here, unlike in the music call: with sound on, the saved value is true
  // and this call gets false.
  if (_audio) _audio->ChangeSetting_Sound(!on);
}

void UISetting::OnNotifiChange() {
  auto* button = m_WidgetContent ? m_WidgetContent->m_BtnNoticfi : nullptr;
  if (!button) return;
  // Notifications are just stored; no other service is told from here.
  if (_globalData) _globalData->SetChangeNoti(button->Selected());
}

}  // namespace tessary
