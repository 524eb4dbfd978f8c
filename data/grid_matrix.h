#pragma once
// A rows x columns grid of cells indexed [row, column], row 0 at the bottom.
#include <cstdint>
#include <vector>

namespace tessary {

template <class T>
class GridMatrix {
 public:
  GridMatrix() = default;
  GridMatrix(int rows, int columns, T fill)
      : _rows(rows > 0 ? rows : 0),
        _columns(columns > 0 ? columns : 0),
        _cells(static_cast<size_t>(_rows) * static_cast<size_t>(_columns), fill) {}

  int Rows() const { return _rows; }
  int Columns() const { return _columns; }
  bool Empty() const { return _cells.empty(); }
  bool Contains(int row, int column) const {
    return row >= 0 && row < _rows && column >= 0 && column < _columns;
  }

  // Unchecked access; callers test Contains() where the cell may lie outside.
  T& operator()(int row, int column) { return _cells[Index(row, column)]; }
  const T& operator()(int row, int column) const { return _cells[Index(row, column)]; }

  // Row-major cells, bottom row first.
  const std::vector<T>& Cells() const { return _cells; }

  bool operator==(const GridMatrix&) const = default;

 private:
  size_t Index(int row, int column) const {
    return static_cast<size_t>(row) * static_cast<size_t>(_columns) + static_cast<size_t>(column);
  }

  int _rows = 0;
  int _columns = 0;
  std::vector<T> _cells;
};

// Letters of the board, the empty letter for a free cell.
using CharMatrix = GridMatrix<char>;
// Tile ids of the board, -1 for a free cell.
using IdMatrix = GridMatrix<int32_t>;

}  // namespace tessary
