/*
 * Keeps the two root folders in function-local statics, each filled with its default on first
 * access and replaceable afterwards. The getters return references to those statics, so a later
 * Set call changes what an earlier reference shows.
 */
#include "engine/core/paths.h"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

std::filesystem::path& Streaming() {
  static std::filesystem::path p = DefaultStreamingAssetsPath();
  return p;
}

std::filesystem::path& Persistent() {
  static std::filesystem::path p = DefaultPersistentDataPath();
  return p;
}

}  // namespace

const std::filesystem::path& StreamingAssetsPath() { return Streaming(); }
void SetStreamingAssetsPath(std::filesystem::path path) { Streaming() = std::move(path); }
const std::filesystem::path& PersistentDataPath() { return Persistent(); }
void SetPersistentDataPath(std::filesystem::path path) { Persistent() = std::move(path); }

std::filesystem::path DefaultPersistentDataPath() {
  // A variable that is set but empty counts as unset and falls through to the next choice.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "tessary";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "tessary";
  return std::filesystem::current_path() / "tessary-data";
}

std::filesystem::path DefaultStreamingAssetsPath() {
  std::error_code ec;
  // On Linux this link names the running executable: /opt/game/app gives
  // /opt/game/StreamingAssets. If it cannot be read, the working directory is used.
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path() / "StreamingAssets";
  return exe.parent_path() / "StreamingAssets";
}

}  // namespace engine
