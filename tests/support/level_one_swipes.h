#pragma once
// Level 1 won by scripted touches (the --input format), on the 1080 x 1920 design canvas
// (origin top-left): column x at 148 + 196 x, the bottom row at y 1580 and each row above
// 196 higher, once its tiles have dropped in. kLevelOneSwipes counts frames from the level's
// start; LevelOneFromHome taps start on the home screen first and shifts the swipes after it.
#include <sstream>
#include <string>

#include "tests/support/package_taps.h"

namespace testing_support {

inline constexpr const char* kLevelOneSwipes = R"(# PINK downwards in column 1
200 down 344 990
205 move 344 1190
210 move 344 1380
215 move 344 1580
220 up 344 1580
# BLACK leftwards along the bottom row
300 down 932 1580
305 move 700 1580
310 move 400 1580
315 move 148 1580
320 up 148 1580
# RED, fallen to the bottom row
400 down 540 1580
405 move 740 1580
410 move 932 1580
415 up 932 1580
)";

// The frame of the start tap: the loading screen has given way to home by then.
inline constexpr int kHomeStartTap = 120;

// The script's lines with every frame number moved on by `frames`.
inline std::string ShiftFrames(const std::string& script, int frames) {
  std::istringstream in(script);
  std::string line, out;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] != '#') {
      const size_t space = line.find(' ');
      line = std::to_string(std::stoi(line.substr(0, space)) + frames) + line.substr(space);
    }
    out += line + "\n";
  }
  return out;
}

// Start on the home screen at kHomeStartTap, then level 1's swipes counted from that tap.
inline std::string LevelOneFromHome() {
  PackageTaps taps(1080, 1920);
  return "# start on the home screen\n" + taps.Tap(kHomeStartTap, {"PkgMain", "Main", "BtnStart"}) +
         ShiftFrames(kLevelOneSwipes, kHomeStartTap);
}

}  // namespace testing_support
