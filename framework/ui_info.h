#pragma once
// One screen registration of the screen manager: where its package is, the container that
// injects it, whether its object exists, and the binder to run before each creation.
#include <functional>
#include <string>

namespace engine {
class Container;
}

namespace tessary {

struct UIInfo {
  // Package path below "Assets/AssetBundle/": the UI folder, then the package name twice
  // ("UI/PkgGame/PkgGame").
  std::string UIPKgPath;
  // Package path of a package added before the screen's own; empty for none.
  std::string DependPkg;
  bool IsBatching = true;  // kept for the registering code; the screen manager does not read it
  bool IsClosePKg = false;  // unload flag; closing never unloads a package in this screen manager
  bool IsFullScreenPanel = true;  // kept for the registering code; not read
  // Injects the screen object and its widgets (the game scene's container); not owned.
  engine::Container* DiContainer = nullptr;
  // A screen object exists (from its first open until it is closed).
  bool Exist = false;
  // Binds the package's component classes (its binder's BindAll); may be empty.
  std::function<void()> Bind;

  void InvokeBind() const {
    if (Bind) Bind();
  }
};

}  // namespace tessary
