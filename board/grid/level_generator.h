#pragma once
// Lays a list of words into an empty letter grid so that each is written in one straight line,
// lets the letters fall and closes empty columns. Used for the shuffle prop, the rebuild of a
// stuck board and by the content tools. There is no refill: the grid holds exactly the letters
// of the words given.
//
// Each generator draws from the random source it is given (not owned; it must outlive the
// generator), so the same seed and the same calls give the same layouts. Its placement state
// (the direction of the last word) carries over from one call to the next. The game scene binds
// one as the content providers' ILevelGenerator.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/grid_matrix.h"
#include "data/level_content_services.h"
#include "data/net_level_entity.h"
#include "engine/core/random.h"

namespace tessary {

class LevelGenerator : public ILevelGenerator {
 public:
  // Placement attempts per call.
  static constexpr int kMaxTries = 10;
  // Attempts per call when placed layouts keep leaving no readable word.
  static constexpr int kMaxReadableTries = 50;

  explicit LevelGenerator(engine::Random& random);

  // A new arrangement of the words in a rows x cols grid: a matrix string (top row first, '0'
  // for a free cell) with the letters resting on row 0 and the filled columns from column 0,
  // on which at least one word reads in a straight line; "" when no arrangement was found
  // (also for an empty list). The board's rebuild and shuffle pass debug false.
  std::string Shuffle(const std::vector<std::string>& words, int rows, int cols, bool debug = false) override;

  // A whole level's content from a word list: the grid trimmed to its letters, "rows,columns",
  // the theme and the words joined by ","; none when the words could not be laid out.
  std::optional<NetLevelEntity> Generate(int levelNo, const std::string& theme, const std::vector<std::string>& words,
                                         bool debug = false);

 private:
  enum class Direction { Horizontal = 0, Vertical = 1 };
  struct Letter {
    int32_t x = 0;     // row
    int32_t y = 0;     // column
    char text = '0';  // '0' when free
  };
  struct Step {
    int row = 0;
    int col = 0;
  };

  // [SECTION] grid
  void RemakeMtx(int rows, int cols);
  void MakeMtx(bool atLast);
  void CreateLetter(int rows, int cols);
  int CheckRemain(int column) const;
  bool IsFree(int row, int col) const;
  void FormatCol(int column, int dir, int endRow);
  void MakeRoom(int row, int col);
  void FormatLetters();
  CharMatrix ToCharMatrix() const;
  std::string OutputY(int column) const;

  // [SECTION] shuffle mode
  bool AddWordShuffle(const std::string& word, int index);
  bool AddFirstShuffle(const std::string& word, Direction direction);
  bool AddOtherShuffle(const std::string& word);
  std::optional<int> GetRandH(int length);
  bool AddV(const std::string& word, int rows, Step step);
  std::optional<int> GetRandY(int length);
  bool InsertWord(const std::string& word, Step start, Step step, bool reverse);

  // [SECTION] whole level mode
  bool GenerateLetters();
  bool FillWords();
  bool FillWord(const std::string& word, int index);
  bool AddAtLast(const std::string& word);
  bool AddOtherGenerate(const std::string& word, Direction direction);
  LevelContent Output(const std::string& theme, int columns, int rows, bool whole);
  std::string GetAnswer() const;

  static std::vector<std::string> SortWords(const std::vector<std::string>& words);
  static Step GetDeltaV(Direction direction);
  bool IsReadable(const std::vector<std::string>& words) const;
  int Range(int lo, int hi) { return _random.Range(lo, hi); }

  engine::Random& _random;
  std::vector<std::string> words;
  std::vector<std::vector<Letter>> _letters;  // [row][column], row 0 at the bottom
  int _maxX = 0;
  int _maxY = 0;
  int _minRand = 0;
  int _maxRand = 0;
  int _levelNo = 0;
  bool _isDebug = false;
  int _rowLogicCount = 0;
  int _colLogicCount = 0;
  bool _shuffle = false;
  Direction _lastDirection = Direction::Horizontal;
};

}  // namespace tessary
