#pragma once
// A text field: one text in one look (Lato weight, size, colour), aligned in its box,
// wrapping or fitting by its auto-size mode, with optional template variables:
//   field->SetVar("value", "100")->FlushVars();  // "{value=0} coins" shows "100 coins"
// SetText shows the text literally; only GRichTextField reads markup.
#include <string>
#include <string_view>

#include "engine/gui/gobject.h"
#include "engine/gui/text_layout.h"
#include "engine/gui/text_template.h"

namespace engine {

class GTextField : public GObject {
 public:
  GTextField();
  ObjectType Type() const override { return ObjectType::Text; }

  std::string Text() const override { return _text; }
  void SetText(std::string text) override;
  // The text as shown (variables applied).
  const std::string& DisplayText() const { return _shown; }

  float FontSize() const { return _fontSize; }
  void SetFontSize(float size);
  Color GetColor() const override { return _color; }
  void SetColor(Color color) override;
  bool Bold() const { return _bold; }
  void SetBold(bool bold);
  // Weight from a font item (Black) or the bold flag.
  FontWeight Weight() const;
  void SetWeight(FontWeight weight);
  const std::string& Font() const { return _font; }
  void SetFont(std::string family);
  AlignType Align() const { return _align; }
  void SetAlign(AlignType align);
  VertAlignType VerticalAlign() const { return _valign; }
  void SetVerticalAlign(VertAlignType valign);
  AutoSizeType AutoSize() const { return _autoSize; }
  void SetAutoSize(AutoSizeType autoSize);
  bool SingleLine() const { return _singleLine; }
  void SetSingleLine(bool singleLine);
  float LineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float spacing);

  // [template variables] Variables take effect at FlushVars.
  bool TemplateVarsEnabled() const { return _templateVars; }
  void SetTemplateVarsEnabled(bool enabled);
  GTextField* SetVar(std::string_view name, std::string value);
  void SetTemplateVars(TemplateVars vars);
  void FlushVars();

  // The laid-out text's extent.
  Vec2 TextSize();

  void Setup(const nlohmann::json& desc, const detail::BuildScope& scope) override;
  void Draw(detail::DrawContext& ctx) override;

 protected:
  // The spans the shown text is made of.
  virtual std::vector<TextSpan> Spans() const;
  // How substituted variable values are written into the text.
  virtual std::string EscapeValue(std::string_view value) const { return std::string(value); }
  void OnSizeChanged(Vec2 oldSize) override;
  void Refresh();
  void Relayout();
  const TextLayout& Layout();

  std::string _text;
  std::string _shown;
  std::string _font;
  float _fontSize = 40;
  Color _color = Color::Black();
  bool _bold = false;
  FontWeight _fontWeight = FontWeight::Regular;  // from a font item
  AlignType _align = AlignType::Left;
  VertAlignType _valign = VertAlignType::Top;
  AutoSizeType _autoSize = AutoSizeType::Both;
  bool _singleLine = false;
  float _lineSpacing = 0;
  bool _templateVars = false;
  TemplateVars _vars;
  TextLayout _layout;
  bool _layoutDirty = true;
  bool _updatingSize = false;
};

}  // namespace engine
