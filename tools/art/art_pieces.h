#pragma once
// Every picture the art build draws. Sizes are chosen for the world units the game shows them
// at (100 pixels a unit unless a template says otherwise; a tile is 1.27 units).
#include <string>
#include <string_view>
#include <vector>

#include "tools/art/raster.h"
#include "tools/art/theme_palettes.h"

namespace art {

// [SECTION] tiles and the board (tiles_art.cpp)
enum class BlockState { Normal, Pressed, Hint, Answer };
inline constexpr int kBlockSize = 160;  // pixels; the tile templates draw it 1.27 units wide
// The face colour of a theme's normal tile: it carries white letters, so it is deep enough
// for them; pressed, hint and answer faces carry dark letters and use the palette's light tones.
Rgba NormalTileFace(const ThemeRow& row);
Image DrawBlock(Rgba face, BlockState state);
// The soft shadow under a column of tiles.
Image DrawColumnShadow();
// The platform under the grid (A: its top edge sits at the picture's middle) and a shade
// under it (B, stretched by the scene).
Image DrawBottomA();
Image DrawBottomB();

// [SECTION] backgrounds (background_art.cpp), 720 x 1280: the design at 100 pixels a unit
Image DrawBackground(const ThemeRow& row);

// [SECTION] icons (icon_art.cpp), square, readable at 64 pixels
enum class Icon { Coin, Cash, Life, Shuffle, Lightning, Spyglass, Parrot, Settings, Shop };
struct IconInfo {
  Icon icon;
  std::string_view file;  // "coin.png"
};
const std::vector<IconInfo>& Icons();
Image DrawIcon(Icon icon, int size = 128);
// The parrot figure of the parrot hint (a larger, friendlier version of the icon).
Image DrawParrotFigure();

// [SECTION] particle sprites (effect_art.cpp), white, tinted by the particle colour
struct ParticleSprite {
  std::string_view file;  // "dot.png"
  int size;
};
const std::vector<ParticleSprite>& ParticleSprites();
Image DrawParticleSprite(std::string_view file, int size);

// [SECTION] moving pieces of the theme backgrounds (scene_art.cpp), "Texture/Scene/<file>"
struct ScenePiece {
  std::string_view file;  // "cloud.png"
  Image (*draw)();
};
const std::vector<ScenePiece>& ScenePieces();

// [SECTION] picture puzzles (photo_art.cpp), 640 x 480 flat illustrations of a theme
inline constexpr int kPhotoWidth = 640, kPhotoHeight = 480;
Image DrawPhoto(const PhotoEntry& entry);
// The themes DrawPhoto has a picture of; any other theme gets a generic still life.
std::vector<std::string> PhotoThemes();

}  // namespace art
