#pragma once
// Lays spans of text out in lines: word wrapping at a width, explicit line breaks, runs of
// different weights and sizes sharing a baseline, and line alignment in a box.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/gui/gui_types.h"
#include "engine/gui/rich_text.h"
#include "engine/render/text_style.h"

namespace engine {

class GuiContext;

struct TextRun {
  std::string text;
  FontWeight weight = FontWeight::Regular;
  float size = 40;
  Color color;
  Vec2 position;  // top-left of the run's box, in the field's space
  float width = 0;
};

struct TextLayout {
  std::vector<TextRun> runs;
  Vec2 size;       // the text block's extent
  int lines = 0;
};

struct TextLayoutStyle {
  FontWeight weight = FontWeight::Regular;  // of spans that are not bold
  float size = 40;
  Color color = Color::Black();
  AlignType align = AlignType::Left;
  VertAlignType valign = VertAlignType::Top;
  float wrapWidth = 0;  // 0: no wrapping
  float lineSpacing = 0;
  Vec2 box;             // the box lines are aligned in (0: the text's own extent)
};

TextLayout LayoutText(GuiContext& gui, const std::vector<TextSpan>& spans, const TextLayoutStyle& style);

}  // namespace engine
