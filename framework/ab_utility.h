#pragma once
// The bundle folder's fixed parts: <streaming assets>/AssetBundlesOutputPath/<platform name>/.
#include <string_view>

#include "engine/bundle/bundle_layout.h"

namespace tessary {

struct ABUtility {
  static constexpr std::string_view AssetBundlesOutputPath = engine::kBundlesFolder;
  // The folder name of the running platform; also the name of the bundle holding the bundle manifest.
  static constexpr std::string_view GetPlatformName() { return engine::kPlatformName; }
};

}  // namespace tessary
