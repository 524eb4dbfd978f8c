// Index:
//   [SECTION] helpers
//   [SECTION] shuffle mode: Shuffle and its placements
//   [SECTION] grid: fresh grids, column compaction, finishing pass
//   [SECTION] whole level mode: Generate
#include "board/grid/level_generator.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "board/grid/word_search.h"
#include "data/array_helper.h"
#include "data/grid_rules.h"
#include "engine/core/log.h"

namespace tessary {

// [SECTION] helpers
namespace {

// The mark of an empty cell is the one GridRules uses, so the free cells handed on by ToCharMatrix
// and Output need no translation.
constexpr char kFree = GridRules::kEmptyLetter;

std::string WordsJson(const std::vector<std::string>& words) { return nlohmann::json(words).dump(); }

const char* BoolText(bool value) { return value ? "True" : "False"; }

std::string StepText(int row, int col) {
  std::string text = "(";
  text.append(std::to_string(row)).append(", ").append(std::to_string(col)).append(")");
  return text;
}

// A stable identity for generated content: FNV-1a over its fields, upper-case hexadecimal.
std::string ContentHash(const LevelContent& content) {
  // The level number is not hashed, so two levels with the same theme, words, size and letters get
  // the same identity.
  uint32_t hash = 2166136261u;
  for (const std::string* field : {&content.theme, &content.w, &content.rc, &content.mtx}) {
    // Read as unsigned char so that bytes above 127 hash the same whether or not the platform's
    // char is signed.
    for (unsigned char ch : *field) {
      hash ^= ch;
      hash *= 16777619u;
    }
    // Without a separator the fields "ab" and "c" would hash like "a" and "bc".
    hash ^= 0x1F;  // field separator
    hash *= 16777619u;
  }
  // Eight digits and the terminator; shorter values are padded with zeros, so 0xAB gives
  // "000000AB".
  char text[9];
  std::snprintf(text, sizeof(text), "%08X", hash);
  return text;
}

}  // namespace

LevelGenerator::LevelGenerator(engine::Random& random) : _random(random) {}

// Longest first, because long words are the hardest to fit and need the emptiest grid. Words of
// equal length keep their order: CAT, HOUSE, DOG becomes HOUSE, CAT, DOG. Length counts bytes, and
// each byte takes one cell.
std::vector<std::string> LevelGenerator::SortWords(const std::vector<std::string>& list) {
  std::vector<std::string> sorted = list;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  return sorted;
}

// Row 0 is the bottom of the grid, so the vertical step climbs.
LevelGenerator::Step LevelGenerator::GetDeltaV(Direction direction) {
  return direction == Direction::Vertical ? Step{1, 0} : Step{0, 1};
}

// Tests the grid as it stands, so the letters must already have been settled by FormatLetters;
// before that, gaps could split or hide words.
bool LevelGenerator::IsReadable(const std::vector<std::string>& list) const {
  return WordSearch::CheckHasCorrectWord(ToCharMatrix(), list);
}

// [SECTION] shuffle mode: Shuffle and its placements

std::string LevelGenerator::Shuffle(const std::vector<std::string>& list, int rows, int cols, bool debug) {
  _isDebug = debug;
  _shuffle = true;
  words = SortWords(list);
  if (rows <= 0 || cols <= 0) {
    engine::LogError("Shuffle: grid size " + std::to_string(rows) + "," + std::to_string(cols) + " is not valid");
    return "";
  }

  // A layout on which no word reads would leave the board stuck at once, so such a layout
  // counts as a failed try; beyond the usual tries, attempts go on only while the words do
  // get placed.
  int tryCount = 0;
  bool success = false;
  bool anyPlaced = false;
  while (!success && (tryCount < kMaxTries || (anyPlaced && tryCount < kMaxReadableTries))) {
    ++tryCount;
    // Each try starts on an empty grid, which discards whatever a failed try had already placed.
    RemakeMtx(rows, cols);
    // An empty word list never counts as placed, so it uses up kMaxTries and ends in the empty
    // string.
    bool placed = !words.empty();
    for (size_t i = 0; placed && i < words.size(); ++i) placed = AddWordShuffle(words[i], static_cast<int>(i));
    if (!placed) continue;
    anyPlaced = true;
    FormatLetters();
    success = IsReadable(words);
    if (!success && _isDebug) engine::Log("Shuffle-> no word reads on try " + std::to_string(tryCount));
  }
  engine::Log("Shuffle->tryCount : " + std::to_string(tryCount) + " result : " + BoolText(success));
  if (!success) return "";
  return GridRules::WriteMatrixString(ToCharMatrix());
}

bool LevelGenerator::AddWordShuffle(const std::string& word, int index) {
  if (index == 0) {
    // The longest word goes along the longer side, where it has the best chance to fit: 8 rows by
    // 6 columns gives vertical, a square grid gives horizontal.
    Direction direction = _rowLogicCount > _colLogicCount ? Direction::Vertical : Direction::Horizontal;
    return AddFirstShuffle(word, direction);
  }
  return AddOtherShuffle(word);
}

// Places the opening word of a grid in both modes. It may hang above empty cells; a later
// compaction drops it. The direction is recorded so that the next word can cross it.
bool LevelGenerator::AddFirstShuffle(const std::string& word, Direction direction) {
  _lastDirection = direction;
  const int length = static_cast<int>(word.size());
  Step step = GetDeltaV(direction);
  // Both draws are made whatever the direction, so a seed gives the same sequence.
  int row = Range(0, _rowLogicCount - step.row * length);
  // step.col is 0 for a vertical word, so the draw is multiplied away and the word stands in
  // column 0.
  int col = step.col * Range(0, _colLogicCount - step.col * length);
  return InsertWord(word, {row, col}, step, false);
}

bool LevelGenerator::AddOtherShuffle(const std::string& word) {
  const int rows = _rowLogicCount;
  // Letters must rest on the bottom before a place is sought: only then does a taken top cell mean
  // a full column, which GetRandH relies on.
  for (int c = 0; c < _colLogicCount; ++c) FormatCol(c, 1, rows - 1);
  const int length = static_cast<int>(word.size());
  Direction direction;
  // A word too long for one axis is forced onto the other; otherwise directions alternate so that
  // words cross. With 5 rows and 8 columns, a word of 6 must lie horizontally.
  if (length > rows) {
    direction = Direction::Horizontal;
  } else if (length > _colLogicCount) {
    direction = Direction::Vertical;
  } else {
    direction = _lastDirection == Direction::Horizontal ? Direction::Vertical : Direction::Horizontal;
  }
  _lastDirection = direction;
  if (direction == Direction::Horizontal) {
    if (auto start = GetRandH(length)) return InsertWord(word, {rows - 1, *start}, {0, 1}, false);
    // No horizontal place was found, so the word is tried upright instead, and the record must
    // match for the next word to alternate. A word longer than the rows fails there too, since no
    // column has enough free cells, and that ends the try.
    _lastDirection = Direction::Vertical;
  }
  return AddV(word, rows, {1, 0});
}

// Finds the start column for a word laid in the top logic row, or nothing if it can't go there.
// With 6 columns of which only column 1 is full, the free run starts at 2: a word of 4 fits and
// starts there, while a word of 5 is refused.
std::optional<int> LevelGenerator::GetRandH(int length) {
  const int top = _rowLogicCount - 1;
  const int cols = _colLogicCount;
  // The run of free cells that reaches the last column.
  int runStart = -1;
  for (int c = 0; c < cols; ++c) {
    if (!IsFree(top, c)) {
      runStart = -1;
    } else if (runStart < 0) {
      runStart = c;
    }
  }
  if (runStart >= 0 && cols - runStart >= length) return runStart;

  int start = Range(0, cols - length);
  for (int c = 0; c < cols; ++c) {
    if (CheckRemain(c) == 0) return std::nullopt;
  }
  if (start >= 0 && !IsFree(top, start)) {
    for (int c = 0; c < cols; ++c) {
      if (!IsFree(top, c)) {
        start = c;
        break;
      }
    }
  }
  if (start < 0) start = 0;
  // A start from which the word would run past the right edge cannot be used.
  if (start + length > cols) return std::nullopt;
  return start;
}

// Picks a random column with at least length free cells. Each rejected column leaves the list, so
// the search ends after one look at each column at the latest.
std::optional<int> LevelGenerator::GetRandY(int length) {
  std::vector<int> columns;
  for (int c = 0; c < _colLogicCount; ++c) columns.push_back(c);
  while (!columns.empty()) {
    // One draw among the columns left, without putting back.
    int column = ArrayHelper::Rand(columns, 1, _random).front();
    columns.erase(std::find(columns.begin(), columns.end(), column));
    if (CheckRemain(column) >= length) return column;
  }
  return std::nullopt;
}

bool LevelGenerator::AddV(const std::string& word, int rows, Step step) {
  const int length = static_cast<int>(word.size());
  auto column = GetRandY(length);
  if (!column) return false;
  int first = Range(0, rows - length);
  if (_isDebug) {
    engine::Log("word : " + word + ", y :" + std::to_string(*column) + ", colCnt : " + std::to_string(_colLogicCount));
  }
  // Opens a gap for the word by splitting the column's letters around it. With 6 rows, letters in
  // rows 0 to 2, a word of 3 and first = 1, the letters of rows 1 and 2 move up to 4 and 5,
  // leaving rows 1 to 3 free. Once the word is removed, the letters above fall back onto those
  // below.
  int freeBefore = CheckRemain(*column);
  FormatCol(*column, 1, first + length - 1);
  FormatCol(*column, -1, first);
  // In Shuffle the logic rows are the whole grid, so moving letters keeps the count. In Generate
  // the storage can be taller, and letters pushed to its top leave the rows that CheckRemain
  // counts.
  if (CheckRemain(*column) != freeBefore) engine::Log("------");
  if (_isDebug) {
    engine::Log("word : " + word + ", y :" + std::to_string(*column) + ", startPos:" + StepText(first, *column) +
                ", colCnt : " + std::to_string(_colLogicCount) + ", str : " + OutputY(*column));
  }
  return InsertWord(word, {first, *column}, step, false);
}

// Writes one letter per cell from start along step, pushing letters aside where a cell is taken. A
// word that would leave the grid is refused before anything is written, but a full column met
// halfway leaves the earlier letters in place.
bool LevelGenerator::InsertWord(const std::string& word, Step start, Step step, bool reverse) {
  if (_isDebug) engine::Log("InsertWord : " + word);
  // A vertical word is written bottom up reversed, so the column reads it from the top down.
  std::string text = step.row != 0 ? StrHelper::Reverse(word) : word;
  const int length = static_cast<int>(text.size());
  if (reverse) {
    start = {start.row + step.row * length, start.col + step.col * length};
    step = {-step.row, -step.col};
  }
  const int rows = static_cast<int>(_letters.size());
  const int cols = rows > 0 ? static_cast<int>(_letters[0].size()) : 0;
  auto failure = [&](int x, int y) {
    engine::LogError("r : " + std::to_string(rows) + ", c " + std::to_string(cols) + ", x : " + std::to_string(x) +
                     ", y : " + std::to_string(y) + ", startPos : " + StepText(start.row, start.col) +
                     ", wordLen : " + std::to_string(length) + ", deltaV : " + StepText(step.row, step.col) + ", " +
                     WordsJson(words));
  };
  // Refuse a word that does not fit rather than write outside the grid.
  for (int i = 0; i < length; i += std::max(1, length - 1)) {
    int x = start.row + i * step.row;
    int y = start.col + i * step.col;
    if (x < 0 || x >= rows || y < 0 || y >= cols) {
      failure(x, y);
      return false;
    }
  }
  for (int i = 0; i < length; ++i) {
    int x = start.row + i * step.row;
    int y = start.col + i * step.col;
    _maxX = std::max(_maxX, x);
    _maxY = std::max(_maxY, y);
    if (!IsFree(x, y)) MakeRoom(x, y);
    if (!IsFree(x, y)) {
      // A full column: writing here would lose a letter.
      failure(x, y);
      return false;
    }
    _letters[static_cast<size_t>(x)][static_cast<size_t>(y)].text = text[static_cast<size_t>(i)];
  }
  return true;
}

// [SECTION] grid: fresh grids, column compaction, finishing pass

void LevelGenerator::CreateLetter(int rows, int cols) {
  _letters.assign(static_cast<size_t>(rows), std::vector<Letter>(static_cast<size_t>(cols)));
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) _letters[static_cast<size_t>(r)][static_cast<size_t>(c)] = Letter{r, c, kFree};
  }
}

