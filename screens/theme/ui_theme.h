#pragma once
// The theme chooser: the owned themes (the one in use selected), then the locked ones with
// their unlock condition (a locked theme of unlock type 2 is left out). A tap on an owned
// theme makes it the theme in use and leaves; the return button, the back key and the shop
// button leave too. Leaving happens once: the first way out wins, and the screen closes
// after its exit animation, so every open builds the list anew.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ui_types.h"
#include "ui/PkgTheme/UI_Theme.h"

namespace engine {
class Container;
class GObject;
class SignalBus;
}  // namespace engine

namespace tessary {

class GlobalDataController;
class GlobalUIController;
class InfoController;
class IWidgetPanelTop;
class LanSystem;
struct ThemeConfig;

namespace PkgTheme {
class UI_ItemTheme;
}

class UITheme : public PkgTheme::UI_Theme, public ILayout {
 public:
  static constexpr int32_t kHiddenUnlockType = 2;

  void Inject(engine::Container& container);
  void OnCreate(const std::shared_ptr<IUIData>& data) override;
  void OnShow(const std::shared_ptr<IUIData>& data) override;
  void OnLanguage() override {}
  void OnHide(const std::shared_ptr<IUIData>& data) override;
  void OnClose(const std::shared_ptr<IUIData>&) override {}
  void OnBackClick() override { onBtnReturn(); }

  void onThemeClick(PkgTheme::UI_ItemTheme* item, int32_t themeId);
  void onBtnReturn();
  void OnShopClick();

  // The theme ids in list order, owned first.
  const std::vector<int32_t>& ListedThemes() const { return _listed; }
  PkgTheme::UI_ItemTheme* SelectedItem() const { return _preTheme; }
  bool IsLeaving() const { return _leaving; }

 private:
  engine::SignalBus* _signalBus = nullptr;
  GlobalUIController* _globalUI = nullptr;
  GlobalDataController* _globalData = nullptr;
  const ThemeConfig* _themes = nullptr;
  const LanSystem* _lan = nullptr;
  InfoController* _infoController = nullptr;
  IWidgetPanelTop* _top = nullptr;
  PkgTheme::UI_ItemTheme* _preTheme = nullptr;
  std::vector<engine::GObject*> _fadeObj;
  std::vector<int32_t> _listed;
  bool _leaving = false;
};

}  // namespace tessary
