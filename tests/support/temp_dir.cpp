/*
 * Gives each test its own scratch folder and finds the build and source folders from the
 * environment, falling back to the current directory.
 */
#include "tests/support/temp_dir.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <system_error>

namespace testing_support {

TempDir::TempDir(std::string_view tag) {
  static std::atomic<int> counter{0};
  // The process id keeps parallel test processes apart, the counter the folders within one:
  // "tessary-4321-0", then "tessary-4321-1".
  _path = std::filesystem::temp_directory_path() /
          (std::string(tag) + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::error_code ec;
  // Process ids are reused, so a killed run may have left a folder of this name.
  std::filesystem::remove_all(_path, ec);
  std::filesystem::create_directories(_path);
}

TempDir::~TempDir() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(_path, ec);
}

std::filesystem::path BuildDir() {
  const char* dir = std::getenv("TESSARY_BUILD_DIR");
  return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

std::filesystem::path SourceDir() {
  const char* dir = std::getenv("TESSARY_SOURCE_DIR");
  return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

}  // namespace testing_support
