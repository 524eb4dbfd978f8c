/*
 * Opens, hides and closes registered screens as children of the UI root and loads the packages
 * they are built from. An open looks up the registration, takes the living object from
 * ExistingScreen or builds one by way of PrepareCreate, CheckKind and InjectCreated, and passes it
 * to FinishOpen. UIInfo::Exist decides between reuse and creation, while _uiDic holds the stamps
 * CurrentUI compares. Screen callbacks may call back into the manager, so owning handles are held
 * across them and state is checked again afterwards.
 */
#include "framework/ui_system.h"

#include <algorithm>

#include "engine/bundle/bundle_archive.h"
#include "engine/core/log.h"
#include "engine/gui/package_item.h"
#include "framework/asset_bundle_system.h"

namespace tessary {

namespace {

constexpr std::string_view kContext = "UISystem";

// Gives "PkgGame" for "UI/PkgGame/PkgGame" and the whole text when there is no slash. The result
// points into path.
std::string_view PackageName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

void UISystem::Inject(engine::Container& container) { _abLoadSystem = container.TryResolve<AssetBundleSystem>(); }

void UISystem::Initialize() { _uiDic.clear(); }

void UISystem::Dispose() {
  // Children go while their packages are still loaded. Registrations stay with Exist unchanged, so
  // the next open finds no child and ExistingScreen resets the flag.
  Root().RemoveChildren(0, -1, true);
  engine::UIPackage::RemoveAllPackages();
  _uiDic.clear();
  _classNames.clear();
}

// [SECTION] registry

void UISystem::LoadUIInfo(const std::string& key, UIInfo uiInfo) {
  if (_dicUiInfo.contains(key)) {
    engine::LogError("UISystem: the screen " + key + " is registered already; the second registration is refused",
                     kContext);
    return;
  }
  _dicUiInfo.emplace(key, std::move(uiInfo));
}

const UIInfo* UISystem::GetUIInfo(std::string_view key) const {
  auto it = _dicUiInfo.find(key);
  return it == _dicUiInfo.end() ? nullptr : &it->second;
}

// Nothing here erases a registration and std::map keeps its nodes in place, so the pointer stays
// valid while callbacks register or open other screens.
UIInfo* UISystem::FindInfo(std::string_view key) {
  auto it = _dicUiInfo.find(key);
  return it == _dicUiInfo.end() ? nullptr : &it->second;
}

// [SECTION] open

std::shared_ptr<engine::GObject> UISystem::ExistingScreen(UIInfo& info, const std::string& uiname, ILayout*& layout) {
  // A null result has two meanings for OpenUI: with Exist false it builds a new object, with Exist
  // still true (a child that is not an ILayout) it gives up.
  layout = nullptr;
  if (!info.Exist) return nullptr;
  engine::GObject* child = Root().GetChild(uiname);
  if (!child) {
    // The object left the root without a close (disposed by someone else, or the root was
    // emptied): make a new one rather than refusing every later open.
    engine::LogWarning("UISystem: the screen " + uiname + " is no longer under the UI root; it is created anew",
                       kContext);
    const engine::GRoot* root = &Root();
    // Drops every entry whose object is not a live child of the root, since the lost screen's own
    // layout pointer is not known here.
    std::erase_if(_uiDic, [root](const ShownScreen& s) {
      std::shared_ptr<engine::GObject> object = s.object.lock();
      return !object || object->IsDisposed() || object->Parent() != root;
    });
    info.Exist = false;
    return nullptr;
  }
  layout = dynamic_cast<ILayout*>(child);
  if (!layout) {
    engine::LogError("UISystem: the root's child " + uiname + " is not a screen; it is not opened", kContext);
    return nullptr;
  }
  return Root().ShareChild(child);
}

const engine::PackageItem* UISystem::PrepareCreate(UIInfo& info, const std::string& uiname) {
  if (!info.DependPkg.empty()) AddPackage(info.DependPkg);
  engine::UIPackage* package = AddPackage(info.UIPKgPath);
  // Runs before OpenUI builds the item, so the children can be made as their bound classes; it
  // runs even when the package failed to load.
  info.InvokeBind();
  if (!package) return nullptr;
  const engine::PackageItem* item = package->GetItemByName(uiname);
  if (!item || item->type != engine::PackageItemType::Component) {
    engine::LogError("UISystem: the package " + package->Name() + " has no component " + uiname +
                         "; the screen is not opened",
                     kContext);
    return nullptr;
  }
  return item;
}

bool UISystem::CheckKind(const engine::GObject& made, const engine::PackageItem& item,
                         std::string_view className) const {
  if (made.Type() == item.objectType) return true;
  engine::LogError("UISystem: the screen class " + std::string(className) + " is not of the kind of the item " +
                       item.name + " (" + item.URL() + "); the screen is not opened",
                   kContext);
  return false;
}

void UISystem::InjectCreated(UIInfo& info, engine::GComponent& object) {
  if (!info.DiContainer) {
    engine::LogWarning("UISystem: the screen " + object.Name() + " has no container; it and its widgets are not injected",
                       kContext);
    return;
  }
  GetChildsInject(object, *info.DiContainer);
}

void UISystem::FinishOpen(UIInfo& info, const std::string& uiname, const std::shared_ptr<engine::GObject>& object,
                          ILayout& layout, const std::shared_ptr<IUIData>& data) {
  // Set before the callbacks so that a close from inside OnShow, which clears the flag, has the
  // last word.
  info.Exist = true;
  engine::GRoot& root = Root();
  if (!root.AddChild(object)) return;
  // A screen may close itself (or be closed) from inside its own OnShow or OnLanguage.
  auto stillOpen = [&] { return !object->IsDisposed() && object->Parent() == &root; };
  layout.OnShow(data);
  if (!stillOpen()) return;
  object->SetVisible(true);
  layout.OnLanguage();
  if (!stillOpen()) return;
  // Later commands find the screen by this name, so a rename made in OnShow or OnLanguage does not
  // last.
  object->SetName(uiname);
  // One entry per screen: a shown one only gets a new stamp, a hidden one was forgotten and is
  // added again. Opening A, B, then A in a new manager gives A 0, B 1, then A 2.
  auto it = std::find_if(_uiDic.begin(), _uiDic.end(), [&](const ShownScreen& s) { return s.layout == &layout; });
  if (it == _uiDic.end()) {
    _uiDic.push_back({&layout, object, _uiCursor});
  } else {
    it->object = object;
    it->stamp = _uiCursor;
  }
  ++_uiCursor;
}

// [SECTION] hide, close, show

void UISystem::Forget(const ILayout* layout) {
  std::erase_if(_uiDic, [&](const ShownScreen& s) { return s.layout == layout; });
}

void UISystem::HideUI(const std::string& uiname, const std::shared_ptr<IUIData>& data) {
  if (!FindInfo(uiname)) return;
  engine::GObject* child = Root().GetChild(uiname);
  if (!child) return;
  auto* layout = dynamic_cast<ILayout*>(child);
  if (!layout) {
    engine::LogError("UISystem: the root's child " + uiname + " is not a screen; it is not hidden", kContext);
    return;
  }
  std::shared_ptr<engine::GObject> keep = Root().ShareChild(child);
  Forget(layout);
  layout->OnHide(data);
  keep->SetVisible(false);
}

void UISystem::CloseUI(const std::string& uiname, const std::shared_ptr<IUIData>& data) {
  UIInfo* info = FindInfo(uiname);
  if (!info) return;
  // A close asked for from inside the same screen's OnHide or OnClose is the close in progress.
  if (!_closing.contains(uiname)) {
    if (engine::GObject* child = Root().GetChild(uiname)) {
      std::shared_ptr<engine::GObject> keep = Root().ShareChild(child);
      if (auto* layout = dynamic_cast<ILayout*>(child)) {
        // Without the mark, a CloseUI call from OnClose would run OnClose again and recurse; the
        // nested call now only clears Exist.
        _closing.insert(uiname);
        Forget(layout);
        layout->OnHide(data);
        layout->OnClose(data);
        _closing.erase(uiname);
        // Names are keyed by address, which a later screen may get again once this object is
        // freed; the name can still be asked for during the callbacks.
        _classNames.erase(layout);
        Forget(layout);  // in case it was opened again from inside its own close
      } else {
        engine::LogError("UISystem: the root's child " + uiname + " is not a screen; it is disposed", kContext);
      }
      keep->Dispose();
    }
  }
  // Comes last because an open from inside OnClose sets Exist to true again; it also clears the
  // flag when the object had already left the root.
  info->Exist = false;
}

void UISystem::ShowUI(const std::string& uiname, const std::shared_ptr<IUIData>& data) {
  if (!FindInfo(uiname)) return;
  engine::GObject* child = Root().GetChild(uiname);
  auto* layout = child ? dynamic_cast<ILayout*>(child) : nullptr;
  if (!layout) return;
  std::shared_ptr<engine::GObject> keep = Root().ShareChild(child);
  layout->OnShow(data);
  keep->SetVisible(true);
}

// [SECTION] queries

ILayout* UISystem::CurrentUI() const {
  ILayout* current = nullptr;
  int64_t best = 0;
  const engine::GRoot& root = Root();
  for (const ShownScreen& shown : _uiDic) {
    std::shared_ptr<engine::GObject> object = shown.object.lock();
    if (!object || object->IsDisposed() || object->Parent() != &root) continue;
    // With stamps 0, 1 and 2 this picks 2; with stamp 0 alone the strict comparison fails and the
    // result is null.
    if (shown.stamp > best) {
      best = shown.stamp;
      current = shown.layout;
    }
  }
  return current;
}

std::string_view UISystem::ClassNameOf(const ILayout* screen) const {
  auto it = _classNames.find(screen);
  return it == _classNames.end() ? std::string_view() : std::string_view(it->second);
}

// [SECTION] packages

engine::UIPackage* UISystem::AddPackage(const std::string& relativPath) {
  if (!engine::UIPackage::IsValidPackagePath(relativPath)) {
    engine::LogError("UISystem: not a package path: \"" + relativPath + "\"", kContext);
    return nullptr;
  }
  // Looked up by the last path part only, so two paths ending in the same name share one package,
  // and a hit takes no further asset reference.
  if (engine::UIPackage* loaded = engine::UIPackage::GetByName(PackageName(relativPath))) return loaded;
  const std::string assetPath = engine::UIPackage::AssetPathOf(relativPath);
  if (!_abLoadSystem) {
    engine::LogError("UISystem: no asset-bundle system to load " + assetPath + " from", kContext);
    return nullptr;
  }
  std::shared_ptr<engine::BundleArchive> bundle = _abLoadSystem->LoadBundle(assetPath);
  if (!bundle) {
    engine::LogError("UISystem: the UI package " + assetPath + " is not in the asset bundles", kContext);
    return nullptr;
  }
  engine::UIPackage* package = engine::UIPackage::AddPackage(bundle, relativPath);
  if (!package) _abLoadSystem->UnLoadByPath(assetPath);  // the toolkit said why
  return package;
}

void UISystem::UnloadPackage(const std::string& relativePath) {
  // Keeps the count balanced: a package not loaded has no reference to give back, so a second call
  // does nothing.
  if (!engine::UIPackage::GetByName(PackageName(relativePath))) return;
  engine::UIPackage::RemovePackage(PackageName(relativePath));
  if (_abLoadSystem) _abLoadSystem->UnLoadByPath(engine::UIPackage::AssetPathOf(relativePath));
}

// [SECTION] helpers

void UISystem::Resize(engine::GObject* gPanel) {
  if (gPanel) gPanel->MakeFullScreen();
}

void UISystem::GetChildsInject(engine::GComponent& gcomp, engine::Container& diContainer) {
  for (int i = 0; i < gcomp.NumChildren(); ++i) {
    std::shared_ptr<engine::GObject> child = gcomp.ShareChild(gcomp.GetChildAt(i));
    auto* component = child ? child->As<engine::GComponent>() : nullptr;
    if (!component) continue;
    if (auto* widget = dynamic_cast<IUIElementEx*>(component)) {
      diContainer.Inject(*widget);
      widget->Initialize();
    }
    // Plain components are entered too, so a widget nested in one is reached; a widget is
    // initialised before those inside it.
    GetChildsInject(*component, diContainer);
  }
}

}  // namespace tessary
