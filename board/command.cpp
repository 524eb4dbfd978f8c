/*
 * Builds commands and combines game state flags. The constructors that take letters move their
 * vectors in and derive Word from Chars; the released-word form without moveIds delegates to the
 * full one with an empty list.
 */
#include "board/command.h"

#include <utility>

namespace tessary {

Command::Command(CommandState state) : State(state) {}

// Word reads the member Chars, since the parameter has been moved from; this works because Chars
// is declared before Word and members initialize in declaration order.
Command::Command(std::vector<int32_t> ids, std::vector<char> chars, CommandState state)
    : Ids(std::move(ids)), Chars(std::move(chars)), Word(Chars.begin(), Chars.end()), State(state) {}

Command::Command(std::vector<int32_t> ids, std::vector<char> chars, std::vector<engine::Vec2Int> poss, int32_t dir,
                 bool success, bool flush, CommandState state)
    : Command(std::move(ids), std::move(chars), std::move(poss), dir, {}, success, flush, state) {}

Command::Command(std::vector<int32_t> ids, std::vector<char> chars, std::vector<engine::Vec2Int> poss, int32_t dir,
                 std::vector<int32_t> moveIds, bool success, bool flush, CommandState state)
    : Dir(dir),
      Poss(std::move(poss)),
      Ids(std::move(ids)),
      Chars(std::move(chars)),
      Word(Chars.begin(), Chars.end()),
      State(state),
      MoveIds(std::move(moveIds)),
      Success(success),
      Flush(flush) {}

namespace {
int32_t Bits(GameState s) { return static_cast<int32_t>(s); }
}  // namespace

void GameStateExtend::Add(GameState& self, GameState state) { self = static_cast<GameState>(Bits(self) | Bits(state)); }

void GameStateExtend::Remove(GameState& self, GameState state) {
  self = static_cast<GameState>(Bits(self) & ~Bits(state));
}

// With self 3 (Press and Move), asking for 5 (Press and Release) leaves 1, so the answer is false.
bool GameStateExtend::Equal(GameState self, GameState state) { return (Bits(self) & Bits(state)) == Bits(state); }

// Clearing comes first, so a bit in both remove and add ends up set.
void GameStateExtend::Replace(GameState& self, GameState remove, GameState add) {
  self = static_cast<GameState>((Bits(self) & ~Bits(remove)) | Bits(add));
}

}  // namespace tessary
