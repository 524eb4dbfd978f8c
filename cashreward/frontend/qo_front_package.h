#pragma once
// The front end's own UI package, read from a folder on disk (not from the game's bundles):
// <root>/UI/<Pkg>/<Pkg>_fui.bytes with its pictures beside it, as the build draws them.
#include <filesystem>
#include <string_view>

namespace engine {
class UIPackage;
}

namespace tessary {

inline constexpr std::string_view kQoFrontPackage = "PkgQoFront";

// The folder the build puts the front end's packages in, beside the executables.
std::filesystem::path DefaultQoPackageRoot();

// Adds UI/<name>/<name> from root to the current UI toolkit (found again when already added);
// null, logged, when the file is missing or not a package.
engine::UIPackage* AddFolderPackage(const std::filesystem::path& root, std::string_view name);

}  // namespace tessary
