/*
 * Loads UI packages from loose files, folders or bundles, builds one component from them and draws
 * it headless into a picture file. Add registers packages with the global engine::UIPackage and
 * records in _folders or _bundles where their assets come from; Render then finds the component
 * among the registered packages, and its textures are read back through ReadAsset from those same
 * records. So the packages must be added before Render is called, and the viewer must stay alive
 * while its readers can be called.
 */
#include "tools/package_viewer/package_viewer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/bundle/bundle_archive.h"
#include "engine/core/file_io.h"
#include "engine/gui/gcomponent.h"
#include "engine/gui/groot.h"
#include "engine/gui/ui_package.h"
#include "engine/render/render_system.h"

namespace tessary {

namespace {

// Longest side of a picture in pixels. RunPackageViewer refuses a larger --size, while Render
// clamps, which also covers a size taken from the component.
constexpr int kMaxSide = 8192;
constexpr engine::Color kBackground{0.55f, 0.55f, 0.55f, 1};

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.ends_with(tail);
}

// A plain file name: no folders, no "..".
bool IsPlainName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name != "." && name != "..";
}

}  // namespace

PackageViewer::PackageViewer() = default;
PackageViewer::~PackageViewer() = default;

// A folder succeeds as soon as one package in it loads, and a broken file beside it does not fail
// the call. A single file has to load itself, and `error` then tells why it did not.
bool PackageViewer::Add(const std::filesystem::path& path, std::string* error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(path, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      if (it->is_regular_file(ec)) files.push_back(it->path());
    // Directory iteration has no fixed order; sorting makes packages load in the same order on
    // each run.
    std::sort(files.begin(), files.end());
    int added = 0;
    for (const auto& file : files) {
      if (EndsWith(file.filename().string(), engine::UIPackage::kFileSuffix)) {
        added += AddPackageFile(file, error) ? 1 : 0;
      } else if (auto bundle = engine::BundleArchive::Open(file)) {
        added += AddBundle(std::move(bundle));
      }
    }
    if (added == 0 && error) *error = "no UI packages in " + path.string();
    return added > 0;
  }
  if (EndsWith(path.filename().string(), engine::UIPackage::kFileSuffix)) return AddPackageFile(path, error);
  std::string why;
  std::shared_ptr<engine::BundleArchive> bundle = engine::BundleArchive::Open(path, &why);
  if (!bundle) {
    if (error) *error = path.string() + " is neither a package file (*_fui.bytes) nor a bundle: " + why;
    return false;
  }
  if (AddBundle(bundle) > 0) return true;
  if (error) *error = "no UI packages in the bundle " + path.string();
  return false;
}

// `file` must end in kFileSuffix, which both calls in Add check first; the name is cut by that
// length, so PkgMain_fui.bytes becomes PkgMain and its package path UI/PkgMain/PkgMain.
bool PackageViewer::AddPackageFile(const std::filesystem::path& file, std::string* error) {
  std::string fileName = file.filename().string();
  std::string name = fileName.substr(0, fileName.size() - engine::UIPackage::kFileSuffix.size());
  // The package folder of the game's layout; the pictures are the files beside it.
  std::string packagePath = "UI/" + name + "/" + name;
  std::optional<std::string> bytes = engine::ReadFile(file);
  if (!bytes || !engine::UIPackage::IsValidPackagePath(packagePath)) {
    if (error) *error = "cannot read the package " + file.string();
    return false;
  }
  std::string assetPath = engine::UIPackage::AssetPathOf(packagePath);
  // The asset folder keeps its trailing slash, so that the prefix test in ReadAsset matches whole
  // folder names: a folder ending in PkgMain/ does not claim the assets of PkgMainExtra/.
  FileFolder folder{assetPath.substr(0, assetPath.rfind('/') + 1), file.parent_path()};
  // Recorded before AddPackage, because the reader looks in _folders and a read during loading
  // must already find the entry. A failed load takes it out again.
  _folders.push_back(folder);
  // The reader holds a pointer to this viewer, not a copy.
  auto reader = [this](const std::string& path) { return ReadAsset(path); };
  if (!engine::UIPackage::AddPackage(*bytes, packagePath, reader)) {
    _folders.pop_back();
    if (error) *error = file.string() + " is not a valid package (see the log)";
    return false;
  }
  return true;
}

