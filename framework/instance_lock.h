#pragma once
// One running game per data folder: an advisory lock (flock) on the file "tessary.lock" in
// the folder, held for as long as the object lives. A second holder, in this process or
// another, is refused at once; the lock goes with the process, so a kill never leaves it.
#include <filesystem>
#include <string>

namespace tessary {

class InstanceLock {
 public:
  static constexpr const char* kFileName = "tessary.lock";

  // Takes the lock on the folder; check Held() and, when it is not, Error().
  explicit InstanceLock(const std::filesystem::path& folder);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  bool Held() const { return _fd >= 0; }
  // One line: another game holds the folder, or why the lock file cannot be used.
  const std::string& Error() const { return _error; }

 private:
  int _fd = -1;
  std::string _error;
};

}  // namespace tessary
