/*
 * Loads UI packages from JSON descriptions, finds their items by name or address, and starts the
 * building of objects from them. Adding a package checks its path, looks for a loaded package of
 * that name, parses the description and hands the result to the current context's registry, which
 * owns it. A fault in the package's head rejects it whole, while a faulty item is only skipped or
 * given defaults with a warning. Creating an object resolves the item, gets an empty object from
 * the factory and fills it from the item. Removed packages are set aside rather than destroyed.
 */
#include "engine/gui/ui_package.h"

#include <algorithm>

#include "engine/bundle/bundle_archive.h"
#include "engine/core/log.h"
#include "engine/gui/gcomponent.h"
#include "engine/gui/gimage.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/package_build.h"
#include "engine/gui/ui_object_factory.h"

namespace engine {

namespace {

using nlohmann::json;

bool IsIdChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsPackageId(std::string_view id) {
  // The length is fixed because an address has no separator between package id and item id;
  // SplitUrl cuts by position.
  if (id.size() != 8) return false;
  return std::all_of(id.begin(), id.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

bool IsItemId(std::string_view id) {
  return !id.empty() && id.size() <= 16 && std::all_of(id.begin(), id.end(), IsIdChar);
}

bool IsPictureName(std::string_view name) {
  // The name is appended to the package's folder, so it must stay one plain segment: no slash, no
  // leading dot, no "..". The shortest name that passes has five characters, such as "a.png".
  if (name.size() < 5 || !name.ends_with(".png") || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) { return IsIdChar(c) || c == '.' || c == '-'; }) &&
         name.find("..") == std::string_view::npos;
}

// Width and height from a PNG's header; nothing when the bytes are not a PNG.
std::optional<Vec2> PngSize(std::string_view bytes) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 24 bytes cover the signature (8), the first chunk's length and type (4 + 4), and the width and
  // height (4 + 4). The cast matters where char is signed: 0x89 would otherwise compare as a
  // negative number.
  if (bytes.size() < 24 || !std::equal(kSignature, kSignature + 8, bytes.begin(),
                                       [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); }))
    return std::nullopt;
  // PNG stores numbers with the highest byte first: 00 00 01 00 is 256. Going through uint8_t
  // keeps bytes above 0x7F from spreading their sign over the higher bits.
  auto be32 = [&](size_t at) {
    return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
           (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
  };
  uint32_t w = be32(16), h = be32(20);
  // Zero or more than 16384 on either side counts as unreadable. Sizes in this range also convert
  // to float exactly.
  if (w == 0 || h == 0 || w > 16384 || h > 16384) return std::nullopt;
  return Vec2{float(w), float(h)};
}

// Only these kinds can be named as an extension. For any other name out is left as it was, and the
// caller picks the fallback.
bool ParseExtension(std::string_view name, ObjectType& out) {
  if (name == "component") out = ObjectType::Component;
  else if (name == "button") out = ObjectType::Button;
  else if (name == "label") out = ObjectType::Label;
  else if (name == "progressBar") out = ObjectType::ProgressBar;
  else return false;
  return true;
}

// Splits "ui://" + 8-character package id + item id.
bool SplitUrl(std::string_view url, std::string_view& packageId, std::string_view& itemId) {
  if (!url.starts_with("ui://") || url.size() <= 5 + 8) return false;
  packageId = url.substr(5, 8);
  itemId = url.substr(13);
  return true;
}

}  // namespace

// Without an owner the package id is left out, and such an address does not resolve to the item.
std::string PackageItem::URL() const { return "ui://" + (owner ? owner->Id() : std::string()) + id; }

// [statics]

std::string UIPackage::AssetPathOf(std::string_view packagePath) {
  return std::string(kAssetRoot) + std::string(packagePath) + std::string(kFileSuffix);
}

bool UIPackage::IsValidPackagePath(std::string_view path) {
  if (path.empty() || path.size() > 200) return false;
  size_t start = 0;
  // The bound includes the end, so a trailing slash is noticed: for "UI/Pkg/" start becomes 7, the
  // length, the last segment is empty and the path is refused. Dots are not allowed in a segment,
  // which also rules out "..".
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view seg = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (seg.empty()) return false;
    if (!std::all_of(seg.begin(), seg.end(), [](char c) { return IsIdChar(c) || c == '-'; })) return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

UIPackage* UIPackage::AddPackage(std::shared_ptr<BundleArchive> bundle, std::string_view packagePath) {
  if (!IsValidPackagePath(packagePath)) {
    LogError("UI: not a package path: " + std::string(packagePath));
    return nullptr;
  }
  std::string name(packagePath.substr(packagePath.rfind('/') == std::string_view::npos ? 0 : packagePath.rfind('/') + 1));
  // Looked up before the bundle is tested or read, so adding a loaded package again costs no
  // reading and works even with a null bundle. Only the last segment counts: the same name under
  // another folder returns the package already loaded.
  if (UIPackage* loaded = GetByName(name)) return loaded;
  if (!bundle) {
    LogError("UI: no bundle for package " + std::string(packagePath));
    return nullptr;
  }
  std::string path = AssetPathOf(packagePath);
  std::string error;
  auto bytes = bundle->Read(path, &error);
  if (!bytes) {
    LogError("UI: package file " + path + " not in bundle " + bundle->Path().string() + (error.empty() ? "" : ": " + error));
    return nullptr;
  }
  // The reader holds a share of the bundle, so the archive lives as long as the package that may
  // still read pictures from it.
  FileReader reader = [bundle](const std::string& assetPath) { return bundle->Read(assetPath); };
  return AddPackage(*bytes, packagePath, std::move(reader));
}

UIPackage* UIPackage::AddPackage(std::string_view bytes, std::string_view packagePath, FileReader reader) {
  std::string_view name = packagePath.substr(packagePath.rfind('/') == std::string_view::npos ? 0 : packagePath.rfind('/') + 1);
  // The path has not been checked yet at this point; Parse does that before anything is built from
  // the bytes.
  if (UIPackage* loaded = GetByName(name)) return loaded;
  auto package = Parse(bytes, packagePath, std::move(reader));
  if (!package) return nullptr;
  // Addresses name a package by id alone, so two packages with one id would make them ambiguous.
  // The newcomer is dropped and the loaded one stays.
  if (UIPackage* clash = GetById(package->Id())) {
    LogError("UI: package " + package->Name() + " has the id of package " + clash->Name() + ": " + package->Id());
    return nullptr;
  }
  // The registry takes ownership; callers get a plain pointer that they must not delete.
  return Gui().Packages().Add(std::move(package));
}

UIPackage* UIPackage::GetByName(std::string_view name) { return Gui().Packages().ByName(name); }
UIPackage* UIPackage::GetById(std::string_view id) { return Gui().Packages().ById(id); }
void UIPackage::RemovePackage(std::string_view nameOrId) { Gui().Packages().Remove(nameOrId); }
void UIPackage::RemoveAllPackages() { Gui().Packages().Clear(); }
std::vector<UIPackage*> UIPackage::GetPackages() { return Gui().Packages().All(); }

std::string UIPackage::GetItemURL(std::string_view packageName, std::string_view itemName) {
  UIPackage* package = GetByName(packageName);
  const PackageItem* item = package ? package->GetItemByName(itemName) : nullptr;
  if (!item) {
    LogWarning("UI: no item " + std::string(itemName) + " in package " + std::string(packageName));
    return {};
  }
  return item->URL();
}

const PackageItem* UIPackage::GetItemByURL(std::string_view url) {
  std::string_view packageId, itemId;
  // A malformed address, an unknown package and an unknown item all give null without a log entry,
  // so this can be used as a plain test. CreateObjectFromURL does the reporting.
  if (!SplitUrl(url, packageId, itemId)) return nullptr;
  UIPackage* package = GetById(packageId);
  return package ? package->GetItem(itemId) : nullptr;
}

std::shared_ptr<GObject> UIPackage::CreateObject(std::string_view packageName, std::string_view itemName) {
  UIPackage* package = GetByName(packageName);
  if (!package) {
    LogError("UI: package " + std::string(packageName) + " is not added");
    return nullptr;
  }
  return package->CreateObject(itemName);
}

std::shared_ptr<GObject> UIPackage::CreateObjectFromURL(std::string_view url) {
  const PackageItem* item = GetItemByURL(url);
  if (!item) {
    LogError("UI: no item at " + std::string(url));
    return nullptr;
  }
  return CreateObject(*item);
}

std::shared_ptr<GObject> UIPackage::CreateObject(const PackageItem& item) {
  if (item.type == PackageItemType::Font) {
    LogError("UI: a font item makes no object", item.name);
    return nullptr;
  }
  auto obj = UIObjectFactory::NewObject(item);
  if (!obj) return nullptr;
  // Images have no description to build from, so the picture and the name are set here instead of
  // by ConstructFromItem.
  if (item.type == PackageItemType::Image) {
    auto* image = obj->As<GImage>();
    if (image) image->SetItem(&item, true);
    obj->SetName(item.name);
    return obj;
  }
  // The object is still unbuilt here. ConstructFromItem belongs to GComponent, so anything else is
  // refused before that call.
  auto* comp = obj->As<GComponent>();
  if (!comp) {
    LogError("UI: the class registered for " + item.URL() + " is not a component", item.name);
    return nullptr;
  }
  comp->ConstructFromItem(item);
  return obj;
}

std::shared_ptr<GObject> UIPackage::CreateObject(std::string_view itemName) const {
  const PackageItem* item = GetItemByName(itemName);
  if (!item) {
    LogError("UI: no item " + std::string(itemName) + " in package " + _name);
    return nullptr;
  }
  return CreateObject(*item);
}

// [parsing]

std::unique_ptr<UIPackage> UIPackage::Parse(std::string_view bytes, std::string_view packagePath, FileReader reader) {
  std::string where = AssetPathOf(packagePath);
  if (!IsValidPackagePath(packagePath)) {
    LogError("UI: not a package path: " + std::string(packagePath));
    return nullptr;
  }
  // With exceptions switched off, bad input gives a discarded value, which the next line tests,
  // instead of a throw.
  json root = json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    LogError("UI package: not JSON", where);
    return nullptr;
  }
  // A missing format reads as 0 and is refused like an unknown one.
  if (detail::JsonInt(root, "format", 0) != 1) {
    LogError("UI package: unknown format (this reader knows format 1)", where);
    return nullptr;
  }
  std::unique_ptr<UIPackage> package(new UIPackage());
  package->_id = detail::JsonString(root, "id");
  package->_name = detail::JsonString(root, "name");
  package->_path = std::string(packagePath);
  std::string_view last = packagePath.substr(packagePath.rfind('/') == std::string_view::npos ? 0 : packagePath.rfind('/') + 1);
  if (!IsPackageId(package->_id)) {
    LogError("UI package: the id must be 8 characters a-z 0-9: " + package->_id, where);
    return nullptr;
  }
  // AddPackage looks for a loaded package by the path's last segment before parsing. Were the two
  // names allowed to differ, that lookup would miss it, and adding the package again would end in
  // an id clash.
  if (package->_name != last) {
    LogError("UI package: the name " + package->_name + " is not the path's last segment", where);
    return nullptr;
  }
  // The folder keeps its trailing slash so that picture names can be appended directly. Folder and
  // reader must both be set before ParseItems, which opens pictures to learn their size.
  size_t slash = where.rfind('/');
  package->_folder = where.substr(0, slash + 1);
  package->_reader = std::move(reader);
  auto items = root.find("items");
  if (items == root.end() || !items->is_array()) {
    LogError("UI package: no items", where);
    return nullptr;
  }
  if (!package->ParseItems(*items)) return nullptr;
  return package;
}

// Goes through the items in order and warns about those it cannot use, leaving them out; the rest
// of the package stays usable. The result is always true, even when no item survives.
bool UIPackage::ParseItems(const json& items) {
  detail::BuildScope scope{this, nullptr, nullptr, {}};
  for (const json& d : items) {
    if (!d.is_object()) {
      scope.Warn("an item that is not an object is skipped");
      continue;
    }
    auto item = std::make_unique<PackageItem>();
    item->owner = this;
    item->id = detail::JsonString(d, "id", {}, &scope);
    item->name = detail::JsonString(d, "name", {}, &scope);
    scope.child = item->name;
    if (!IsItemId(item->id) || item->name.empty()) {
      scope.Warn("an item needs an id (1-16 of A-Z a-z 0-9 _) and a name; skipped");
      continue;
    }
    // The first item wins. Either repeat is enough to skip, since an item must be reachable
    // through both maps and a second entry would hide the earlier one.
    if (_byId.count(item->id) || _byName.count(item->name)) {
      scope.Warn("a repeated item id or name is skipped: " + item->id + " " + item->name);
      continue;
    }
    std::string type = detail::JsonString(d, "type", {}, &scope);
    if (type == "component") {
      item->type = PackageItemType::Component;
      std::string ext = detail::JsonString(d, "extension", "component", &scope);
      if (!ParseExtension(ext, item->objectType)) {
        scope.Warn("unknown extension " + ext + "; a plain component is made");
        item->objectType = ObjectType::Component;
      }
      item->size = detail::JsonVec2(d, "size", {100, 100}, &scope);
      // One negative side clears both: [-5, 40] becomes 0 by 0.
      if (item->size.x < 0 || item->size.y < 0) item->size = {0, 0};
      // The item keeps its own copy because the parsed document ends with Parse, while objects are
      // built from the item later, any number of times.
      item->desc = d;
    } else if (type == "image") {
      item->type = PackageItemType::Image;
      item->objectType = ObjectType::Image;
      std::string file = detail::JsonString(d, "file", {}, &scope);
      if (!IsPictureName(file)) {
        scope.Warn("an image needs a plain .png file name; skipped");
        continue;
      }
      item->file = _folder + file;
      // Tested first because reading an absent key from a const JSON object is not allowed. A
      // malformed rect costs only a warning: the item stays and takes its size from the whole
      // picture.
      if (d.contains("rect")) {
        auto r = d["rect"];
        if (r.is_array() && r.size() == 4 && std::all_of(r.begin(), r.end(), [](const json& v) { return v.is_number(); }))
          item->rect = Rect{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
        else
          scope.Warn("rect must be [x, y, w, h]");
      }
      if (d.contains("scale9")) {
        auto r = d["scale9"];
        if (r.is_array() && r.size() == 4 && std::all_of(r.begin(), r.end(), [](const json& v) { return v.is_number(); }))
          item->scale9 = std::array<float, 4>{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
        else
          scope.Warn("scale9 must be [left, top, right, bottom]");
      }
      // A rect gives the size by itself, so the picture is not opened. Only an image without one
      // has its PNG header read during loading.
      if (item->rect) {
        item->size = {item->rect->width, item->rect->height};
      } else {
        auto bytes = _reader ? _reader(item->file) : std::nullopt;
        auto size = bytes ? PngSize(*bytes) : std::nullopt;
        // The image is kept with size 0 by 0, so its name and address still resolve, though the
        // picture could not be measured. A package without a reader ends up here too.
        if (!size) {
          scope.Warn("picture " + item->file + " is missing or not a PNG");
          item->size = {0, 0};
        } else {
          item->size = *size;
        }
      }
    } else if (type == "font") {
      item->type = PackageItemType::Font;
      std::string family = detail::JsonString(d, "family", "Lato", &scope);
      if (family != "Lato") scope.Warn("font family " + family + " is drawn in Lato");
      std::string weight = detail::JsonString(d, "weight", "regular", &scope);
      // Unlike the family, an unknown weight becomes regular without a warning.
      item->weight = weight == "black" ? FontWeight::Black : weight == "bold" ? FontWeight::Bold : FontWeight::Regular;
    } else {
      scope.Warn("an item of unknown type " + type + " is skipped");
      continue;
    }
    // Taken before the move empties the unique pointer. The item itself stays at its place on the
    // heap, so the pointers in both maps remain valid as the list grows.
    PackageItem* raw = item.get();
    _items.push_back(std::move(item));
    _byId[raw->id] = raw;
    _byName[raw->name] = raw;
  }
  return true;
}

const PackageItem* UIPackage::GetItem(std::string_view id) const {
  auto it = _byId.find(std::string(id));
  return it == _byId.end() ? nullptr : it->second;
}

const PackageItem* UIPackage::GetItemByName(std::string_view name) const {
  auto it = _byName.find(std::string(name));
  return it == _byName.end() ? nullptr : it->second;
}

std::optional<std::string> UIPackage::ReadFile(const std::string& assetPath) const {
  if (!_reader) return std::nullopt;
  return _reader(assetPath);
}

// [registry]

UIPackage* UIPackageRegistry::Add(std::unique_ptr<UIPackage> package) {
  // Duplicates are not checked here; AddPackage has done so by name and id, which is why the
  // lookups below may stop at the first match.
  _packages.push_back(std::move(package));
  return _packages.back().get();
}

UIPackage* UIPackageRegistry::ByName(std::string_view name) const {
  for (const auto& p : _packages)
    if (p->Name() == name) return p.get();
  return nullptr;
}

UIPackage* UIPackageRegistry::ById(std::string_view id) const {
  for (const auto& p : _packages)
    if (p->Id() == id) return p.get();
  return nullptr;
}

void UIPackageRegistry::Remove(std::string_view nameOrId) {
  for (auto it = _packages.begin(); it != _packages.end();) {
    if ((*it)->Name() == nameOrId || (*it)->Id() == nameOrId) {
      // The package is kept, not destroyed, so pointers to it and its items held by existing
      // objects stay valid while lookups no longer find it. It must be moved out before the erase,
      // which would otherwise delete it.
      _retired.push_back(std::move(*it));
      it = _packages.erase(it);
    } else {
      ++it;
    }
  }
}

void UIPackageRegistry::Clear() {
  for (auto& p : _packages) _retired.push_back(std::move(p));
  // After the loop the list holds only null pointers, which the lookups would dereference; it has
  // to be emptied at once.
  _packages.clear();
}

std::vector<UIPackage*> UIPackageRegistry::All() const {
  // The list is a snapshot: adding or removing packages while walking it does not disturb the
  // walk.
  std::vector<UIPackage*> out;
  for (const auto& p : _packages) out.push_back(p.get());
  return out;
}

}  // namespace engine
