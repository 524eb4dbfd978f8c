#pragma once
// The screen manager: a registry of screens by key (UIInfo), and the opening, hiding and
// closing of screens on the UI root of the current UI toolkit context (engine::Gui()).
//
// [SECTION] Rules
//  - A screen class derives from the toolkit class of its package item (usually its
//    generated view, UI_<Key>) and implements ILayout; ScreenClass checks both when the
//    code is compiled. It is made with its default constructor and states its dependencies
//    in a member Inject(Container&), as every injected class does.
//  - Open, first time (Exist false): the screen's packages are added, the binder runs, the
//    item named by the key is built as the screen class, made full-screen, every
//    IUIElementEx widget of its tree is injected and initialised, then the screen itself is
//    injected, then OnCreate. Every open then: on top of the root, OnShow, visible,
//    OnLanguage, and a new open stamp.
//  - Hide keeps the object under the root (invisible, no stamp); close calls OnHide and
//    OnClose and disposes it. A registration whose object left the root in some other way
//    is created anew at its next open.
//  - CurrentUI is the shown screen with the highest stamp; stamps start at 0 and the screen
//    stamped 0 (the first one opened in the run) is never current.
//  - Everything runs on the main thread; screen operations may fire further screen
//    commands, which are carried out at once (re-entrant).
//  - Packages, once added, stay loaded until Dispose; so do the asset references AddPackage
//    took.
#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/di/container.h"
#include "engine/di/lifecycle.h"
#include "engine/di/type_id.h"
#include "engine/gui/gcomponent.h"
#include "engine/gui/groot.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/ui_package.h"
#include "framework/ui_info.h"
#include "framework/ui_types.h"

namespace tessary {

class AssetBundleSystem;

// What a screen class must be: a toolkit component that implements ILayout.
template <class T>
concept ScreenClass = std::derived_from<T, engine::GComponent> && std::derived_from<T, ILayout> &&
                      std::default_initializable<T>;

class UISystem : public engine::IInitializable, public engine::IDisposable {
 public:
  void Inject(engine::Container& container);
  void Initialize() override;
  // Disposes every child of the UI root and removes every UI package.
  void Dispose() override;

  // Registers a screen; a key registered twice is refused with an error line.
  void LoadUIInfo(const std::string& key, UIInfo uiInfo);
  // The registration of a key, or null.
  const UIInfo* GetUIInfo(std::string_view key) const;

  // The one entry for screen commands: EShow opens (as T), EHide hides, EClose closes;
  // any other value does nothing.
  template <ScreenClass T>
  void ExcuteUI(EState eState, const std::string& uiname, const std::shared_ptr<IUIData>& data);
  template <ScreenClass T>
  void OpenUI(const std::string& uiname, const std::shared_ptr<IUIData>& data);
  void HideUI(const std::string& uiname, const std::shared_ptr<IUIData>& data);
  void CloseUI(const std::string& uiname, const std::shared_ptr<IUIData>& data);
  // OnShow and visible for a screen under the root, without a stamp (nothing calls it).
  void ShowUI(const std::string& uiname, const std::shared_ptr<IUIData>& data);

  // The shown screen opened last, or null (see the rules for the first screen).
  ILayout* CurrentUI() const;
  // The class name of a screen object this manager made ("UIMain"); empty when unknown.
  std::string_view ClassNameOf(const ILayout* screen) const;

  // The topmost child of the UI root that is a T (hidden screens included).
  template <class T>
  bool TryGetUIClass(T*& t) const;

  // The package of a package path, added from its bundle on first use (one asset reference);
  // null (logged) when the path is not valid or the package cannot be added.
  engine::UIPackage* AddPackage(const std::string& relativPath);
  // Removes the package and gives back the asset reference AddPackage took.
  void UnloadPackage(const std::string& relativePath);

  // Full-screen (the root's size) at (0, 0); nothing for null.
  static void Resize(engine::GObject* gPanel);
  // Injects and initialises every IUIElementEx component below gcomp (depth first, child
  // order, the count read anew at each step); gcomp itself is not touched.
  static void GetChildsInject(engine::GComponent& gcomp, engine::Container& diContainer);

 private:
  struct ShownScreen {
    ILayout* layout;
    std::weak_ptr<engine::GObject> object;
    int64_t stamp;
  };

  static engine::GRoot& Root() { return engine::Gui().Root(); }
  UIInfo* FindInfo(std::string_view key);
  // The registration's object under the root as a screen, when Exist holds; a registration
  // whose object is gone is reset to "not created" (logged).
  std::shared_ptr<engine::GObject> ExistingScreen(UIInfo& info, const std::string& uiname, ILayout*& layout);
  // Adds the packages and runs the binder; the item to build, or null (logged).
  const engine::PackageItem* PrepareCreate(UIInfo& info, const std::string& uiname);
  bool CheckKind(const engine::GObject& made, const engine::PackageItem& item, std::string_view className) const;
  void InjectCreated(UIInfo& info, engine::GComponent& object);
  void FinishOpen(UIInfo& info, const std::string& uiname, const std::shared_ptr<engine::GObject>& object,
                  ILayout& layout, const std::shared_ptr<IUIData>& data);
  void Forget(const ILayout* layout);

  AssetBundleSystem* _abLoadSystem = nullptr;
  std::vector<ShownScreen> _uiDic;  // shown screens and their open stamps
  int64_t _uiCursor = 0;            // the next open stamp
  std::map<std::string, UIInfo, std::less<>> _dicUiInfo;
  std::map<const ILayout*, std::string, std::less<>> _classNames;
  std::set<std::string, std::less<>> _closing;  // keys whose close is running
};

// [SECTION] Template definitions

template <ScreenClass T>
void UISystem::ExcuteUI(EState eState, const std::string& uiname, const std::shared_ptr<IUIData>& data) {
  switch (eState) {
    case EState::EShow: OpenUI<T>(uiname, data); break;
    case EState::EHide: HideUI(uiname, data); break;
    case EState::EClose: CloseUI(uiname, data); break;
    default: break;
  }
}

template <ScreenClass T>
void UISystem::OpenUI(const std::string& uiname, const std::shared_ptr<IUIData>& data) {
  UIInfo* info = FindInfo(uiname);
  if (!info) return;
  ILayout* layout = nullptr;
  std::shared_ptr<engine::GObject> object = ExistingScreen(*info, uiname, layout);
  if (!info->Exist) {
    const engine::PackageItem* item = PrepareCreate(*info, uiname);
    if (!item) return;
    std::string_view className = engine::TypeName<T>();
    auto screen = std::make_shared<T>();
    if (!CheckKind(*screen, *item, className)) return;
    screen->ConstructFromItem(*item);
    screen->SetName(uiname);
    Resize(screen.get());
    InjectCreated(*info, *screen);  // the widgets first, then the screen
    if (info->DiContainer) info->DiContainer->Inject(*screen);
    const std::size_t colon = className.rfind("::");
    _classNames[static_cast<ILayout*>(screen.get())] =
        std::string(colon == std::string_view::npos ? className : className.substr(colon + 2));
    screen->OnCreate(data);
    layout = screen.get();
    object = std::move(screen);
  }
  if (!object || !layout) return;
  FinishOpen(*info, uiname, object, *layout, data);
}

template <class T>
bool UISystem::TryGetUIClass(T*& t) const {
  const auto& children = Root().Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (T* found = dynamic_cast<T*>(it->get())) {
      t = found;
      return true;
    }
  }
  t = nullptr;
  return false;
}

}  // namespace tessary