void LevelGenerator::RemakeMtx(int rows, int cols) {
  _rowLogicCount = rows;
  _colLogicCount = cols;
  CreateLetter(rows, cols);
}

bool LevelGenerator::IsFree(int row, int col) const {
  return _letters[static_cast<size_t>(row)][static_cast<size_t>(col)].text == kFree;
}

// Counts free cells within the logic rows only, even where the storage is taller. A column outside
// the grid counts as full, so no word is sent there.
int LevelGenerator::CheckRemain(int column) const {
  int rows = std::min(_rowLogicCount, static_cast<int>(_letters.size()));
  if (column < 0 || _letters.empty() || column >= static_cast<int>(_letters[0].size())) {
    engine::LogError("CheckRemain  x: " + std::to_string(rows) + ", y : " + std::to_string(column) +
                     ", row : " + std::to_string(_letters.size()) +
                     ",col : " + std::to_string(_letters.empty() ? 0 : _letters[0].size()));
    return 0;
  }
  int free = 0;
  for (int r = 0; r < rows; ++r) free += IsFree(r, column) ? 1 : 0;
  return free;
}

// Packs part of a column without changing the order of its letters; cells outside the segment stay
// untouched. Five rows A, free, B, free, C with dir 1 and endRow 3 become A, B, free, free, C. One
// pass is enough because the target row never overtakes the row being read.
void LevelGenerator::FormatCol(int column, int dir, int endRow) {
  const int rows = static_cast<int>(_letters.size());
  const int cols = rows > 0 ? static_cast<int>(_letters[0].size()) : 0;
  if (column < 0 || column >= cols || endRow < 0 || endRow >= rows) {
    engine::LogError("while : x: " + std::to_string(endRow) + ", y : " + std::to_string(column) +
                     ", dir :" + std::to_string(dir) + ", xadd :0, colCount :" + std::to_string(cols) +
                     ", rowCnt : " + std::to_string(rows));
    // A bad row is pulled back to the nearest valid one and the work goes on; a bad column has
    // nothing to pack.
    endRow = std::clamp(endRow, 0, rows - 1);
    if (column < 0 || column >= cols) return;
  }
  auto cell = [&](int r) -> char& { return _letters[static_cast<size_t>(r)][static_cast<size_t>(column)].text; };
  if (dir == 1) {
    // Rows 0..endRow: letters down to rows 0, 1, ...; the rest of the segment free.
    int to = 0;
    for (int r = 0; r <= endRow; ++r) {
      if (cell(r) == kFree) continue;
      if (r != to) {
        cell(to) = cell(r);
        cell(r) = kFree;
      }
      ++to;
    }
  } else {
    // Rows endRow..top: letters up to the top row and below it; the rest of the segment free.
    int to = rows - 1;
    for (int r = rows - 1; r >= endRow; --r) {
      if (cell(r) == kFree) continue;
      if (r != to) {
        cell(to) = cell(r);
        cell(r) = kFree;
      }
      --to;
    }
  }
  if (_isDebug) engine::Log(OutputY(column));
}