// Returns how many packages were added, with 0 meaning that the bundle gave none and is not kept.
int PackageViewer::AddBundle(std::shared_ptr<engine::BundleArchive> bundle) {
  int added = 0;
  std::string_view root = engine::UIPackage::kAssetRoot, suffix = engine::UIPackage::kFileSuffix;
  for (const std::string& name : bundle->Names()) {
    // The length test makes sure something is left between root and suffix. Without it the
    // subtraction below could wrap around or leave an empty package path.
    if (!name.starts_with(root) || !EndsWith(name, suffix) || name.size() <= root.size() + suffix.size())
      continue;
    std::string packagePath = name.substr(root.size(), name.size() - root.size() - suffix.size());
    if (engine::UIPackage::AddPackage(bundle, packagePath)) ++added;
  }
  if (added > 0) _bundles.push_back(std::move(bundle));
  return added;
}

// Bundles come before folders, and the first bundle that contains the path decides: if its read
// fails, no other source is tried. A folder whose file cannot be read does pass the search on to
// the next one.
std::optional<std::string> PackageViewer::ReadAsset(const std::string& assetPath) const {
  for (const auto& bundle : _bundles)
    if (bundle->Contains(assetPath)) return bundle->Read(assetPath);
  for (const FileFolder& folder : _folders) {
    if (!assetPath.starts_with(folder.assetFolder)) continue;
    std::string rest = assetPath.substr(folder.assetFolder.size());
    // Only files directly in the package's folder are served, so a path with ".." or a sub-folder
    // cannot lead out of it.
    if (IsPlainName(rest))
      if (auto bytes = engine::ReadFile(folder.dir / rest)) return bytes;
  }
  return std::nullopt;
}

// Accepts "Package/Item" or a bare item name, which is looked up in all registered packages. The
// name must fit exactly one component. If two packages have a Button, the result is null and
// `error` lists both as Package/Button, ready to be used as the fuller name.
const engine::PackageItem* PackageViewer::FindComponent(std::string_view component,
                                                        std::string* error) const {
  std::string_view packageName, itemName = component;
  if (size_t slash = component.find('/'); slash != std::string_view::npos) {
    packageName = component.substr(0, slash);
    itemName = component.substr(slash + 1);
  }
  std::vector<const engine::PackageItem*> found;
  for (engine::UIPackage* pkg : engine::UIPackage::GetPackages()) {
    if (!packageName.empty() && pkg->Name() != packageName) continue;
    const engine::PackageItem* item = pkg->GetItemByName(itemName);
    // Items of another type with the same name, such as an image, do not count as a match.
    if (item && item->type == engine::PackageItemType::Component) found.push_back(item);
  }
  if (found.size() == 1) return found.front();
  if (error) {
    if (found.empty()) {
      *error = "no component " + std::string(component) + " in the packages given";
    } else {
      *error = "several packages have a component " + std::string(component) + ":";
      for (const auto* item : found) *error += " " + item->owner->Name() + "/" + item->name;
    }
  }
  return nullptr;
}

