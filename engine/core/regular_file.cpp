#include "engine/core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string SizeText(size_t bytes) {
  if (bytes >= (size_t(1) << 20) && bytes % (size_t(1) << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

RegularFileRead Refuse(std::string why) { return {std::nullopt, std::move(why)}; }

// Closes the descriptor however the read ends.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// Why a file of this mode is not read; empty for a regular file.
std::string NotRegular(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return "is a folder, not a file";
  return "is not a regular file (a pipe, socket or device)";
}

}  // namespace

RegularFileRead ReadRegularFile(const std::filesystem::path& path, size_t maxBytes) {
  // Devices are refused before they are opened; the descriptor is checked again after.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return Refuse(std::strerror(errno));
  if (std::string why = NotRegular(st.st_mode); !why.empty()) return Refuse(why);
  // O_NONBLOCK: should a FIFO replace the file meanwhile, opening it does not wait for a writer.
  Fd file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) return Refuse(std::strerror(errno));
  if (::fstat(file.fd, &st) != 0) return Refuse(std::strerror(errno));
  if (std::string why = NotRegular(st.st_mode); !why.empty()) return Refuse(why);
  if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes)
    return Refuse("is larger than " + SizeText(maxBytes));
  std::string bytes;
  bytes.reserve(static_cast<size_t>(st.st_size));
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(file.fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Refuse(std::strerror(errno));
    }
    if (n == 0) break;
    // The cap holds for a file that grows while it is read, too.
    if (bytes.size() + static_cast<size_t>(n) > maxBytes) return Refuse("is larger than " + SizeText(maxBytes));
    bytes.append(chunk, static_cast<size_t>(n));
  }
  return {std::move(bytes), {}};
}

}  // namespace engine
