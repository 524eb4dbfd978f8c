/*
 * Turns UISignals into calls on the screen manager, driven by one fixed table, kScreens. Inject
 * takes the services from the container; Initialize loads the common packages, hands each table
 * row to the manager as a UIInfo and only then subscribes, so that a signal finds its screen
 * registered. From there OnUISignalHandler updates the running set and Route picks the screen's
 * class, or falls back to a hide or close by name. Tick passes the back key to the current screen,
 * and Dispose ends the routing by dropping the subscription.
 */
#include "ui/ui_controller.h"

#include "data/global_const.h"
#include "data/signals.h"
#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/gui/groot.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/ui_package.h"
#include "engine/input/input.h"
#include "framework/ui_system.h"
#include "ui/ui_class_table.h"

namespace tessary {

namespace {

constexpr std::string_view kContext = "UIController";

std::string_view StateName(EState state) {
  switch (state) {
    case EState::EShow: return "EShow";
    case EState::EHide: return "EHide";
    case EState::EClose: return "EClose";
  }
  return "?";
}

}  // namespace

// The PkgCommon rows leave the binder flag false because that binder already runs once in
// AddCommonPackages. The size is written out here and in the header: with too few rows, the rest
// would be registered under empty keys.
const UIController::ScreenRegistration UIController::kScreens[20] = {
    {UI_LOADING, "PkgLoading", true, true},
    {UI_MAIN, "PkgMain", true, true},
    {UI_GAME, "PkgGame", true, true},
    {UI_LEVEL, "PkgLevelChoose", true, true},
    {UI_SETTING, "PkgSetting", true, true},
    {UI_WORDS, "PkgWords", true, true},
    {UI_SHOP, "PkgShop", true, true},
    {UI_THEME, "PkgTheme", true, true},
    {UI_TOP, "PkgCommon", false, false},
    {UI_DAILY, "PkgDaily", true, true},
    {UI_TUTORIAL, "PkgCommon", false, false},
    {UI_INSTTIP, "PkgCommon", false, false},  // UIInstPanel (the key and the class cross)
    {UI_INSTTIP_Dialog, "PkgCommon", false, false},  // UIInstTip
    {UI_LIMITGIFTPANEL, "PkgCommon", false, false},
    {UI_TIXIAN, "PkgCommon", false, false},
    {UI_QOEVENT, "PkgCommon", false, false},
    {UI_RULE, "PkgCommon", false, false},
    {UI_CHECKOUT, "PkgCommon", false, false},
    {UI_GIFT, "PkgGift", false, true},
    {UI_REVIVE, "PkgCommon", false, false},
};

// The input and the class table are optional and may stay null, so each use of them is checked.
void UIController::Inject(engine::Container& container) {
  _uiSystem = container.Resolve<UISystem>();
  _diContainer = &container;
  _signalBus = container.Resolve<engine::SignalBus>();
  _input = container.TryResolve<engine::Input>();
  _classes = container.TryResolve<UIClassTable>();
}

std::string UIController::PackagePath(std::string_view package) {
  return std::string(kUIFolder) + "/" + std::string(package) + "/" + std::string(package);
}

// [SECTION] start-up

void UIController::Initialize() {
  // Dispose leaves the set filled, so without this a second Initialize would still report the old
  // screens as running.
  _runingUI.clear();
  engine::GuiContext& gui = engine::Gui();
  gui.SetDefaultFont("Lato");
  gui.Root().SetContentScaleFactor(GlobalConst::DesignWidth, GlobalConst::DesignHeight,
                                   engine::ScreenMatchMode::MatchWidthOrHeight);
  // The toolkit draws the root in its own pass after the scene's cameras, so there is no
  // UI camera whose layers or depth would be set here.
  if (!_input) engine::LogWarning("UIController: no input is bound; the back key is not handled", kContext);
  if (!_classes) engine::LogWarning("UIController: no screen class table is bound; no screen can open", kContext);
  if (!_uiSystem) {
    engine::LogError("UIController: no screen manager; screens are neither registered nor routed", kContext);
    return;
  }
  AddCommonPackages();
  RegisterScreens();
  if (_signalBus) _uiSignalToken = _signalBus->Subscribe<UISignal>(this, &UIController::OnUISignalHandler);
}

// Uses _uiSystem unchecked, so Initialize must test it first. Each binder runs right after its
// package is added.
void UIController::AddCommonPackages() {
  auto bind = [this](std::string_view package) {
    if (!_classes) return;
    // FindBinder gives an empty function for an unknown package, and calling that would throw.
    if (auto binder = _classes->FindBinder(package)) binder();
  };
  _uiSystem->AddPackage(PackagePath(PKG_COMMON));
  _uiSystem->AddPackage(std::string(PATH_THEMEICONPKG));
  bind(PKG_COMMON);
  _uiSystem->AddPackage(PackagePath(PKG_GAME));
  bind(PKG_GAME);
}

void UIController::RegisterScreens() {
  for (const ScreenRegistration& screen : kScreens) {
    UIInfo info;
    info.UIPKgPath = PackagePath(screen.package);
    info.IsClosePKg = screen.isClosePkg;
    info.DiContainer = _diContainer;
    // The stored function keeps the raw table pointer, so the table must still exist when the
    // manager runs it. The package view refers to a string literal and stays valid.
    if (screen.hasBinder) {
      // Looked up at each creation, so a binder added to the table later still runs.
      info.Bind = [classes = _classes, package = screen.package] {
        if (!classes) return;
        if (auto binder = classes->FindBinder(package)) binder();
      };
    }
    _uiSystem->LoadUIInfo(std::string(screen.key), std::move(info));
  }
}

void UIController::Dispose() {
  if (_signalBus && _uiSignalToken) _signalBus->TryUnsubscribe(_uiSignalToken);
  // With the token reset, a second Dispose has nothing left to unsubscribe.
  _uiSignalToken = {};
}

// [SECTION] routing

void UIController::OnUISignalHandler(UISignal& signal) {
  // The set changes before routing, so a screen operation that asks HasUI already sees the new
  // state. Names that match no screen are kept too, and a hide leaves the set as it is.
  if (signal.eState == EState::EShow) _runingUI.insert(signal.Name);
  if (signal.eState == EState::EClose) {
    auto it = _runingUI.find(signal.Name);
    if (it != _runingUI.end()) _runingUI.erase(it);
  }
  for (const ScreenRegistration& screen : kScreens) {
    // The match is exact: "main" finds no row, so it only enters the running set.
    if (screen.key != signal.Name) continue;
    // Registered and fired by the limited-offer service, but routed nowhere: the pack is
    // never shown.
    if (screen.key == UI_LIMITGIFTPANEL) return;
    Route(screen, signal);
    return;
  }
}

void UIController::Route(const ScreenRegistration& screen, UISignal& signal) {
  if (screen.key == UI_SHOP) engine::Log("UIController -> UI_SHOP", kContext);
  if (screen.key == UI_INSTTIP_Dialog) engine::Log(" InstTipPanel : " + std::string(StateName(signal.eState)), kContext);
  if (!_uiSystem) return;
  const std::string name(screen.key);
  const UIClassTable::Opener* opener = _classes ? _classes->FindScreen(screen.key) : nullptr;
  // A class that is set handles all three states; the switch below serves only keys without one.
  if (opener) {
    // A copy: the screen's own operations may change the table while it runs.
    UIClassTable::Opener run = *opener;
    run(*_uiSystem, signal.eState, name, signal.data);
    return;
  }
  // Hide and close need just the name, so they still reach the manager when no class is known.
  switch (signal.eState) {
    case EState::EShow:
      engine::LogWarning("UIController: no screen class is set for \"" + name + "\"; the screen is not opened",
                         kContext);
      break;
    case EState::EHide: _uiSystem->HideUI(name, signal.data); break;
    case EState::EClose: _uiSystem->CloseUI(name, signal.data); break;
  }
}

bool UIController::HasUI(std::string_view name) const { return _runingUI.contains(name); }

// [SECTION] back key

void UIController::Tick() {
  if (!_input || !_input->BackPressed() || !_uiSystem) return;
  const int64_t frame = engine::Time().FrameCount();
  if (frame == _backFrame) return;
  // Stored before the screen is called, so a further Tick in this frame stops above, even one made
  // from inside OnBackClick.
  _backFrame = frame;
  ILayout* current = _uiSystem->CurrentUI();
  if (!current) return;
  current->OnBackClick();
  // The back click may have closed the screen, so the current one is asked for again and the old
  // pointer is not used.
  if (ILayout* now = _uiSystem->CurrentUI())
    engine::Log("=====> CurrentUI : " + std::string(_uiSystem->ClassNameOf(now)), kContext);
}

// [SECTION] icons

std::string UIController::GetThemeIconUrl(int themeId) {
  std::string item = "t";
  item += std::to_string(themeId);
  return engine::UIPackage::GetItemURL(PKG_THEMEICON, item);
}

// Id 3 looks up the item "icon_lg_3" in PkgCommon.
std::string UIController::GetLimitGiftIconUrl(int id) {
  std::string item = "icon_lg_";
  item += std::to_string(id);
  return engine::UIPackage::GetItemURL(PKG_COMMON, item);
}

std::string UIController::GetCommonIconUrl(std::string_view iconName) {
  return engine::UIPackage::GetItemURL(PKG_COMMON, iconName);
}

}  // namespace tessary
