/*
 * Loads a UI package from a plain folder and hands the toolkit a reader for its pictures. The
 * package description is read at once, while pictures go through the reader, which maps asset
 * paths back to files under the same root.
 */
#include "cashreward/frontend/qo_front_package.h"

#include <string>

#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/gui/ui_package.h"

namespace tessary {

std::filesystem::path DefaultQoPackageRoot() {
  // Beside StreamingAssets, which sits beside the executable.
  return engine::DefaultStreamingAssetsPath().parent_path() / "QoUI";
}

engine::UIPackage* AddFolderPackage(const std::filesystem::path& root, std::string_view name) {
  // A package already added is returned as it is, and root is then ignored.
  if (engine::UIPackage* known = engine::UIPackage::GetByName(name)) return known;
  const std::string packagePath = "UI/" + std::string(name) + "/" + std::string(name);
  const std::filesystem::path file = root / (packagePath + std::string(engine::UIPackage::kFileSuffix));
  std::optional<std::string> bytes = engine::ReadFile(file);
  if (!bytes) {
    engine::LogError("qo: the UI package " + file.string() + " cannot be read");
    return nullptr;
  }
  // Pictures are asked for by asset path: "Assets/AssetBundle/UI/<Pkg>/<file>.png".
  auto reader = [root](const std::string& assetPath) -> std::optional<std::string> {
    std::string_view prefix = engine::UIPackage::kAssetRoot;
    // Paths outside the asset prefix are refused, and so is any path containing "..", which could
    // climb out of root. root is captured by copy, so the reader does not depend on the caller's
    // path staying alive.
    if (!assetPath.starts_with(prefix) || assetPath.find("..") != std::string::npos) return std::nullopt;
    return engine::ReadFile(root / assetPath.substr(prefix.size()));
  };
  return engine::UIPackage::AddPackage(*bytes, packagePath, reader);
}

}  // namespace tessary
