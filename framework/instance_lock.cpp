/*
 * Tries once for the folder's lock and keeps either the descriptor in _fd, meaning held, or the
 * reason in _error.
 */
#include "framework/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tessary {

InstanceLock::InstanceLock(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kFileName;
  // An flock belongs to the open file, so without O_CLOEXEC a program started by exec could keep
  // the lock after the game ends.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    _error = "cannot use the lock file " + file.string() + ": " + std::strerror(errno);
    return;
  }
  int rc;
  // Only a call interrupted by a signal is repeated; a lock held elsewhere gives EWOULDBLOCK and
  // leaves the loop.
  while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc != 0) {
    _error = errno == EWOULDBLOCK ? "another copy of the game is running on the data folder " + folder.string()
                                  : "cannot lock " + file.string() + ": " + std::strerror(errno);
    ::close(fd);
    return;
  }
  _fd = fd;
}

InstanceLock::~InstanceLock() {
  if (_fd >= 0) ::close(_fd);
}

}  // namespace tessary
