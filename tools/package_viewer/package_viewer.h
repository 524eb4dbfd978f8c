#pragma once
// Renders a component of UI packages to a PNG without a display (the headless renderer
// and the UI toolkit), for whoever authors the packages. Packages come from package files
// (<Pkg>_fui.bytes beside their pictures), bundle files, or folders holding either; a
// component may use items of every package added.
//
//   PackageViewer viewer;
//   viewer.Add("content/ui", &error);
//   viewer.Render("PkgMain/Main", {}, "main.png", &error);
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/gui/gui_context.h"

namespace engine {
class BundleArchive;
}

namespace tessary {

class PackageViewer {
 public:
  // The design size of a screen: a component of this size is drawn full screen.
  static constexpr engine::Vec2Int kScreenSize{1080, 1920};

  PackageViewer();
  ~PackageViewer();
  PackageViewer(const PackageViewer&) = delete;
  PackageViewer& operator=(const PackageViewer&) = delete;

  // Adds a package file, the packages of a bundle file, or those of every package file and
  // bundle below a folder. False (reason in *error) when nothing was added.
  bool Add(const std::filesystem::path& path, std::string* error);

  // Draws "Name" (searched in every package) or "Pkg/Name" on a picture of size pixels
  // (zero: the component's own size) as the game would: the root is the picture scaled so
  // the component fits; a screen-sized component fills the root (a taller picture gives a
  // taller root), any other is centred. Writes it as a PNG; false (reason in *error) when
  // the component is unknown or the picture cannot be written.
  bool Render(std::string_view component, engine::Vec2Int size, const std::filesystem::path& png,
              std::string* error);

 private:
  bool AddPackageFile(const std::filesystem::path& file, std::string* error);
  int AddBundle(std::shared_ptr<engine::BundleArchive> bundle);
  // An asset by full asset path, from the bundles or the folders of the package files.
  std::optional<std::string> ReadAsset(const std::string& assetPath) const;
  const engine::PackageItem* FindComponent(std::string_view component, std::string* error) const;

  struct FileFolder {
    std::string assetFolder;  // "Assets/AssetBundle/UI/PkgMain/"
    std::filesystem::path dir;
  };

  engine::GuiContext _gui;
  std::vector<std::shared_ptr<engine::BundleArchive>> _bundles;
  std::vector<FileFolder> _folders;
};

// package_viewer --package <file or dir> [--package ...] --component <name> --out <png> [--size WxH]
// Exit 0 when the picture was written, 1 when it could not be, 2 on a bad command line.
int RunPackageViewer(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tessary