// Frees the given cell if its column has a free cell anywhere: a gap below is used by the first
// pass, a gap above by the second. For A, B, C, free, free and row 1, the first pass changes
// nothing and the second lifts B and C to rows 3 and 4. Only in a full column does the cell stay
// taken.
void LevelGenerator::MakeRoom(int row, int col) {
  FormatCol(col, 1, row);
  FormatCol(col, -1, row);
}

void LevelGenerator::FormatLetters() {
  const int rows = static_cast<int>(_letters.size());
  const int cols = rows > 0 ? static_cast<int>(_letters[0].size()) : 0;
  if (_isDebug) {
    std::string dump = std::to_string(rows) + "," + std::to_string(cols) + " before:";
    for (int r = rows - 1; r >= 0; --r) {
      dump += "\n";
      for (int c = 0; c < cols; ++c) dump.push_back(_letters[static_cast<size_t>(r)][static_cast<size_t>(c)].text);
    }
    engine::Log(dump);
  }
  if (rows == 0) return;
  // This covers the full storage height, so letters parked at the top by AddV come down as well.
  // It must run before the columns are closed up, as the test below takes a free bottom cell to
  // mean an empty column.
  for (int c = 0; c < cols; ++c) FormatCol(c, 1, rows - 1);
  // Empty columns go: the filled ones move left in their order.
  int to = 0;
  for (int c = 0; c < cols; ++c) {
    if (IsFree(0, c)) continue;
    if (c != to) {
      for (int r = 0; r < rows; ++r) {
        _letters[static_cast<size_t>(r)][static_cast<size_t>(to)].text =
            _letters[static_cast<size_t>(r)][static_cast<size_t>(c)].text;
        _letters[static_cast<size_t>(r)][static_cast<size_t>(c)].text = kFree;
      }
    }
    ++to;
  }
}

