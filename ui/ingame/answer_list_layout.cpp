/*
 * Turns a letter count into a row plan, then walks the words against it. FillAnswerRows checks the
 * limit after placing a word, so the check decides where the next one goes.
 */
#include "ui/ingame/answer_list_layout.h"

#include <algorithm>

namespace tessary {

namespace {
int32_t CeilDiv(int32_t a, int32_t b) { return (a + b - 1) / b; }
}  // namespace

AnswerRows ChooseAnswerRows(int32_t s) {
  if (s <= 32) return {2, 1.0f, CeilDiv(s, 2)};
  if (s <= 66) return {3, 0.8f, CeilDiv(s, 3)};
  // The limit stays fixed across this band: 67 letters also get 27, where dividing by 4 would give
  // 17.
  if (s <= 108) return {4, 0.6f, 27};
  return {5, 0.5f, CeilDiv(s, 5)};
}

std::vector<int32_t> FillAnswerRows(const std::vector<std::string>& words, const AnswerRows& rows) {
  std::vector<int32_t> out;
  int32_t r = 0, t = 0;
  for (const std::string& w : words) {
    if (w.empty()) {
      out.push_back(-1);
      continue;
    }
    out.push_back(r);
    int32_t len = static_cast<int32_t>(w.size());
    t += len;
    if (t + len > rows.rowLimit) {
      r = std::min(r + 1, rows.rows - 1);
      t = 0;
    }
  }
  return out;
}

float AnswerListScale(float widestRow, float listWidth, float maxScale) {
  if (widestRow > listWidth && widestRow > 0) return std::min(listWidth / widestRow, maxScale);
  return maxScale;
}

}  // namespace tessary
