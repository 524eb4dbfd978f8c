#pragma once
// The range rule shared by the slicing operations of ArrayUtil and StringUtil.
#include <optional>

namespace tessary {

struct InternalHelper {
  // A negative start counts from the end; a missing length runs to the end; a negative
  // length leaves that many elements out at the end. Results always lie inside the source.
  static void NormalizationPosition(int sourceLength, int& start, std::optional<int>& length) {
    if (start < 0) {
      start = sourceLength + start > 0 ? sourceLength + start : 0;
    } else if (start > sourceLength) {
      start = sourceLength;
    }
    if (!length) {
      length = sourceLength - start > 0 ? sourceLength - start : 0;
    } else if (*length >= 0) {
      if (*length > sourceLength - start) length = sourceLength - start;
    } else {
      int n = sourceLength + *length - start;
      length = n > 0 ? n : 0;
    }
  }
};

}  // namespace tessary