CharMatrix LevelGenerator::ToCharMatrix() const {
  const int rows = static_cast<int>(_letters.size());
  const int cols = rows > 0 ? static_cast<int>(_letters[0].size()) : 0;
  CharMatrix letters(rows, cols, kFree);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) letters(r, c) = _letters[static_cast<size_t>(r)][static_cast<size_t>(c)].text;
  }
  return letters;
}

std::string LevelGenerator::OutputY(int column) const {
  std::string line;
  for (const auto& row : _letters) line.push_back(row[static_cast<size_t>(column)].text);
  return line;
}

// [SECTION] whole level mode: Generate

std::optional<NetLevelEntity> LevelGenerator::Generate(int levelNo, const std::string& theme,
                                                       const std::vector<std::string>& list, bool debug) {
  // Unlike Shuffle, this mode chooses its own grid size and does not test whether a word reads at
  // the end.
  _shuffle = false;
  _levelNo = levelNo;
  _isDebug = debug;
  words = list;
  if (!GenerateLetters()) return std::nullopt;
  const int rows = static_cast<int>(_letters.size());
  const int cols = rows > 0 ? static_cast<int>(_letters[0].size()) : 0;
  NetLevelEntity entity;
  entity.level_content = Output(theme, cols, rows, false);
  entity.level_id = levelNo;
  entity.content_id = ContentHash(entity.level_content);
  if (_isDebug) engine::Log(engine::store::ToJson(entity).dump());
  return entity;
}

