#pragma once
// How the answer list splits its words into rows: the row count, the largest scale and the
// letters a row takes, from the total letter count; then which row each word goes to.
#include <cstdint>
#include <string>
#include <vector>

namespace tessary {

struct AnswerRows {
  int32_t rows = 2;
  float maxScale = 1.0f;
  int32_t rowLimit = 0;  // letters
};

AnswerRows ChooseAnswerRows(int32_t totalLetters);

// The row of every word, in order (empty words get -1). A row closes once the letters placed
// in it plus the length of the word just placed exceed the limit; the last row takes the rest.
std::vector<int32_t> FillAnswerRows(const std::vector<std::string>& words, const AnswerRows& rows);

// The list's scale: the largest scale, or less when the widest unscaled row is wider than the list.
float AnswerListScale(float widestRow, float listWidth, float maxScale);

}  // namespace tessary
