#pragma once
// Where bundles live and the names the bundle system reserves.
#include <string_view>

namespace engine {

// The bundle folder is <streaming assets>/kBundlesFolder/kPlatformName/.
inline constexpr std::string_view kBundlesFolder = "AssetBundles";
// The platform of this build; also the name of the bundle that holds the bundle manifest.
inline constexpr std::string_view kPlatformName = "Linux";
// The bundle that holds the text manifest kManifestAssetName (bundle names and their assets).
inline constexpr std::string_view kManifestBundleName = "manifest";
inline constexpr std::string_view kManifestAssetName = "Manifest.txt";
// Every asset path starts with this.
inline constexpr std::string_view kAssetRoot = "Assets/AssetBundle/";

}  // namespace engine
