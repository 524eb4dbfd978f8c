/*
 * Shows one string in a box: setters keep the source in _text, Refresh derives _shown from it, and
 * Layout turns the result of Spans into cached, positioned runs that Draw paints. Changes that may
 * alter the text's extent go through Relayout, which also resizes an auto-sized box; colour and
 * alignment only mark the layout dirty for its next use. The input variant has its own Spans for
 * prompt and password, and edits by handing SetText a new string before raising onChanged.
 */
#include "engine/gui/gtext_field.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/gui/grich_text_field.h"
#include "engine/gui/gtext_input.h"
#include "engine/core/frame_clock.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/gui_draw.h"
#include "engine/gui/package_build.h"
#include "engine/gui/package_item.h"

namespace engine {

namespace {
// An empty or unknown name gives the fallback; Setup passes the current value there, so such a
// name changes nothing.
AlignType ParseAlign(const std::string& s, AlignType fallback) {
  if (s == "left") return AlignType::Left;
  if (s == "center") return AlignType::Center;
  if (s == "right") return AlignType::Right;
  return fallback;
}
VertAlignType ParseVAlign(const std::string& s, VertAlignType fallback) {
  if (s == "top") return VertAlignType::Top;
  if (s == "middle") return VertAlignType::Middle;
  if (s == "bottom") return VertAlignType::Bottom;
  return fallback;
}
}  // namespace

GTextField::GTextField() { _size = {100, 40}; }

void GTextField::SetText(std::string text) {
  _text = std::move(text);
  Refresh();
}

void GTextField::SetFontSize(float size) {
  _fontSize = std::max(1.0f, size);
  Relayout();
}

void GTextField::SetColor(Color color) {
  _color = color;
  _layoutDirty = true;
}

void GTextField::SetBold(bool bold) {
  _bold = bold;
  Relayout();
}

// Black beats the bold flag; otherwise bold hides the set weight: Regular with bold gives Bold,
// Black with bold stays Black.
FontWeight GTextField::Weight() const {
  if (_fontWeight == FontWeight::Black) return FontWeight::Black;
  return _bold ? FontWeight::Bold : _fontWeight;
}

void GTextField::SetWeight(FontWeight weight) {
  _fontWeight = weight;
  Relayout();
}

void GTextField::SetFont(std::string family) {
  if (family != "Lato" && !family.empty()) LogWarning("UI: font " + family + " is drawn in Lato", _name);
  _font = std::move(family);
}

void GTextField::SetAlign(AlignType align) {
  _align = align;
  _layoutDirty = true;
}

void GTextField::SetVerticalAlign(VertAlignType valign) {
  _valign = valign;
  _layoutDirty = true;
}

void GTextField::SetAutoSize(AutoSizeType autoSize) {
  _autoSize = autoSize;
  Relayout();
}

void GTextField::SetSingleLine(bool singleLine) {
  _singleLine = singleLine;
  Relayout();
}

void GTextField::SetLineSpacing(float spacing) {
  _lineSpacing = spacing;
  Relayout();
}

void GTextField::SetTemplateVarsEnabled(bool enabled) {
  _templateVars = enabled;
  Refresh();
}

// Leaves the shown text as it is, so several variables can be set for one refresh. Any later
// Refresh picks them up, one from SetText included.
GTextField* GTextField::SetVar(std::string_view name, std::string value) {
  _templateVars = true;
  _vars[std::string(name)] = std::move(value);
  return this;
}

void GTextField::SetTemplateVars(TemplateVars vars) {
  _templateVars = true;
  _vars = std::move(vars);
}

void GTextField::FlushVars() { Refresh(); }

Vec2 GTextField::TextSize() { return Layout().size; }

void GTextField::Refresh() {
  if (_templateVars)
    _shown = ApplyTemplate(_text, _vars, [this](std::string_view v) { return EscapeValue(v); });
  else
    _shown = _text;
  Relayout();
}

std::vector<TextSpan> GTextField::Spans() const { return {TextSpan{_shown, false, false, {}, 0}}; }

// _updatingSize makes OnSizeChanged return at once while the field sets its own size; without it
// the call would lead back into Relayout.
void GTextField::Relayout() {
  _layoutDirty = true;
  if (_autoSize == AutoSizeType::Both || _autoSize == AutoSizeType::Height) {
    const TextLayout& layout = Layout();
    _updatingSize = true;
    if (_autoSize == AutoSizeType::Both)
      SetSize(layout.size);
    else
      SetSize({_size.x, layout.size.y});
    _updatingSize = false;
  }
}

// Handles a resize from outside. In Both mode it is undone: text of 80x48 given a 200x100 box goes
// back to 80x48. The other modes wrap or align by the box, so they need a new layout.
void GTextField::OnSizeChanged(Vec2) {
  if (_updatingSize) return;
  if (_autoSize == AutoSizeType::Both) {
    // The box follows the text only.
    _updatingSize = true;
    SetSize(Layout().size);
    _updatingSize = false;
    return;
  }
  Relayout();
}

const TextLayout& GTextField::Layout() {
  if (!_layoutDirty) return _layout;
  _layoutDirty = false;
  GuiContext& gui = Gui();
  TextLayoutStyle style;
  style.weight = Weight();
  style.size = _fontSize;
  style.color = _color;
  style.align = _align;
  style.valign = _valign;
  style.lineSpacing = _lineSpacing;
  bool wraps = !_singleLine && _autoSize != AutoSizeType::Both;
  // Width 0 stands for no wrapping, so a box narrower than 1 counts as 1 to keep wrapping on.
  style.wrapWidth = wraps ? std::max(1.0f, _size.x) : 0;
  style.box = _autoSize == AutoSizeType::Both ? Vec2{} : _size;
  auto spans = Spans();
  _layout = LayoutText(gui, spans, style);
  if (_autoSize == AutoSizeType::Shrink && (_layout.size.x > _size.x + 0.5f || _layout.size.y > _size.y + 0.5f)) {
    // Shrinks the font until the text fits, in a few steps (wrapping moves words around).
    float scale = 1;
    // Each round scales by the tighter ratio: 200x40 text in a 100x40 box at size 40 gives k =
    // 0.5, so size 20. The cap of 0.97 makes every round shrink by at least 3%, the floor of 0.5
    // limits a single step, and after six rounds the last result stands.
    for (int i = 0; i < 6 && (_layout.size.x > _size.x + 0.5f || _layout.size.y > _size.y + 0.5f); ++i) {
      float k = std::min(_size.x / std::max(1.0f, _layout.size.x), _size.y / std::max(1.0f, _layout.size.y));
      scale *= std::clamp(k, 0.5f, 0.97f);
      style.size = _fontSize * scale;
      // scale is the product of all rounds so far, so it applies to the original spans; scaling
      // the previous round's copy would count earlier rounds twice.
      auto scaled = spans;
      for (auto& s : scaled)
        if (s.size > 0) s.size *= scale;
      _layout = LayoutText(gui, scaled, style);
    }
  }
  return _layout;
}

void GTextField::Draw(detail::DrawContext& ctx) {
  const TextLayout& layout = Layout();
  for (const TextRun& run : layout.runs) {
    TextStyle style;
    style.weight = run.weight;
    style.size = run.size;
    style.color = detail::Shade(ctx, run.color);
    detail::DrawTextLine(ctx, run.text, style, run.position);
  }
}

void GTextField::Setup(const nlohmann::json& desc, const detail::BuildScope& scope) {
  std::string font = detail::JsonString(desc, "font", {}, &scope);
  if (!font.empty()) {
    if (font == "Lato") {
      _font = font;
    } else if (const PackageItem* item = scope.Resolve(font)) {
      if (item->type == PackageItemType::Font)
        _fontWeight = item->weight;
      else
        scope.Warn("font " + font + " is not a font item");
    }
  }
  _fontSize = std::max(1.0f, detail::JsonFloat(desc, "fontSize", _fontSize, &scope));
  _color = detail::JsonColor(desc, "color", _color, &scope);
  _bold = detail::JsonBool(desc, "bold", _bold, &scope);
  _align = ParseAlign(detail::JsonString(desc, "align", {}, &scope), _align);
  _valign = ParseVAlign(detail::JsonString(desc, "valign", {}, &scope), _valign);
  std::string autoSize = detail::JsonString(desc, "autoSize", {}, &scope);
  // An empty mode keeps the current one, so an input stays at the None its constructor chose.
  if (autoSize == "none") _autoSize = AutoSizeType::None;
  else if (autoSize == "both") _autoSize = AutoSizeType::Both;
  else if (autoSize == "height") _autoSize = AutoSizeType::Height;
  else if (autoSize == "shrink") _autoSize = AutoSizeType::Shrink;
  else if (!autoSize.empty()) scope.Warn("unknown autoSize " + autoSize);
  _singleLine = detail::JsonBool(desc, "singleLine", _singleLine, &scope);
  _lineSpacing = detail::JsonFloat(desc, "lineSpacing", _lineSpacing, &scope);
  _templateVars = detail::JsonBool(desc, "templateVars", _templateVars, &scope);
  // Comes last because the fields above are written without their setters; this one call refreshes
  // the shown text and the layout for all of them.
  SetText(detail::JsonString(desc, "text", _text, &scope));
}

// [rich text]

std::vector<TextSpan> GRichTextField::Spans() const { return ParseMarkup(_shown); }

// [text input]

GTextInput::GTextInput() { _autoSize = AutoSizeType::None; }

void GTextInput::SetPassword(bool password) {
  _password = password;
  Relayout();
}

// The prompt check comes before the password one, so a password input shows its prompt readably.
std::vector<TextSpan> GTextInput::Spans() const {
  if (_shown.empty()) {
    TextSpan prompt{_prompt, false, true, Color(0.6f, 0.6f, 0.6f, 1), 0};
    return {prompt};
  }
  if (_password) {
    std::string dots;
    for (size_t i = CodePointCount(_shown); i > 0; --i) dots += "\xE2\x80\xA2";
    return {TextSpan{dots, false, false, {}, 0}};
  }
  return {TextSpan{_shown, false, false, {}, 0}};
}

void GTextInput::InsertText(std::string_view text) {
  std::string add;
  // Control characters are dropped; a line break stays in a multi-line input.
  for (char c : DropInvalidUtf8(text)) {
    // The cast matters where char is signed: bytes of multi-byte characters would be negative and
    // fail the 0x20 test. Tabs and carriage returns are dropped in both kinds of input.
    if ((static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) || (c == '\n' && !_singleLine)) add += c;
  }
  if (add.empty()) return;
  if (_maxLength > 0) {
    const size_t have = CodePointCount(_text), limit = static_cast<size_t>(_maxLength);
    // SetText does not apply the limit, so the text may already exceed it; the test keeps the
    // unsigned subtraction from wrapping. With limit 5 and 3 characters present, "abcd" is cut to
    // "ab".
    size_t room = have >= limit ? 0 : limit - have;
    // Cut at a code point boundary.
    size_t cut = 0;
    for (; cut < add.size() && room > 0; --room) cut += Utf8SequenceLength(add, cut);
    add.resize(cut);
    if (add.empty()) return;
  }
  SetText(_text + add);
  onChanged.Call(this, "onChanged");
}

void GTextInput::DeleteBackward() {
  if (_text.empty()) return;
  // In "aé", three bytes long, the last character starts at byte 1, so "a" remains.
  SetText(_text.substr(0, LastCodePointStart(_text)));
  onChanged.Call(this, "onChanged");
}

void GTextInput::PressReturn() {
  if (_singleLine)
    onSubmit.Call(this, "onSubmit");
  else
    InsertText("\n");
}

void GTextInput::SetFocusedInternal(bool focused) {
  // Setting the state it already has raises no second focus event.
  if (focused == _focused) return;
  _focused = focused;
  Relayout();
  if (focused)
    onFocusIn.Call(this, "onFocusIn");
  else
    onFocusOut.Call(this, "onFocusOut");
}

void GTextInput::Setup(const nlohmann::json& desc, const detail::BuildScope& scope) {
  _prompt = detail::JsonString(desc, "prompt", _prompt, &scope);
  _maxLength = std::max(0, detail::JsonInt(desc, "maxLength", _maxLength, &scope));
  _password = detail::JsonBool(desc, "password", _password, &scope);
  // Must follow the lines above: its SetText can lay the text out at once, and Spans then reads
  // _prompt and _password.
  GTextField::Setup(desc, scope);
}

void GTextInput::Draw(detail::DrawContext& ctx) {
  GTextField::Draw(ctx);
  // The caret shows in the first half of each second: at 3.2 it is drawn, at 3.7 it is not.
  if (!_focused || std::fmod(Time().UnscaledTime(), 1.0) >= 0.5) return;
  const TextLayout& layout = Layout();
  float x = 0, y = 0;
  // With no text the runs belong to the prompt, so the caret takes only their height and x stays
  // 0.
  if (!_shown.empty() && !layout.runs.empty()) {
    x = layout.runs.back().position.x + layout.runs.back().width;
    y = layout.runs.back().position.y;
  } else if (!layout.runs.empty()) {
    y = layout.runs.front().position.y;
  }
  detail::FillShape(ctx, GraphShape::Rect, {x + 2, y, 3, _fontSize * 1.1f}, 0, detail::Shade(ctx, _color));
}

}  // namespace engine
