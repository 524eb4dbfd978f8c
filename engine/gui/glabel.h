#pragma once
// A label: a component with a title (its child "title") and an icon (its child "icon").
// Title setters show the text literally (escaped when the title is rich text).
#include <string>

#include "engine/gui/gcomponent.h"

namespace engine {

class GTextField;
class GLoader;

class GLabel : public GComponent {
 public:
  ObjectType Type() const override { return ObjectType::Label; }

  const std::string& Title() const { return _title; }
  void SetTitle(std::string title);
  const std::string& IconUrl() const { return _icon; }
  void SetIconUrl(std::string url);
  std::string Text() const override { return _title; }
  void SetText(std::string text) override { SetTitle(std::move(text)); }
  std::string Icon() const override { return _icon; }
  void SetIcon(std::string url) override { SetIconUrl(std::move(url)); }
  Color TitleColor() const;
  void SetTitleColor(Color color);
  float TitleFontSize() const;
  void SetTitleFontSize(float size);
  void SetColor(Color color) override { SetTitleColor(color); }
  Color GetColor() const override { return TitleColor(); }

  GObject* GetTitleObject() const { return _titleObject; }
  GTextField* GetTextField() const;
  GLoader* GetIconObject() const;

  void SetupInstance(const nlohmann::json& desc, const detail::BuildScope& scope) override;

 protected:
  void ConstructExtension(const nlohmann::json& itemDesc, const detail::BuildScope& scope) override;

 private:
  std::string _title, _icon;
  GObject* _titleObject = nullptr;
  GObject* _iconObject = nullptr;
};

namespace detail {
// Shared by buttons and labels: writes a title into a title object (a text field, rich
// text escaped, or a label or button), and reads its text field.
void SetTitleOf(GObject* titleObject, const std::string& title);
GTextField* TextFieldOf(GObject* titleObject);
}  // namespace detail

}  // namespace engine
