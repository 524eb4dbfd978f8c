#pragma once
// A text input: a text field the player types into once a tap gives it the focus. Typing
// arrives through the root (GRoot::InputText, InputBackspace, InputReturn), which input feeds
// from the window's text events and the scripted ones. Text is UTF-8 and edited by code
// point: the limit counts characters, Backspace removes a whole one, malformed bytes and
// control characters never get in.
#include "engine/gui/gtext_field.h"

namespace engine {

class GTextInput : public GTextField {
 public:
  GTextInput();
  ObjectType Type() const override { return ObjectType::Input; }

  // Shown (grey) while the text is empty.
  const std::string& PromptText() const { return _prompt; }
  void SetPromptText(std::string prompt) { _prompt = std::move(prompt); }
  // Most characters (UTF-8 code points); 0 without limit.
  int MaxLength() const { return _maxLength; }
  void SetMaxLength(int length) { _maxLength = length; }
  bool Password() const { return _password; }
  void SetPassword(bool password);
  bool Focused() const { return _focused; }

  EventListener onChanged;
  EventListener onFocusIn;
  EventListener onFocusOut;
  // Return was pressed in a single-line input.
  EventListener onSubmit;

  // [toolkit internals]
  void InsertText(std::string_view text);
  void DeleteBackward();
  // A line break in a multi-line input; onSubmit in a single-line one.
  void PressReturn();
  void SetFocusedInternal(bool focused);
  void Setup(const nlohmann::json& desc, const detail::BuildScope& scope) override;
  void Draw(detail::DrawContext& ctx) override;

 protected:
  std::vector<TextSpan> Spans() const override;

 private:
  std::string _prompt;
  int _maxLength = 0;
  bool _password = false;
  bool _focused = false;
};

}  // namespace engine
