#pragma once
// Bounded reads of files named from outside (the command line, a test script): only a
// regular file is read, never a folder, a pipe or a device, and never more than a cap.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct RegularFileRead {
  std::optional<std::string> bytes;  // none when the file was refused or could not be read
  std::string error;                 // why, for a log line ("is a folder", "is larger than 64 MiB", ...)
};

// Reads the whole file when it is a regular file of at most maxBytes. Opening never blocks
// (a FIFO with no writer is refused at once).
RegularFileRead ReadRegularFile(const std::filesystem::path& path, size_t maxBytes);

}  // namespace engine
