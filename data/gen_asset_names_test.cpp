/*
 * Checks that two asset constants hold their exact paths; std::string makes the comparison one of
 * characters rather than pointers.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/gen_asset_names.h"

using tessary::GenAssetNames;

TEST(GenAssetNames, ConstantsNameTheirPaths) {
  EXPECT_EQ(std::string(GenAssetNames::Assets_AssetBundle_NetConfig_levels_json),
            "Assets/AssetBundle/NetConfig/levels.json");
  EXPECT_EQ(std::string(GenAssetNames::Assets_AssetBundle_Config_ThemeConfig_json),
            "Assets/AssetBundle/Config/ThemeConfig.json");
}
