#pragma once
// The flags of a letter tile. Idle is no flag.
#include <cstdint>

namespace tessary {

enum class CharacterState : int32_t {
  Idle = 0,
  Mark = 1,       // in the selection
  Unmark = 2,     // released with a push (stays set after its animation)
  Shake = 4,      // shaken (stays set after its animation)
  Tip = 8,        // the spyglass glow
  Exchange = 16,  // travelling in a shuffle, or vanishing
  FallDown = 32,  // falling, closing or dropping in
  Lock = 64,      // greyed by the tutorial: refuses presses
};

struct CharacterStateExtend {
  static void Add(CharacterState& self, CharacterState state) {
    self = static_cast<CharacterState>(int32_t(self) | int32_t(state));
  }
  static void Remove(CharacterState& self, CharacterState state) {
    self = static_cast<CharacterState>(int32_t(self) & ~int32_t(state));
  }
  static void Replace(CharacterState& self, CharacterState remove, CharacterState add) {
    self = static_cast<CharacterState>((int32_t(self) & ~int32_t(remove)) | int32_t(add));
  }
  // Every flag of state is set in self (true for Idle).
  static bool Equal(CharacterState self, CharacterState state) {
    return (int32_t(self) & int32_t(state)) == int32_t(state);
  }
};

}  // namespace tessary
