#pragma once
// A fresh folder under the system temp folder, removed with everything in it on destruction.
#include <filesystem>
#include <string_view>

namespace testing_support {

class TempDir {
 public:
  explicit TempDir(std::string_view tag = "tessary");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return _path; }
  std::filesystem::path operator/(std::string_view name) const { return _path / name; }

 private:
  std::filesystem::path _path;
};

// The build folder (where StreamingAssets is built) and the source folder, from ctest's environment.
std::filesystem::path BuildDir();
std::filesystem::path SourceDir();

}  // namespace testing_support
