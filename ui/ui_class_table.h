#pragma once
// The classes the screen router cannot name from its own layer: the class of each screen
// (written in screens/) and the binder of each UI package (generated views). The game
// scene binds one table (GameUIInstaller fills it); the router reads it when it opens a
// screen or creates a screen object, so entries may be added at any time before that.
//
//   table.SetScreen<UIMain>("Main");
//   table.SetBinder("PkgMain", &PkgMain::PkgMainBinder::BindAll);
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui_system.h"
#include "framework/ui_types.h"

namespace tessary {

class UIClassTable {
 public:
  // Carries out a screen command with the screen's class.
  using Opener = std::function<void(UISystem&, EState, const std::string&, const std::shared_ptr<IUIData>&)>;

  // The class made for a screen key; setting a key again replaces its class.
  template <ScreenClass T>
  void SetScreen(const std::string& key) {
    _screens[key] = [](UISystem& system, EState state, const std::string& name,
                       const std::shared_ptr<IUIData>& data) { system.ExcuteUI<T>(state, name, data); };
  }
  // The binder (BindAll) of a package, by package name ("PkgMain").
  void SetBinder(const std::string& package, std::function<void()> bindAll) {
    _binders[package] = std::move(bindAll);
  }

  // Null when no class is set for the key.
  const Opener* FindScreen(std::string_view key) const {
    auto it = _screens.find(key);
    return it == _screens.end() ? nullptr : &it->second;
  }
  // The keys that have a class, in key order.
  std::vector<std::string_view> ScreenKeys() const {
    std::vector<std::string_view> keys;
    for (const auto& [key, opener] : _screens) keys.push_back(key);
    return keys;
  }
  // Empty when the package has no binder.
  std::function<void()> FindBinder(std::string_view package) const {
    auto it = _binders.find(package);
    return it == _binders.end() ? std::function<void()>() : it->second;
  }

 private:
  std::map<std::string, Opener, std::less<>> _screens;
  std::map<std::string, std::function<void()>, std::less<>> _binders;
};

}  // namespace tessary
