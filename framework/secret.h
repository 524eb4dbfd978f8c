#pragma once
// A secret read from a file (a service token, a signing key). Its text never reaches a log
// line, a stream or a test message: it prints as "(secret)". Reveal() hands it to the one
// place that uses it (a request header, a signature) and nowhere else.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace tessary {

class Secret {
 public:
  Secret() = default;
  explicit Secret(std::string value) : _value(std::move(value)) {}

  bool Empty() const { return _value.empty(); }
  const std::string& Reveal() const { return _value; }

  friend std::ostream& operator<<(std::ostream& out, const Secret&) { return out << "(secret)"; }

 private:
  std::string _value;
};

// Reads a secret file: a regular file that its owner alone can read (no read bit for group
// or others), not empty, at most 64 KiB; white space around the text (the newline an editor
// adds) is dropped. On any failure: nothing, and in `problem` why, worded to follow the
// file's name ("can be read by group or others (mode 0644); ..."), never a byte of the content.
std::optional<Secret> ReadSecretFile(const std::filesystem::path& path, std::string* problem);

}  // namespace tessary
