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

// A fresh save's first home show offers the daily gift box: the middle box is picked once
// the box has shown, its reward collected once it has opened.
inline constexpr int kGiftBoxTap = 150;
inline constexpr int kGiftCollectTap = 340;
// The frame of the start tap: the gift box has closed by then (the loading screen has given
// way to home by frame 120 when no gift is due).
inline constexpr int kHomeStartTap = 440;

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

// The daily gift of a fresh save: a box picked, its reward collected.
inline std::string FirstGiftOnHome(PackageTaps& taps) {
  return "# the first daily gift\n" + taps.Tap(kGiftBoxTap, {"PkgGift", "Gift", "Content.Container.Gift2"}) +
         taps.Tap(kGiftCollectTap, {"PkgGift", "Gift", "Content.BtnCollect_once"});
}

// From a fresh save: the first gift collected, start on the home screen at kHomeStartTap,
// then level 1's swipes counted from that tap.
inline std::string LevelOneFromHome() {
  PackageTaps taps(1080, 1920);
  return FirstGiftOnHome(taps) + "# start on the home screen\n" +
         taps.Tap(kHomeStartTap, {"PkgMain", "Main", "BtnStart"}) +
         ShiftFrames(kLevelOneSwipes, kHomeStartTap);
}

}  // namespace testing_support
