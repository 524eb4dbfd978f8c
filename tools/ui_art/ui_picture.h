#pragma once
// The pictures of the UI packages, drawn from the recipe that each image item of a package
// carries in its "art" field (a field the toolkit ignores):
//
//   { "id": "i_coin", "type": "image", "name": "icon_coin", "file": "PkgCommon_icon_coin.png",
//     "art": { "draw": "icon", "icon": "coin", "size": 128 } }
//
// Recipes ("draw"):
//   skin      {style 1..5, theme, pressed}      a theme's button background (LOOK.md controls)
//   answer    {theme}                           a theme's found-word cell
//   block     {block}                           the letter block of a block number
//   themeBg   {theme}, themeTitle {theme}, themeChapter {theme}, themeIcon {theme}
//   background {theme}                          a theme's full-screen window background
//   icon      {icon, size}                      a flat icon (Icons() lists the names)
//   card      {size, radius, fill, shadow, margin, border, borderColor}  a panel (nine-slice it)
//   pill      {size, radius, fill, base, baseHeight, border, borderColor, highlight}
//   flat      {size, fill}                      one colour (masks, bars)
//   outline   {size, radius, width, fill}       a rounded ring
//   slots     {count, cell, inset, radius, fill} a row of letter slots
//   glow      {size, fill}, rays {size, fill, count}, sparkle {size, fill}
// Colours are "#RRGGBB" or "#RRGGBBAA"; sizes are [w, h] pixels (or one number for squares).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/art/raster.h"
#include "tools/art/theme_palettes.h"

namespace ui_art {

// The theme table rows the recipes refer to.
class ThemeTable {
 public:
  explicit ThemeTable(std::vector<art::ThemeRow> rows) : _rows(std::move(rows)) {}
  const art::ThemeRow* ById(int id) const;
  // The first row whose normal block number is n.
  const art::ThemeRow* ByBlock(int n) const;

 private:
  std::vector<art::ThemeRow> _rows;
};

// The icon names of the "icon" recipe.
std::vector<std::string_view> IconNames();

// The picture of a recipe; nothing (the reason in *error) for an unknown kind, a missing or
// malformed field, or a theme the table lacks.
std::optional<art::Image> DrawPicture(const nlohmann::json& recipe, const ThemeTable& themes, std::string* error);

}  // namespace ui_art
