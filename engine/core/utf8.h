#pragma once
// UTF-8 for text that comes from outside (typing, scripts, files): well-formedness and code
// point steps. Well-formed means no stray continuation bytes, no truncated, overlong or
// surrogate sequences and nothing past U+10FFFF.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Bytes of the well-formed code point that starts at text[at], or 0 when none does there.
size_t Utf8SequenceLength(std::string_view text, size_t at);
bool IsValidUtf8(std::string_view text);
// The text with every byte that is not part of a well-formed code point dropped.
std::string DropInvalidUtf8(std::string_view text);
// Code points in the text (lead bytes; a malformed byte counts as one).
size_t CodePointCount(std::string_view text);
// Where the text's last code point begins (0 when empty); a malformed tail is one byte.
size_t LastCodePointStart(std::string_view text);

}  // namespace engine
