/*
 * Reads a secret from disk in one pass: open, check the open file's type, mode and size, read it
 * and trim it. Every refusal goes through one local helper that fills `problem` and returns
 * nothing, and the messages carry modes, limits and system errors but no content.
 */
#include "framework/secret.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tessary {

namespace {

constexpr size_t kMaxSecretBytes = 64 * 1024;

// The mask drops the file-type bits of st_mode, so a regular file's 0100644 prints as "0644".
std::string Octal(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof(text), "%04o", unsigned(mode & 07777));
  return text;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Owns the descriptor, so each early return closes it. Copying is deleted because two owners would
// close it twice.
class Fd {
 public:
  explicit Fd(int fd) : _fd(fd) {}
  ~Fd() {
    if (_fd >= 0) close(_fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return _fd; }

 private:
  int _fd;
};

}  // namespace

std::optional<Secret> ReadSecretFile(const std::filesystem::path& path, std::string* problem) {
  auto fail = [&](std::string why) -> std::optional<Secret> {
    if (problem) *problem = std::move(why);
    return std::nullopt;
  };
  // The checks look at the file that was opened, so it cannot be swapped in between.
  Fd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) return fail(std::string("cannot be read (") + std::strerror(errno) + ")");
  struct stat info {};
  if (fstat(fd.get(), &info) != 0) return fail(std::string("cannot be read (") + std::strerror(errno) + ")");
  // O_NONBLOCK lets a FIFO open without waiting for a writer, so it reaches this check instead of
  // hanging the start.
  if (!S_ISREG(info.st_mode)) return fail("is not a regular file");
  if (info.st_mode & (S_IRGRP | S_IROTH))
    return fail("can be read by group or others (mode " + Octal(info.st_mode) +
                "); make it readable by its owner only (chmod 600)");
  // Tested before the buffer is allocated from the same size.
  if (info.st_size > off_t(kMaxSecretBytes))
    return fail("is larger than " + std::to_string(kMaxSecretBytes) + " bytes");

  std::string text(size_t(info.st_size), '\0');
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t got = read(fd.get(), text.data() + done, text.size() - done);
    // A signal interrupted the read before any data came; try again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return fail(std::string("cannot be read (") + std::strerror(errno) + ")");
    // The file became shorter after fstat; the resize below keeps only the bytes read.
    if (got == 0) break;
    done += size_t(got);
  }
  text.resize(done);
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsSpace(text[begin])) ++begin;
  while (end > begin && IsSpace(text[end - 1])) --end;
  // A file of white space alone counts as empty.
  if (begin == end) return fail("is empty");
  return Secret(text.substr(begin, end - begin));
}

}  // namespace tessary