bool LevelGenerator::GenerateLetters() {
  // The sorted order stays in words, so the answer list in the content runs longest first and not
  // in the caller's order.
  words = SortWords(words);
  if (!FillWords()) {
    engine::LogError("关卡生成错误！");
    return false;
  }
  FormatLetters();
  return true;
}

bool LevelGenerator::FillWords() {
  if (!words.empty()) {
    // The second pass repeats the same number of tries with larger storage, which gives AddAtLast
    // more room beyond the logic area.
    for (int pass = 0; pass < 2; ++pass) {
      for (int t = 0; t < kMaxTries; ++t) {
        MakeMtx(pass == 1);
        bool placed = true;
        for (size_t i = 0; placed && i < words.size(); ++i) placed = FillWord(words[i], static_cast<int>(i));
        if (placed) return true;
      }
    }
  }
  engine::LogError(WordsJson(words) + ", " + BoolText(false) + ", levelNo : " + std::to_string(_levelNo));
  return false;
}

// Words are normally placed in a square logic area inside larger storage. For a longest word of 5
// the area is 8 by 8 and the storage 15 by 15, or 20 by 20 on the last pass.
void LevelGenerator::MakeMtx(bool atLast) {
  size_t longest = 0;
  for (const std::string& word : words) longest = std::max(longest, word.size());
  const int l = static_cast<int>(longest);
  _minRand = 0;
  _maxRand = _rowLogicCount = _colLogicCount = l + 3;
  const int side = (atLast ? 4 : 3) * l;
  CreateLetter(side, side);
  // The highest cells written refer to this grid only.
  _maxX = 0;
  _maxY = 0;
}

