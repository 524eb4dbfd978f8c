#pragma once
// How one run of the game is set up: the command line's options, plus the folders and
// hooks that tests choose.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "app/game_scene.h"
#include "engine/platform/platform_services.h"

namespace tessary {

// Exit statuses of the executable.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;       // the game could not start or finish its run
inline constexpr int kExitBadArguments = 2;  // the command line (or a file it names) is unusable

struct AppOptions {
  bool headless = false;                  // no window, no sound device, fixed 1/60 s frames
  std::optional<int64_t> frames;          // stop after this many frames; none: until quit
  std::optional<uint64_t> seed;           // GlobalRandom's seed; none: a fresh one (logged)
  std::optional<int64_t> nowMillis;       // fixes the wall clock (Unix ms); it then moves with the frames
  std::filesystem::path inputFile;        // scripted input; empty: none
  std::filesystem::path screenshotFile;   // PNG of the last frame; empty: none
  int frameWidth = 540;                   // pixels of the frame (and the window's first size)
  int frameHeight = 960;
  std::filesystem::path dataDir;          // the player's data; empty: engine::DefaultPersistentDataPath()
  std::filesystem::path streamingAssets;  // shipped content; empty: "StreamingAssets" beside the executable
  std::filesystem::path servicesFile;     // remote endpoints; empty: "services.json" in the data folder
  GameSceneHooks gameScene;               // extra roots and bindings of the game scene (tests)
  // The platform stand-ins of the run (tests bind scripted ones); none: the desktop forms.
  std::function<engine::PlatformServices(engine::GRoot&, engine::Input&)> platform;
};

}  // namespace tessary
