/*
 * Utf8SequenceLength decides what is well formed, and the other functions walk the text with it.
 * Where it returns 0, the forward walks move on by a single byte, so a good code point right after
 * a bad byte is still found.
 */
#include "engine/core/utf8.h"

namespace engine {

size_t Utf8SequenceLength(std::string_view s, size_t at) {
  if (at >= s.size()) return 0;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // Only the second byte needs a narrowed range; later ones may be any continuation byte. E0 80
    // AF fails here, since 80 is below A0.
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    // A continuation byte, C0 or C1 (which could only start overlong forms), or F5 and above.
    return 0;
  }
  // Must come before the reads below, which would run past the end of a truncated sequence.
  if (at + length > s.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
  return length;
}

bool IsValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const size_t n = Utf8SequenceLength(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string DropInvalidUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const size_t n = Utf8SequenceLength(s, i);
    if (n == 0) {
      ++i;
      continue;
    }
    out.append(s.substr(i, n));
    i += n;
  }
  return out;
}

size_t CodePointCount(std::string_view s) {
  size_t count = 0;
  for (size_t i = 0; i < s.size(); ++count) {
    const size_t n = Utf8SequenceLength(s, i);
    i += n == 0 ? 1 : n;
  }
  return count;
}

size_t LastCodePointStart(std::string_view s) {
  if (s.empty()) return 0;
  // Steps back over continuation bytes to the nearest byte that can lead; four is the longest
  // sequence.
  for (size_t back = 1; back <= 4 && back <= s.size(); ++back) {
    const size_t at = s.size() - back;
    if ((static_cast<unsigned char>(s[at]) & 0xC0) != 0x80) {
      // The sequence must end exactly at the end of the text. For "a\x80" the lead is 'a' with
      // length 1 but back is 2, so the stray last byte is returned.
      return Utf8SequenceLength(s, at) == back ? at : s.size() - 1;
    }
  }
  return s.size() - 1;
}

}  // namespace engine
