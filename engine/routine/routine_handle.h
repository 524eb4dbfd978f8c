#pragma once
// A started routine: the scheduler slot and its generation. Once the routine ends the
// slot's generation moves on, so a stale handle is recognised instead of followed.
#include <cstdint>

namespace engine {

struct RoutineHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: no routine
  constexpr bool operator==(const RoutineHandle&) const = default;
  constexpr explicit operator bool() const { return generation != 0; }
};

}  // namespace engine
