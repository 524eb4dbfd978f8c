#pragma once
// Test helper: a letter grid written as rows from the top, as a level shows it.
#include <string>
#include <vector>

#include "data/grid_matrix.h"

namespace tessary::testing_grids {

inline CharMatrix FromRows(const std::vector<std::string>& rowsFromTop) {
  const int rows = static_cast<int>(rowsFromTop.size());
  const int cols = rows > 0 ? static_cast<int>(rowsFromTop[0].size()) : 0;
  CharMatrix letters(rows, cols, '0');
  for (int i = 0; i < rows; ++i) {
    for (int c = 0; c < cols; ++c) letters(rows - 1 - i, c) = rowsFromTop[static_cast<size_t>(i)][static_cast<size_t>(c)];
  }
  return letters;
}

}  // namespace tessary::testing_grids
