#pragma once
// What the art build reads of the theme table (content/tables/ThemeConfig.json): per row the
// numbers that name its pictures and the row's palette, and the picture puzzles of the daily
// calendar (content/words/photos.txt).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/art/raster.h"

namespace art {

struct ThemePalette {
  Rgba bgTop, bgBottom;
  Rgba tile, pressed, hint, answer;
  Rgba accent, ink;
  int base = 1;  // the ladder theme (1 to 5) whose look a monthly theme borrows
};

struct ThemeRow {
  int id = 0;
  std::string name;
  int bgid = 0;
  int gamebgmid = 0;
  int blockNormal = 0, blockPress = 0, blockTip = 0, answer = 0;
  ThemePalette palette;
};

// Rows in table order; nothing (with the reason in *error) when the file cannot be read, is
// not the table, or a row lacks a number or a palette colour.
std::optional<std::vector<ThemeRow>> LoadThemeRows(const std::filesystem::path& file, std::string* error);

struct PhotoEntry {
  int key = 0;
  std::string picture;  // the PNG file name ("photo1.png": the listed "jpg" replaced by "png")
  std::string theme;    // the theme title ("FRUITS")
};

// Lines "key | picture | theme"; '#' starts a comment.
std::optional<std::vector<PhotoEntry>> LoadPhotoList(const std::filesystem::path& file, std::string* error);

}  // namespace art
