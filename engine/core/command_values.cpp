/*
 * Checks option values and writes the caller's results only when the whole text is valid.
 */
#include "engine/core/command_values.h"

#include <string>

namespace engine {

bool ParseFrameSize(std::string_view text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  int w = 0, h = 0;
  // The split is at the first "x", so "640x480x2" leaves "480x2", which ParseUnsigned refuses
  // because it must consume every character.
  if (!ParseUnsigned(text.substr(0, x), w) || !ParseUnsigned(text.substr(x + 1), h)) return false;
  if (w < kMinFrameSide || w > kMaxFrameSide || h < kMinFrameSide || h > kMaxFrameSide) return false;
  width = w;
  height = h;
  return true;
}

bool EndsWithPng(std::string_view path) {
  if (path.size() < 5) return false;  // a name before the extension
  std::string ext(path.substr(path.size() - 4));
  for (char& c : ext) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ext == ".png" && path[path.size() - 5] != '/';
}

}  // namespace engine
