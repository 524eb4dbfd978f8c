#pragma once
// A button: a component with a title (its child "title") and an icon (its child "icon"),
// a pressed look (its controller "button": pages up, down, selected, selectedDown; and an
// optional down effect), and a mode: common, check (a click toggles selected) or radio
// (a click selects). A click may also select a page of the parent's controller.
// Title setters show the text literally (escaped when the title is rich text).
#include <string>

#include "engine/gui/gcomponent.h"

namespace engine {

class GTextField;
class GLoader;

enum class ButtonDownEffect { None, Dark, Scale, Drop };

class GButton : public GComponent {
 public:
  // Buttons take the pointer across their whole rectangle unless the package says otherwise.
  GButton() { _opaque = true; }
  ObjectType Type() const override { return ObjectType::Button; }

  const std::string& Title() const { return _title; }
  void SetTitle(std::string title);
  const std::string& SelectedTitle() const { return _selectedTitle; }
  void SetSelectedTitle(std::string title);
  const std::string& IconUrl() const { return _icon; }
  void SetIconUrl(std::string url);
  void SetSelectedIcon(std::string url);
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

  bool Selected() const { return _selected; }
  void SetSelected(bool selected);
  ButtonMode Mode() const { return _mode; }
  void SetMode(ButtonMode mode);
  // A click changes selected (check and radio modes); true by default.
  bool changeStateOnClick = true;
  // A click selects this page of a controller (of the parent).
  void SetRelatedController(Controller* controller, int page);
  bool IsDown() const { return _down; }

  // The title and icon objects (a text field, or a label/button whose title is the
  // title), or null.
  GObject* GetTitleObject() const { return _titleObject; }
  GTextField* GetTextField() const;
  GLoader* GetIconObject() const;

  // Runs the click as a tap would: toggles by mode, then the onClick listeners.
  void FireClick();

  // Selected changed by a click.
  EventListener onChanged;

  // [toolkit internals]
  void HandleTouchBegin(EventContext& ctx) override;
  void HandleTouchEnd(EventContext& ctx) override;
  void HandleClick(EventContext& ctx) override;
  void CancelPress() override;
  void Draw(detail::DrawContext& ctx) override;
  void SetupInstance(const nlohmann::json& desc, const detail::BuildScope& scope) override;

 protected:
  void ConstructExtension(const nlohmann::json& itemDesc, const detail::BuildScope& scope) override;

 private:
  void UpdateState();
  void ShowTitle();
  void ShowIcon();

  std::string _title, _selectedTitle, _icon, _selectedIcon;
  GObject* _titleObject = nullptr;
  GObject* _iconObject = nullptr;
  Controller* _buttonController = nullptr;
  Controller* _related = nullptr;
  int _relatedPage = -1;
  ButtonMode _mode = ButtonMode::Common;
  ButtonDownEffect _downEffect = ButtonDownEffect::None;
  float _downEffectValue = 0;
  bool _selected = false;
  bool _down = false;
};

}  // namespace engine
