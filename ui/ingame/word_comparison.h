#pragma once
// The order of the answer list: shorter words first, words of one length by their text.
// A strict weak ordering, so a std::set keeps every distinct word and finds them again.
#include <string>
#include <string_view>

namespace tessary {

struct WordComparison {
  using is_transparent = void;
  // -1, 0 or 1 as x goes before, with or after y.
  static int Compare(std::string_view x, std::string_view y) {
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    int c = x.compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  bool operator()(std::string_view x, std::string_view y) const { return Compare(x, y) < 0; }
};

}  // namespace tessary
