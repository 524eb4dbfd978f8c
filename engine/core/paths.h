#pragma once
// The two roots the game reads and writes: the streaming-assets folder (shipped content,
// read-only) and the persistent-data folder (the player's data). The app sets both at start.
#include <filesystem>

namespace engine {

const std::filesystem::path& StreamingAssetsPath();
void SetStreamingAssetsPath(std::filesystem::path path);

const std::filesystem::path& PersistentDataPath();
void SetPersistentDataPath(std::filesystem::path path);

// $XDG_DATA_HOME/tessary, or ~/.local/share/tessary.
std::filesystem::path DefaultPersistentDataPath();
// "StreamingAssets" beside the running executable.
std::filesystem::path DefaultStreamingAssetsPath();

}  // namespace engine
