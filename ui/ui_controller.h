#pragma once
// The screen router of the game scene: registers the twenty screens with the screen
// manager, turns every UISignal into an open, hide or close of the screen of that key,
// keeps the set of running screen names, hands the back key to the current screen, and
// injects widgets that are made at run time.
//
// Screens are opened, hidden and closed only by firing UISignal; routing is synchronous,
// so a UISignal fired from inside a screen operation is carried out before Fire returns.
// A screen key whose class is not in the UIClassTable is still registered: opening it
// writes one log line and does nothing. The router holds keys, packages and flags only; the
// class of each key is set by the screens' installer (screens/screen_classes.h).
#include <concepts>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "engine/di/container.h"
#include "engine/di/lifecycle.h"
#include "engine/di/signal_bus.h"
#include "framework/ui_types.h"
#include "ui/widget_top_type.h"

namespace engine {
class Input;
}

namespace tessary {

class UISystem;
class UIClassTable;
struct UISignal;

class UIController : public engine::IInitializable, public engine::ITickable, public engine::IDisposable {
 public:
  // [SECTION] packages
  static constexpr std::string_view PKG_COMMON = "PkgCommon";
  static constexpr std::string_view PKG_GIFT = "PkgGift";
  static constexpr std::string_view PKG_THEMEICON = "PkgDynamic_ThemeIcon";
  static constexpr std::string_view PKG_GAME = "PkgGame";
  static constexpr std::string_view PKG_SHOP = "PkgShop";
  static constexpr std::string_view PKG_LEVEL = "PkgLevelChoose";
  // The folder below "Assets/AssetBundle/" that holds one folder per UI package.
  static constexpr std::string_view kUIFolder = "UI";
  static constexpr std::string_view PATH_THEMEICONPKG = "UI/PkgDynamic_ThemeIcon/PkgDynamic_ThemeIcon";

  // [SECTION] screen keys, in registration order
  static constexpr std::string_view UI_LOADING = "Loading";
  static constexpr std::string_view UI_MAIN = "Main";
  static constexpr std::string_view UI_GAME = "Game";
  static constexpr std::string_view UI_LEVEL = "Level";
  static constexpr std::string_view UI_SETTING = "Setting";
  static constexpr std::string_view UI_WORDS = "Words";
  static constexpr std::string_view UI_SHOP = "Shop";
  static constexpr std::string_view UI_THEME = "Theme";
  static constexpr std::string_view UI_TOP = "TopPanel";
  static constexpr std::string_view UI_DAILY = "Daily";
  static constexpr std::string_view UI_TUTORIAL = "TutorialPanel";
  static constexpr std::string_view UI_INSTTIP = "InstTip";
  static constexpr std::string_view UI_INSTTIP_Dialog = "InstTipPanel";
  static constexpr std::string_view UI_LIMITGIFTPANEL = "LimitGiftPanel";
  static constexpr std::string_view UI_TIXIAN = "QoTixian";
  static constexpr std::string_view UI_QOEVENT = "QoEvent";
  static constexpr std::string_view UI_RULE = "Rule";
  static constexpr std::string_view UI_CHECKOUT = "Checkout";
  static constexpr std::string_view UI_GIFT = "Gift";
  static constexpr std::string_view UI_REVIVE = "Revive";

  // [SECTION] sorting orders on the UI root (higher draws on top)
  static constexpr int32_t ORDER_Loading = 2147483647;
  static constexpr int32_t ORDER_TOP = 2147483147;
  static constexpr int32_t ORDER_GFIT = 2147483146;
  static constexpr int32_t ORDER_TUTORIAL = 2147482647;
  static constexpr int32_t ORDER_DailyResultItem = 2147482645;
  static constexpr int32_t ORDER_TopWidgetBtn = 2147473647;

  // One screen registration of the router's table.
  struct ScreenRegistration {
    std::string_view key;
    std::string_view package;
    bool isClosePkg;   // the registration's unload flag
    bool hasBinder;    // the package's binder runs before each creation
  };
  // The twenty registrations, in order.
  static const ScreenRegistration kScreens[20];

  void Inject(engine::Container& container);
  void Initialize() override;
  // The back key, at most once per frame.
  void Tick() override;
  void Dispose() override;

  void OnUISignalHandler(UISignal& signal);
  // True while the name is in the running set (shown at least once and not closed since).
  bool HasUI(std::string_view name) const;

  // Injects a widget made at run time through the scene's container, then initialises it.
  template <class T>
    requires std::derived_from<T, engine::IInitializable>
  void DynamicItemInject(T& item) {
    if (_diContainer) _diContainer->Inject(item);
    item.Initialize();
  }

  // Package item URLs of icons ("" when the package or item is not loaded).
  static std::string GetThemeIconUrl(int themeId);
  static std::string GetLimitGiftIconUrl(int id);
  static std::string GetCommonIconUrl(std::string_view iconName);
  // "UI/<package>/<package>".
  static std::string PackagePath(std::string_view package);

 private:
  void AddCommonPackages();
  void RegisterScreens();
  void Route(const ScreenRegistration& screen, UISignal& signal);

  UISystem* _uiSystem = nullptr;
  engine::Container* _diContainer = nullptr;
  engine::SignalBus* _signalBus = nullptr;
  engine::Input* _input = nullptr;
  UIClassTable* _classes = nullptr;
  std::set<std::string, std::less<>> _runingUI;
  engine::SignalToken _uiSignalToken;
  int64_t _backFrame = -1;  // the frame whose back key was handled
};

}  // namespace tessary
