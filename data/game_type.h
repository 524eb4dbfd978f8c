#pragma once
// The mode of the level in play.
#include <cstdint>

namespace tessary {

enum class GameType : int64_t {
  Common = 1,  // the ladder of common levels
  Photo = 2,   // picture puzzle of the daily calendar
  Clues = 3,   // clue puzzle of the daily calendar
  Daily = 4,   // plain puzzle of the daily calendar
};

}  // namespace tessary
