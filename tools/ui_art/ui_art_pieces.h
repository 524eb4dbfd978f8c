#pragma once
// The drawing pieces behind the recipes of ui_picture.h.
#include <optional>
#include <string_view>
#include <vector>

#include "tools/art/raster.h"
#include "tools/art/theme_palettes.h"

namespace ui_art {

inline constexpr art::Rgba kWhite{1, 1, 1, 1};

// [SECTION] shared shapes (ui_picture.cpp)
// A raised button body: a soft shadow, a darker lower edge `lip` pixels deep and the face,
// which drops onto the edge by 4 pixels when pressed.
void PaintButton(art::Image& img, art::P centre, art::P half, float radius, art::Rgba face, art::Rgba edge, float lip,
                 bool pressed);
// The theme's button colour: its accent, deepened until white titles read on it.
art::Rgba ButtonFace(const art::ThemePalette& palette);
// The part (x, y, w, h) of an image scaled to a new size (box filter).
art::Image Resample(const art::Image& src, float x, float y, float w, float h, int outW, int outH);
// A mask that covers the whole picture.
art::Mask FullMask(int width, int height);
// Draws src over dst with its top-left corner at (x, y).
void DrawImage(art::Image& dst, const art::Image& src, int x, int y);

// [SECTION] theme pieces (theme_skins.cpp)
struct SkinSize {
  int width, height;
};
// The picture size of each button style (1 prop chip, 2 main pill, 3 = 2, 4 round icon
// button, 5 secondary pill). Components that show a skin are laid out at these sizes.
SkinSize SkinPictureSize(int style);
art::Image DrawSkin(const art::ThemeRow& row, int style, bool pressed);
art::Image DrawAnswerCell(const art::ThemeRow& row);
art::Image DrawThemeBg(const art::ThemeRow& row);
art::Image DrawThemeTitle(const art::ThemeRow& row);
art::Image DrawThemeChapter(const art::ThemeRow& row);
art::Image DrawThemeIcon(const art::ThemeRow& row);
art::Image DrawWindowBackground(const art::ThemeRow& row);

// [SECTION] icons (ui_icons.cpp)
std::vector<std::string_view> UiIconNames();
std::optional<art::Image> DrawUiIcon(std::string_view name, int size);
// The window screens' icons (window_icons.cpp), reached through the two above.
std::vector<std::string_view> WindowIconNames();
std::optional<art::Image> DrawWindowIcon(std::string_view name, int size);

}  // namespace ui_art
