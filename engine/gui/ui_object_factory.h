#pragma once
// Chooses the class made for a package item: a class registered for the item's address
// ("ui://" + package id + item id) wherever the item is built (created by code, as a
// nested child, as a child of another package's component), else the toolkit's class for
// the item's kind. Registrations last for the GuiContext's life; registering an address
// again replaces the earlier registration.
//
//   UIObjectFactory::SetPackageItemExtension<UI_Main>(UI_Main::URL);
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/gui/gobject.h"

namespace engine {

struct PackageItem;

class UIObjectFactory {
 public:
  using Creator = std::function<std::shared_ptr<GObject>()>;

  static void SetPackageItemExtension(const std::string& url, Creator creator);
  template <class T>
  static void SetPackageItemExtension(const std::string& url) {
    SetPackageItemExtension(url, [] { return std::shared_ptr<GObject>(std::make_shared<T>()); });
  }
  static bool HasExtension(std::string_view url);
  static void ClearExtensions();

  // A new object of the toolkit's class for a kind.
  static std::shared_ptr<GObject> NewObject(ObjectType type);
  // A new, unbuilt object for an item: the registered class or the kind's class.
  static std::shared_ptr<GObject> NewObject(const PackageItem& item);
};

// The registrations of one GuiContext.
class UIObjectFactoryRegistry {
 public:
  void Set(const std::string& url, UIObjectFactory::Creator creator);
  const UIObjectFactory::Creator* Find(std::string_view url) const;
  void Clear() { _creators.clear(); }

 private:
  std::unordered_map<std::string, UIObjectFactory::Creator> _creators;
};

}  // namespace engine
