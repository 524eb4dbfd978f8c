/*
 * Builds a list of themes from the theme table and the player's profile, stores the theme that is
 * tapped and closes the screen through signals. Inject has to run first, since OnCreate already
 * uses the top bar service; OnCreate wires the bar and OnShow fills the list. Taps, the return
 * button and the shop button all meet in onBtnReturn, which plays the exit animation and then asks
 * for the close over the signal bus. The _leaving flag, shared by these three paths, is set there
 * and not reset in this code, so a screen object can leave only once.
 */
#include "screens/theme/ui_theme.h"

#include "data/global_data_controller.h"
#include "data/signals.h"
#include "data/theme_config.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/signal_bus.h"
#include "engine/gui/glist.h"
#include "engine/gui/gloader.h"
#include "engine/gui/gtext_field.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/scroll_pane.h"
#include "framework/lan_system.h"
#include "services/info_controller.h"
#include "ui/PkgTheme/UI_ItemTheme.h"
#include "ui/PkgTheme/UI_WidgetContent.h"
#include "ui/fgui_ex.h"
#include "ui/global_ui_controller.h"
#include "ui/select_page.h"
#include "ui/ui_controller.h"
#include "ui/widget_panel_top.h"

namespace tessary {

namespace {

constexpr const char* kUser = "UITheme";
constexpr const char* kEnterAudio = "Assets/AssetBundle/Audio/panel_enter.ogg";
constexpr const char* kExitAudio = "Assets/AssetBundle/Audio/panel_exit.ogg";

}  // namespace

// Services are optional here: a missing one stays null, and the later steps test each pointer
// before use.
void UITheme::Inject(engine::Container& container) {
  _signalBus = container.TryResolve<engine::SignalBus>();
  _globalUI = container.TryResolve<GlobalUIController>();
  _globalData = container.TryResolve<GlobalDataController>();
  _themes = container.TryResolve<ThemeConfig>();
  _lan = container.TryResolve<LanSystem>();
  _infoController = container.TryResolve<InfoController>();
  if (!_themes) engine::LogWarning("no theme table; the list stays empty", kUser);
}

void UITheme::OnCreate(const std::shared_ptr<IUIData>&) {
  if (_globalUI) _top = _globalUI->ShowPanelTopWidget(EWidgetTopType::EShopAndReturn);
  // The bar outlives the screen: its actions check that the screen is still there.
  std::weak_ptr<engine::GObject> weak = weak_from_this();
  if (_top) {
    // The weak pointer is tested before `this` is touched, because a bar button may be pressed
    // after the screen is destroyed.
    _top->SetBtnReturnCallback([this, weak] {
      if (!weak.expired()) onBtnReturn();
    });
    _top->SetBtnShopCallBack(
        [this, weak] {
          if (!weak.expired()) OnShopClick();
        },
        true);
  }
  if (!m_WidgetContent) {
    engine::LogWarning("Theme has no WidgetContent; nothing is listed", kUser);
    return;
  }
  // The offset is added to the current Y, so it belongs in OnCreate; repeating it on each show
  // would push the group further down.
  if (m_WidgetContent->m_GroupContent_fit)
    m_WidgetContent->m_GroupContent_fit->SetY(m_WidgetContent->m_GroupContent_fit->Y() + FGUIEX::HeightLiuHai());
  _fadeObj = {m_WidgetContent};
}

void UITheme::OnShow(const std::shared_ptr<IUIData>&) {
  if (_signalBus) _signalBus->Fire(UIPanelSwitchWindowSignal(true));
  if (m_WidgetContent) FGUIEX::UIEnterScale(m_WidgetContent, _fadeObj);
  engine::Gui().PlaySound(kEnterAudio, 1.0f);
  std::vector<const ThemeConfigData*> owned, locked;
  if (_themes)
    for (const ThemeConfigData& row : _themes->dataArray) {
      // Ownership is tested before the hidden type, so an owned theme of type 2 is still listed.
      // Without profile data nothing counts as owned, and the visible rows all land in `locked`.
      if (_globalData && _globalData->IsGainThemeId(row.Id())) owned.push_back(&row);
      else if (row.Unlocktype() != kHiddenUnlockType) locked.push_back(&row);
    }
  engine::GList* list = m_WidgetContent ? m_WidgetContent->m_List : nullptr;
  if (!list) {
    engine::LogWarning("Theme has no List; nothing is listed", kUser);
  } else {
    // Items go back to the pool and may return for another theme, so _preTheme is dropped with
    // them and both branches below set page, selection and icon again.
    list->RemoveChildrenToPool();
    _listed.clear();
    _preTheme = nullptr;
    auto name = [this](const ThemeConfigData& row) { return _lan ? _lan->GetLan(row.Themename()) : row.Themename(); };
    int inUse = 0;
    for (size_t i = 0; i < owned.size() + locked.size(); ++i) {
      const bool isOwned = i < owned.size();
      // One index runs over both vectors: with 3 owned and 3 locked themes, i = 4 reads locked[1].
      const ThemeConfigData& row = isOwned ? *owned[i] : *locked[i - owned.size()];
      engine::GObject* made = list->AddItemFromPool();
      auto* item = made ? made->As<PkgTheme::UI_ItemTheme>() : nullptr;
      if (!item) {
        engine::LogWarning("the theme list's item is not a theme item; theme " + std::to_string(row.Id()) + " is skipped",
                           kUser);
        // Returning the wrong item keeps list positions in step with _listed, which gets no id for
        // this row.
        if (made) list->RemoveChildToPool(made);
        continue;
      }
      _listed.push_back(row.Id());
      if (item->m_TxtThemeName) item->m_TxtThemeName->SetText(name(row));
      if (isOwned) {
        const int32_t id = row.Id();
        FGUIEX::OnClickSet(item, [this, item, id] { onThemeClick(item, id); }, true);
        SelectPage(item->m_CShow, 0);
        const std::string icon = UIController::GetThemeIconUrl(row.Bgid());
        if (icon.empty())
          engine::LogWarning("Theme has no icon t" + std::to_string(row.Bgid()) + " for theme " + std::to_string(id) +
                                 "; it is shown without one",
                             kUser);
        if (item->m_Icon) item->m_Icon->SetUrl(icon);
        const bool current = _globalData && id == _globalData->ShowThemeId();
        item->SetSelected(current);
        if (current) {
          _preTheme = item;
          // Taken from the child count and not from i, since skipped rows would make i too large.
          inUse = list->NumChildren() - 1;
        }
      } else {
        SelectPage(item->m_CShow, 1);
        item->SetTouchable(false);
        item->SetSelected(false);
        if (item->m_Icon) item->m_Icon->SetUrl("");
        if (item->m_TxtCondition) item->m_TxtCondition->SetVar("value", std::to_string(row.Unlockcond()))->FlushVars();
      }
    }
    list->ResizeToFit();
    // With no theme in use inUse stays 0 and the first item is shown; an empty list gives null and
    // no scrolling.
    if (engine::GObject* shown = inUse < list->NumChildren() ? list->GetChildAt(inUse) : nullptr) {
      if (engine::ScrollPane* pane = m_WidgetContent->GetScrollPane())
        pane->ScrollToView(engine::Rect{list->X() + shown->X(), list->Y() + shown->Y(), shown->Width(), shown->Height()});
    }
  }
  if (_signalBus) _signalBus->Fire(GameLockSignal(false));
}

void UITheme::OnHide(const std::shared_ptr<IUIData>&) {
  engine::Gui().PlaySound(kExitAudio, 1.0f);
  if (_signalBus) _signalBus->Fire(GameLockSignal(true));
}

void UITheme::onThemeClick(PkgTheme::UI_ItemTheme* item, int32_t themeId) {
  if (_leaving) return;
  // The old item is deselected first, so tapping the theme already in use leaves it selected.
  if (_preTheme) _preTheme->SetSelected(false);
  if (item) item->SetSelected(true);
  if (_globalData) _globalData->SetThemeId(themeId, true);
  _preTheme = item;
  onBtnReturn();
}

void UITheme::onBtnReturn() {
  if (_leaving) return;
  // Set before the first signal, so a handler that calls back into the screen cannot start a
  // second exit.
  _leaving = true;
  engine::SignalBus* bus = _signalBus;
  if (bus) bus->Fire(UIPanelSwitchWindowSignal(false));
  std::weak_ptr<engine::GObject> weak = weak_from_this();
  // Captures the bus and a weak pointer instead of `this`, so it can run after the screen is gone
  // and then sends nothing.
  auto done = [weak, bus] {
    if (!weak.expired() && bus) bus->Fire(UISignal(std::string(UIController::UI_THEME), EState::EClose));
  };
  if (m_WidgetContent) FGUIEX::UIExitScale(m_WidgetContent, _fadeObj, done);
  else done();
}

void UITheme::OnShopClick() {
  // onBtnReturn does not report whether it left, so this check is what keeps a late press from
  // opening the shop.
  if (_leaving) return;
  onBtnReturn();
  if (_infoController) _infoController->OpenShopEventLog();
  if (_signalBus) _signalBus->Fire(UISignal(std::string(UIController::UI_SHOP), EState::EShow));
}

}  // namespace tessary
