#pragma once
// In-process runs of the whole game: a private copy of the shipped content beside the test's
// data folder (the word database copied, the bundles linked), headless options over it, and the
// start up to the game scene.
#include <cstdint>
#include <filesystem>
#include <optional>

#include "app/application.h"
#include "app/game_scene.h"
#include "engine/scene/scene_context.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

// Makes the folder `streaming` a copy of the build's StreamingAssets and returns it.
inline std::filesystem::path PrivateStreamingAssets(const std::filesystem::path& streaming) {
  namespace fs = std::filesystem;
  const fs::path built = BuildDir() / "StreamingAssets";
  fs::create_directories(streaming / "WordDB");
  fs::create_directory_symlink(built / "AssetBundles", streaming / "AssetBundles");
  fs::copy_file(built / "WordDB" / "Word.db", streaming / "WordDB" / "Word.db");
  return streaming;
}

// A headless run with its seed and clock (none: the machine's), over `streaming`, on the data folder `data`.
inline tessary::AppOptions HeadlessRun(const std::filesystem::path& streaming, const std::filesystem::path& data,
                                       uint64_t seed, std::optional<int64_t> nowMillis) {
  tessary::AppOptions options;
  options.headless = true;
  options.seed = seed;
  options.nowMillis = nowMillis;
  options.streamingAssets = streaming;
  options.dataDir = data;
  return options;
}

// Runs frames of a started app until the game scene is up (at most `limit`); null without it.
inline engine::SceneContext* RunToGameScene(tessary::Application& app, int limit = 120) {
  for (int i = 0; i < limit && !app.Scenes().FindByBuildIndex(tessary::kGameSceneIndex); ++i) app.RunFrame();
  return app.Scenes().FindByBuildIndex(tessary::kGameSceneIndex);
}

}  // namespace testing_support
