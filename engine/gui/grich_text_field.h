#pragma once
// A text field that reads markup ([b], [color=#RRGGBB], [size=N]; see rich_text.h).
// SetText takes markup and is for texts the game itself writes; SetPlainText escapes, and
// so do template variable values, so text from outside never becomes markup.
#include "engine/gui/gtext_field.h"

namespace engine {

class GRichTextField : public GTextField {
 public:
  ObjectType Type() const override { return ObjectType::RichText; }
  // Shows the text literally.
  void SetPlainText(std::string_view text) { SetText(EscapeMarkup(text)); }

 protected:
  std::vector<TextSpan> Spans() const override;
  std::string EscapeValue(std::string_view value) const override { return EscapeMarkup(value); }
};

}  // namespace engine