bool LevelGenerator::FillWord(const std::string& word, int index) {
  if (index == 0) {
    Direction direction = Range(0, 100) >= 50 ? Direction::Vertical : Direction::Horizontal;
    // A draw that matches the recorded direction is flipped, so the first word always crosses it.
    // MakeMtx does not reset the record, so it carries over from the previous try.
    if (direction == _lastDirection) {
      direction = direction == Direction::Horizontal ? Direction::Vertical : Direction::Horizontal;
    }
    return AddFirstShuffle(word, direction);
  }
  // Each round switches direction, so a word that finds no horizontal place is tried upright next,
  // and the reverse. AddAtLast is the final resort before the whole grid is given up.
  for (int t = 0; t < kMaxTries; ++t) {
    Direction direction = _lastDirection == Direction::Horizontal ? Direction::Vertical : Direction::Horizontal;
    _lastDirection = direction;
    if (AddOtherGenerate(word, direction)) return true;
  }
  return AddAtLast(word);
}

bool LevelGenerator::AddOtherGenerate(const std::string& word, Direction direction) {
  const int rows = _rowLogicCount;
  for (int c = 0; c < _colLogicCount; ++c) FormatCol(c, 1, rows - 1);
  const int length = static_cast<int>(word.size());
  if (direction == Direction::Horizontal) {
    auto start = GetRandH(length);
    if (!start) return false;
    return InsertWord(word, {rows - 1, *start}, {0, 1}, false);
  }
  if (length > rows) return false;
  return AddV(word, rows, {1, 0});
}

bool LevelGenerator::AddAtLast(const std::string& word) {
  Direction direction = Range(0, 100) >= 50 ? Direction::Vertical : Direction::Horizontal;
  if (direction == _lastDirection) {
    direction = direction == Direction::Horizontal ? Direction::Vertical : Direction::Horizontal;
    _lastDirection = direction;
  }
  int b = Range(_minRand, _maxRand);
  // The word goes beyond the logic area and past the highest row or column written so far. With
  // _maxRand 8 and _maxY 9, a vertical word starts in column 10. The gaps this leaves are closed
  // by FormatLetters.
  Step start = direction == Direction::Vertical ? Step{b, std::max(_maxY + 1, _maxRand)}
                                                : Step{std::max(_maxX + 1, _maxRand), b};
  const int size = static_cast<int>(_letters.size());
  // The storage is used up in this direction; the false makes FillWords start over on a new grid.
  if (start.row < 0 || start.row >= size || start.col < 0 || start.col >= size) return false;
  return InsertWord(word, start, GetDeltaV(direction), false);
}

// Trims the grid to its filled part and writes it top row first. It needs FormatLetters to have
// run, because both scans stop at the first empty column or row. With _maxX 3 and _maxY 5, rc is
// "4,6" and mtx has 24 characters, free cells included.
LevelContent LevelGenerator::Output(const std::string& theme, int columns, int rows, bool whole) {
  // From here _maxX and _maxY hold the extent of the finished grid instead of the highest cell
  // written; MakeMtx resets them for the next level.
  _maxY = -1;
  while (_maxY + 1 < columns && !IsFree(0, _maxY + 1)) ++_maxY;
  _maxX = -1;
  auto rowHasLetter = [&](int r) {
    for (int c = 0; c < columns; ++c) {
      if (!IsFree(r, c)) return true;
    }
    return false;
  };
  while (_maxX + 1 < rows && rowHasLetter(_maxX + 1)) ++_maxX;
  const int lastRow = whole ? rows - 1 : _maxX;
  const int lastCol = whole ? columns - 1 : _maxY;
  LevelContent content;
  for (int r = lastRow; r >= 0; --r) {
    for (int c = 0; c <= lastCol; ++c) content.mtx.push_back(_letters[static_cast<size_t>(r)][static_cast<size_t>(c)].text);
  }
  content.rc = std::to_string(lastRow + 1) + "," + std::to_string(lastCol + 1);
  content.theme = theme;
  content.w = GetAnswer();
  return content;
}

std::string LevelGenerator::GetAnswer() const {
  std::string joined;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i) joined += ",";
    joined += words[i];
  }
  return joined;
}

}  // namespace tessary
