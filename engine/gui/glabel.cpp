/*
 * Gives a component a title and an icon by forwarding to its children named "title" and "icon".
 * ConstructExtension finds them once the children exist, and SetupInstance then applies the
 * instance's values through the setters. Either child may be missing: the strings are still
 * stored, but nothing shows them.
 */
#include "engine/gui/glabel.h"

#include "engine/gui/gbutton.h"
#include "engine/gui/gloader.h"
#include "engine/gui/grich_text_field.h"
#include "engine/gui/package_build.h"

namespace engine {

namespace detail {

void SetTitleOf(GObject* title, const std::string& text) {
  if (!title) return;
  if (auto* rich = title->As<GRichTextField>())
    rich->SetPlainText(text);
  else
    title->SetText(text);  // text fields show it literally; labels and buttons pass it on
}

// A title may itself be a label or button; the search then goes on through that one's title until
// a text field or nothing is found.
GTextField* TextFieldOf(GObject* title) {
  if (!title) return nullptr;
  if (auto* t = title->As<GTextField>()) return t;
  if (auto* l = title->As<GLabel>()) return l->GetTextField();
  if (auto* b = title->As<GButton>()) return b->GetTextField();
  return nullptr;
}

}  // namespace detail

void GLabel::ConstructExtension(const nlohmann::json&, const detail::BuildScope&) {
  _titleObject = GetChild("title");
  _iconObject = GetChild("icon");
  // Starts from the text and icon built into the item, so the stored values match what is shown.
  if (_titleObject) _title = _titleObject->Text();
  if (_iconObject) _icon = _iconObject->Icon();
}

void GLabel::SetupInstance(const nlohmann::json& desc, const detail::BuildScope& scope) {
  GComponent::SetupInstance(desc, scope);
  auto l = desc.find("label");
  if (l == desc.end() || !l->is_object()) return;
  // Only fields that are present are set, so the others keep the item's look.
  if (l->contains("title")) SetTitle(detail::JsonString(*l, "title", {}, &scope));
  if (l->contains("icon")) SetIconUrl(detail::JsonString(*l, "icon", {}, &scope));
  if (l->contains("titleColor")) SetTitleColor(detail::JsonColor(*l, "titleColor", TitleColor(), &scope));
  if (l->contains("titleFontSize")) SetTitleFontSize(detail::JsonFloat(*l, "titleFontSize", TitleFontSize(), &scope));
}

void GLabel::SetTitle(std::string title) {
  _title = std::move(title);
  detail::SetTitleOf(_titleObject, _title);
}

void GLabel::SetIconUrl(std::string url) {
  _icon = std::move(url);
  if (_iconObject) _iconObject->SetIcon(_icon);
}

Color GLabel::TitleColor() const {
  GTextField* t = GetTextField();
  // Black, like the 0 of TitleFontSize, stands for having no text field.
  return t ? t->GetColor() : Color::Black();
}

void GLabel::SetTitleColor(Color color) {
  if (GTextField* t = GetTextField()) t->SetColor(color);
}

float GLabel::TitleFontSize() const {
  GTextField* t = GetTextField();
  return t ? t->FontSize() : 0;
}

void GLabel::SetTitleFontSize(float size) {
  if (GTextField* t = GetTextField()) t->SetFontSize(size);
}

GTextField* GLabel::GetTextField() const { return detail::TextFieldOf(_titleObject); }
GLoader* GLabel::GetIconObject() const { return _iconObject ? _iconObject->As<GLoader>() : nullptr; }

}  // namespace engine
