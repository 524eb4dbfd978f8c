#pragma once
// Whole-file read and atomic whole-file write.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Writes to a temporary file beside the target, flushes it to disk, then renames it over
// the target, so readers see the old file or the new one and never half of one.
// Creates missing parent folders. False (with a log line) on any failure.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data);

// Copies `from` over `to` the same way (streamed, never held whole in memory): a kill at any
// instant leaves the old `to` or the new one, plus at most a temporary `to` + ".tmp<pid>".
// False, with why, on any failure.
bool CopyFileAtomic(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);

}  // namespace engine
