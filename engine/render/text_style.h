#pragma once
// How a text is set: Lato weight, size, colour, alignment and wrapping.
#include "engine/core/math.h"

namespace engine {

enum class FontWeight { Regular, Bold, Black };
enum class TextAlign { Left, Center, Right };
// Middle centres the band from the first line's cap height to the last line's baseline,
// so capitals (tile letters, labels) sit optically centred.
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
  FontWeight weight = FontWeight::Regular;
  float size = 40;  // the font's pixel size, in the caller's units (design pixels on a Canvas)
  Color color = Color::White();
  TextAlign align = TextAlign::Left;
  TextVAlign valign = TextVAlign::Top;
  float wrapWidth = 0;  // same units as size; 0 breaks lines only at '\n'
};

}  // namespace engine
