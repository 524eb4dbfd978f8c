#pragma once
// UI packages: the JSON package files (PACKAGE_FORMAT.md) read from asset bundles, their
// items by name and id, item addresses ("ui://" + package id + item id) and the creation
// of objects from items. The static calls act on the current GuiContext (Gui()).
//
//   UIPackage::AddPackage(bundle, "UI/PkgMain/PkgMain");  // once; later calls find it
//   auto main = UIPackage::CreateObject("PkgMain", "Main");
//   std::string url = UIPackage::GetItemURL("PkgCommon", "icon_lg_3");
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/gui/gobject.h"
#include "engine/gui/package_item.h"

namespace engine {

class BundleArchive;

class UIPackage {
 public:
  // The bytes of a file of the package's bundle by full asset path, or nothing.
  using FileReader = std::function<std::optional<std::string>(const std::string& assetPath)>;

  static constexpr std::string_view kAssetRoot = "Assets/AssetBundle/";
  static constexpr std::string_view kFileSuffix = "_fui.bytes";

  // "Assets/AssetBundle/" + packagePath + "_fui.bytes".
  static std::string AssetPathOf(std::string_view packagePath);
  // A package path of plain segments ([A-Za-z0-9_-], no "." or ".."), as the game names them.
  static bool IsValidPackagePath(std::string_view packagePath);

  // Adds the package from its bundle, which also holds its pictures. A package of the same
  // name that is already added is returned as it is. Null (logged) when the bundle lacks
  // the file or the file is not a valid package.
  static UIPackage* AddPackage(std::shared_ptr<BundleArchive> bundle, std::string_view packagePath);
  // The same from the file's bytes, reading pictures through reader.
  static UIPackage* AddPackage(std::string_view bytes, std::string_view packagePath, FileReader reader);
  static UIPackage* GetByName(std::string_view name);
  static UIPackage* GetById(std::string_view id);
  static void RemovePackage(std::string_view nameOrId);
  static void RemoveAllPackages();
  static std::vector<UIPackage*> GetPackages();

  // The item's address, or "" (logged) when the package or item is not loaded.
  static std::string GetItemURL(std::string_view packageName, std::string_view itemName);
  static const PackageItem* GetItemByURL(std::string_view url);
  // Null (logged) when the package or item is missing or the item is not a component.
  static std::shared_ptr<GObject> CreateObject(std::string_view packageName, std::string_view itemName);
  static std::shared_ptr<GObject> CreateObjectFromURL(std::string_view url);
  // Builds an item's object (image items give a GImage).
  static std::shared_ptr<GObject> CreateObject(const PackageItem& item);

  // Reads a package file; null (logged, with what and where) when it is not valid.
  static std::unique_ptr<UIPackage> Parse(std::string_view bytes, std::string_view packagePath, FileReader reader);

  const std::string& Id() const { return _id; }
  const std::string& Name() const { return _name; }
  const std::string& Path() const { return _path; }
  // The folder of the package file ("Assets/AssetBundle/UI/PkgMain/").
  const std::string& AssetFolder() const { return _folder; }
  const PackageItem* GetItem(std::string_view id) const;
  const PackageItem* GetItemByName(std::string_view name) const;
  const std::vector<std::unique_ptr<PackageItem>>& Items() const { return _items; }
  std::shared_ptr<GObject> CreateObject(std::string_view itemName) const;
  // A file of the package's bundle (a picture) by full asset path.
  std::optional<std::string> ReadFile(const std::string& assetPath) const;

 private:
  UIPackage() = default;
  bool ParseItems(const nlohmann::json& items);

  std::string _id;
  std::string _name;
  std::string _path;
  std::string _folder;
  std::vector<std::unique_ptr<PackageItem>> _items;
  std::unordered_map<std::string, PackageItem*> _byId;
  std::unordered_map<std::string, PackageItem*> _byName;
  FileReader _reader;
};

// The packages of one GuiContext.
class UIPackageRegistry {
 public:
  UIPackage* Add(std::unique_ptr<UIPackage> package);
  UIPackage* ByName(std::string_view name) const;
  UIPackage* ById(std::string_view id) const;
  // Removed packages can no longer be found, but their items stay valid for the objects
  // already built from them until the context goes.
  void Remove(std::string_view nameOrId);
  void Clear();
  std::vector<UIPackage*> All() const;

 private:
  std::vector<std::unique_ptr<UIPackage>> _packages;
  std::vector<std::unique_ptr<UIPackage>> _retired;
};

}  // namespace engine
