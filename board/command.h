#pragma once
// The unit of work between the board rules and the play flow: each change of the selection
// and each released word is one Command, queued and run in order once per frame. A Command
// carries everything its execution needs, so the play flow never asks the rules again.
//
// Commands are made only through the four constructors; Word is always Chars read as text.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace tessary {

enum class CommandState : int32_t {
  Null = 0,            // nothing changed; a release with no selection
  NonElimination = 1,  // wrong word: tiles unmark with a push along Dir
  Elimination1 = 2,    // answer: tiles vanish and fall
  Elimination2 = 3,    // answer in a picture or clue puzzle: tiles stay
  Elimination3 = 4,    // answer: tiles vanish, fall, and columns close (MoveIds)
  BonusWord1 = 5,      // new bonus word: letters fly to the bonus counter
  BonusWord2 = 6,      // bonus word found before: tiles shake
  MarkNodes = 7,       // tiles joined the selection
  UnmarkNodes = 8,     // tiles left the selection
};

struct Command {
  int32_t Dir = 0;                       // swipe direction code: 0 none, 1 right, 2 left, 3 down, 4 up
  std::vector<engine::Vec2Int> Poss;     // cells of Ids when the word was released; empty for selections
  std::vector<int32_t> Ids;              // tile ids: swipe order (word) or diff order (selection)
  std::vector<char> Chars;               // letters (a selection's: the line after the change)
  std::string Word;                      // Chars as text
  CommandState State = CommandState::Null;
  std::vector<int32_t> MoveIds;          // tiles moved by closing columns (Elimination3 only)
  bool Success = false;                  // the last answer: none remains
  bool Flush = false;                    // the board is stuck and is rebuilt after the flight

  Command() = default;
  explicit Command(CommandState state);
  Command(std::vector<int32_t> ids, std::vector<char> chars, CommandState state);
  Command(std::vector<int32_t> ids, std::vector<char> chars, std::vector<engine::Vec2Int> poss, int32_t dir,
          bool success, bool flush, CommandState state);
  Command(std::vector<int32_t> ids, std::vector<char> chars, std::vector<engine::Vec2Int> poss, int32_t dir,
          std::vector<int32_t> moveIds, bool success, bool flush, CommandState state);
};

// A flag set that the game declares and does not store.
enum class GameState : int32_t { Press = 1, Move = 2, Release = 4, Lock = 8 };

struct GameStateExtend {
  static void Add(GameState& self, GameState state);
  static void Remove(GameState& self, GameState state);
  // Every bit of state is set in self (true for state 0).
  static bool Equal(GameState self, GameState state);
  static void Replace(GameState& self, GameState remove, GameState add);
};

}  // namespace tessary
