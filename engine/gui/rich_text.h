#pragma once
// The rich-text markup of the toolkit: [b]..[/b], [color=#RRGGBB]..[/color] and
// [size=N]..[/size]. A '[' that opens no known tag is shown as it is; "[[" is a literal
// '['. Text from outside (names, words, numbers) goes through EscapeMarkup before it is
// put into markup, so it can never open a tag.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// One piece of text with one look; size 0 and hasColor false take the field's own.
struct TextSpan {
  std::string text;
  bool bold = false;
  bool hasColor = false;
  Color color;
  float size = 0;
};

// Writes text so that markup shows it literally.
std::string EscapeMarkup(std::string_view text);
// Splits markup into spans; tags left open close at the end, stray closing tags are shown.
std::vector<TextSpan> ParseMarkup(std::string_view markup);
// The markup's text without tags.
std::string StripMarkup(std::string_view markup);

}  // namespace engine
