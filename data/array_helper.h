#pragma once
// A random pick of distinct elements, and text reversal.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/random.h"

namespace tessary {

struct ArrayHelper {
  // count distinct elements of array in the order drawn; the array itself when count >= its
  // length. Asking for more elements than there are distinct values gives all distinct values.
  template <class T>
  static std::vector<T> Rand(const std::vector<T>& array, int count, engine::Random& random = engine::GlobalRandom()) {
    if (count >= int(array.size())) return array;
    std::vector<T> result;
    if (count <= 0) return result;
    std::vector<T> distinct;
    for (const auto& e : array)
      if (std::find(distinct.begin(), distinct.end(), e) == distinct.end()) distinct.push_back(e);
    count = std::min(count, int(distinct.size()));
    while (int(result.size()) < count) {
      const T& e = array[size_t(random.Range(0, int(array.size())))];
      if (std::find(result.begin(), result.end(), e) == result.end()) result.push_back(e);
    }
    return result;
  }
};

struct StrHelper {
  static std::string Reverse(std::string_view input) { return std::string(input.rbegin(), input.rend()); }
};

}  // namespace tessary