// If either side of `size` is zero or less, both are taken from the component. The early returns
// come before the texture cache is set, so they have nothing to undo.
bool PackageViewer::Render(std::string_view component, engine::Vec2Int size, const std::filesystem::path& png,
                           std::string* error) {
  const engine::PackageItem* item = FindComponent(component, error);
  if (!item) return false;
  std::shared_ptr<engine::GObject> obj = engine::UIPackage::CreateObject(*item);
  if (!obj) {
    if (error) *error = "the component " + std::string(component) + " could not be built (see the log)";
    return false;
  }
  // A component counts as a screen only if its size in the package equals kScreenSize exactly. A
  // screen is stretched over the root further down, anything else is centred at its own size.
  bool screen = item->size == engine::Vec2{float(kScreenSize.x), float(kScreenSize.y)};
  // Rounded up, so that a fraction of a pixel is not cut off, and at least 1, so that an empty
  // component still gives a valid picture: 100.2 by 0 becomes 101 by 1.
  engine::Vec2 design{std::max(1.0f, std::ceil(obj->Width())), std::max(1.0f, std::ceil(obj->Height()))};
  if (size.x <= 0 || size.y <= 0) size = {static_cast<int>(design.x), static_cast<int>(design.y)};
  // `design` is left as it is: a component 10000 wide gets a picture 8192 wide and is scaled down
  // to fit, not cropped.
  size = {std::clamp(size.x, 1, kMaxSide), std::clamp(size.y, 1, kMaxSide)};

  engine::RenderConfig config;
  config.headless = true;
  config.frameWidth = size.x;
  config.frameHeight = size.y;
  config.designSize = design;
  config.clearColor = kBackground;
  engine::RenderSystem render(config, [this](const std::string& path) { return ReadAsset(path); });
  // Points into the local `render`, so it has to be reset before this function returns.
  _gui.SetTextureCache(&render.Textures());
  // As in the game: the root is the picture scaled so the design fits (a taller picture
  // gives a taller root, which a screen fills).
  engine::GRoot& root = _gui.Root();
  root.SetStageSize({float(size.x), float(size.y)});
  root.SetContentScaleFactor(design.x, design.y);
  root.AddChild(obj);
  if (screen)
    obj->MakeFullScreen();
  else
    obj->Center();

  render.BeginFrame();
  root.DrawTree(render.GetCanvas());
  render.EndFrame();
  bool saved = render.SaveScreenshot(png);
  // The object goes while the texture cache is still set, and the cache is unset before `render`
  // is destroyed; otherwise _gui would keep a dangling pointer.
  obj->Dispose();
  _gui.SetTextureCache(nullptr);
  if (!saved && error) *error = "cannot write " + png.string();
  return saved;
}

// Returns 2 for a bad command line, 1 when a package or the component fails, and 0 once the
// picture is written. --package adds up over repeats; for the other flags the last one wins.
int RunPackageViewer(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  constexpr std::string_view kUsage =
      "usage: package_viewer --package <file or dir> [--package ...] --component <name> --out <png> [--size "
      "WxH]\n";
  std::vector<std::string> packages;
  std::string component, outPath;
  engine::Vec2Int size;
  for (size_t i = 0; i < args.size(); i += 2) {
    std::string_view flag = args[i];
    if (i + 1 >= args.size()) {
      err << "package_viewer: " << flag << " needs a value\n" << kUsage;
      return 2;
    }
    const std::string& value = args[i + 1];
    if (flag == "--package") {
      packages.push_back(value);
    } else if (flag == "--component") {
      component = value;
    } else if (flag == "--out") {
      outPath = value;
    } else if (flag == "--size") {
      size_t x = value.find('x');
      const char* end = value.data() + value.size();
      // For "640x480" x is 3, so the two calls read 640 and 480. Without an x the min keeps the
      // range inside the string, and the test below refuses the value. The height must end the
      // text, so "640x480px" is refused, and a negative side parses but fails the range test.
      auto w = std::from_chars(value.data(), value.data() + std::min(x, value.size()), size.x);
      auto h = x == std::string::npos ? w : std::from_chars(value.data() + x + 1, end, size.y);
      if (x == std::string::npos || w.ec != std::errc() || h.ec != std::errc() || h.ptr != end ||
          size.x <= 0 || size.y <= 0 || size.x > kMaxSide || size.y > kMaxSide) {
        err << "package_viewer: --size wants WxH in pixels (1 to " << kMaxSide << "), not " << value << "\n";
        return 2;
      }
    } else {
      err << "package_viewer: unknown option " << flag << "\n" << kUsage;
      return 2;
    }
  }
  if (packages.empty() || component.empty() || outPath.empty()) {
    err << kUsage;
    return 2;
  }
  PackageViewer viewer;
  std::string error;
  for (const std::string& p : packages) {
    if (!viewer.Add(p, &error)) {
      err << "package_viewer: " << error << "\n";
      return 1;
    }
  }
  if (!viewer.Render(component, size, outPath, &error)) {
    err << "package_viewer: " << error << "\n";
    return 1;
  }
  out << "package_viewer: " << component << " -> " << outPath << "\n";
  return 0;
}

}  // namespace tessary
