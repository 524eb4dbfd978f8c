/*
 * Reads whole files and replaces files so that a reader sees the old content or the new, never a
 * half-written mix. Both writers fill a temporary file beside the target, flush it to disk, rename
 * it over the target and then flush the folder. On a failure before the rename they delete the
 * temporary file and leave the target as it was.
 */
#include "engine/core/file_io.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace engine {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  // An empty file sets the fail bit on out, as nothing was inserted. Testing in alone makes that
  // an empty string and not an error.
  if (in.bad()) return std::nullopt;
  return std::move(out).str();
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::filesystem::path tmp = path;
  tmp += ".tmp" + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    LogError("cannot write " + tmp.string() + ": " + std::strerror(errno));
    return false;
  }
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    // A write may take fewer bytes than asked, so p and left move on by n until nothing remains.
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      LogError("cannot write " + tmp.string() + ": " + std::strerror(errno));
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    p += n;
    left -= size_t(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the new name on
  // incomplete content.
  bool ok = ::fsync(fd) == 0;
  // close stands first so that it runs even when fsync has failed.
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
    LogError("cannot replace " + path.string() + ": " + std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  // Flushing the folder makes the rename itself last through a crash. A failure here is ignored,
  // since the new file is already in place.
  int dir = ::open(path.has_parent_path() ? path.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace engine

namespace engine {

namespace {

// Sends every byte of `in` to `out`; false (errno set) on failure.
bool SendAll(int in, int out) {
  for (;;) {
    // With a null offset the call reads from in's own position and advances it, so each round goes
    // on where the last one stopped. Zero means the end of the file.
    ssize_t n = ::sendfile(out, in, nullptr, size_t(1) << 30);
    if (n == 0) return true;
    if (n < 0 && errno != EINTR) return false;
  }
}

}  // namespace

// Unlike WriteFileAtomic, this does not create the target's folder, and it hands the reason to the
// caller instead of logging it.
bool CopyFileAtomic(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    error = "cannot read " + from.string() + ": " + std::strerror(errno);
    return false;
  }
  std::filesystem::path tmp = to;
  tmp += ".tmp" + std::to_string(::getpid());
  int out = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) {
    error = "cannot write " + tmp.string() + ": " + std::strerror(errno);
    ::close(in);
    return false;
  }
  bool ok = SendAll(in, out);
  // The message is built before the next close, which could change errno.
  if (!ok) error = "cannot copy " + from.string() + " to " + tmp.string() + ": " + std::strerror(errno);
  ::close(in);
  if (ok && ::fsync(out) != 0) {
    error = "cannot write " + tmp.string() + ": " + std::strerror(errno);
    ok = false;
  }
  // out is closed in every case, but an earlier error keeps its message.
  if (::close(out) != 0 && ok) {
    error = "cannot write " + tmp.string() + ": " + std::strerror(errno);
    ok = false;
  }
  if (ok && ::rename(tmp.c_str(), to.c_str()) != 0) {
    error = "cannot replace " + to.string() + ": " + std::strerror(errno);
    ok = false;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  int dir = ::open(to.has_parent_path() ? to.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace engine
