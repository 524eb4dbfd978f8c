#pragma once
// 128-bit content digests: the bundle manifest's hash of every bundle file.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Hash128 {
  std::array<std::uint8_t, 16> bytes{};

  // Four 32-bit parts, each stored little-endian: Hash128::FromParts(1, 0, 0, 0) is the fixed
  // version of the platform bundle.
  static Hash128 FromParts(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
  // 32 hex digits (either case); nothing when the text is anything else.
  static std::optional<Hash128> FromHex(std::string_view hex);
  // 32 lower-case hex digits.
  std::string ToHex() const;

  bool IsZero() const;
  friend bool operator==(const Hash128&, const Hash128&) = default;
};

// MD5 of the bytes.
Hash128 Md5(std::string_view bytes);
// MD5 of the file's bytes; nothing when it cannot be read.
std::optional<Hash128> Md5File(const std::filesystem::path& path);

}  // namespace engine
