#pragma once
// Values of command-line options: whole numbers without sign, frame sizes, PNG paths.
#include <charconv>
#include <string_view>

namespace engine {

// The sides a frame size accepts, in pixels.
inline constexpr int kMinFrameSide = 16;
inline constexpr int kMaxFrameSide = 4096;

// A whole number of the type's range written without sign or other characters.
template <class T>
bool ParseUnsigned(std::string_view text, T& value) {
  if (text.empty() || text.front() == '+' || text.front() == '-') return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// "WxH" with each side a whole number from kMinFrameSide to kMaxFrameSide.
bool ParseFrameSize(std::string_view text, int& width, int& height);

// A path naming a file (not a folder) that ends in ".png", in any case.
bool EndsWithPng(std::string_view path);

}  // namespace engine
