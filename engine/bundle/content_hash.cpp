/*
 * Turns bytes or whole files into 128-bit MD5 digests and converts digests to and from hex text.
 * Both hash functions feed an Md5Stream, which remembers the first failure and reports it at
 * Finish. Md5 maps a failure to the zero hash, while Md5File returns nothing.
 */
#include "engine/bundle/content_hash.h"

#include <openssl/evp.h>

#include <fstream>

#include "engine/core/log.h"

namespace engine {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Hash128 Hash128::FromParts(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  Hash128 h;
  const std::uint32_t parts[4] = {a, b, c, d};
  for (int i = 0; i < 4; ++i) {
    // Shifts pick the bytes, so the result does not depend on the machine's byte order: 0x04030201
    // is stored as 01 02 03 04.
    for (int k = 0; k < 4; ++k) h.bytes[size_t(i * 4 + k)] = std::uint8_t(parts[i] >> (8 * k));
  }
  return h;
}

std::optional<Hash128> Hash128::FromHex(std::string_view hex) {
  if (hex.size() != 32) return std::nullopt;
  Hash128 h;
  for (size_t i = 0; i < 16; ++i) {
    int hi = HexValue(hex[2 * i]);
    int lo = HexValue(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // The high digit comes first: "9f" gives 9 * 16 + 15 = 159.
    h.bytes[i] = std::uint8_t(hi * 16 + lo);
  }
  return h;
}

std::string Hash128::ToHex() const {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(32);
  for (std::uint8_t b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

bool Hash128::IsZero() const {
  for (std::uint8_t b : bytes) {
    if (b != 0) return false;
  }
  return true;
}

namespace {

// Streams bytes into one MD5 context; `Finish` gives the digest.
class Md5Stream {
 public:
  // If the context cannot be made or started, _ok stays false and Add does nothing.
  Md5Stream() : _ctx(EVP_MD_CTX_new()) { _ok = _ctx && EVP_DigestInit_ex(_ctx, EVP_md5(), nullptr) == 1; }
  ~Md5Stream() { EVP_MD_CTX_free(_ctx); }
  Md5Stream(const Md5Stream&) = delete;
  Md5Stream& operator=(const Md5Stream&) = delete;

  void Add(const char* data, size_t size) {
    if (_ok && size > 0) _ok = EVP_DigestUpdate(_ctx, data, size) == 1;
  }
  // Call it once, last: finalizing ends the context's digest.
  std::optional<Hash128> Finish() {
    Hash128 h;
    unsigned int len = 0;
    if (!_ok || EVP_DigestFinal_ex(_ctx, h.bytes.data(), &len) != 1 || len != h.bytes.size()) {
      LogError("MD5 digest failed");
      return std::nullopt;
    }
    return h;
  }

 private:
  EVP_MD_CTX* _ctx;
  bool _ok = false;
};

}  // namespace

Hash128 Md5(std::string_view bytes) {
  Md5Stream md5;
  md5.Add(bytes.data(), bytes.size());
  return md5.Finish().value_or(Hash128{});
}

std::optional<Hash128> Md5File(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  Md5Stream md5;
  char buffer[64 * 1024];
  while (in) {
    in.read(buffer, sizeof buffer);
    // The last read usually comes up short and fails the stream, yet gcount still counts its
    // bytes. A file of 70000 bytes arrives as 65536 and then 4464.
    md5.Add(buffer, size_t(in.gcount()));
  }
  // Reaching the end sets eof and fail but not bad, so this catches real read errors alone.
  if (in.bad()) return std::nullopt;
  return md5.Finish();
}

}  // namespace engine
