/*
 * Copies a text from left to right, putting a value or default in place of each well-formed
 * placeholder; what is put in goes straight to the output and is not scanned again, so braces
 * inside a value stay literal.
 */
#include "engine/gui/text_template.h"

namespace engine {

namespace {
bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
}  // namespace

std::string ApplyTemplate(std::string_view text, const TemplateVars& vars,
                          const std::function<std::string(std::string_view)>& escape) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    size_t open = text.find('{', i);
    if (open == std::string_view::npos) {
      out.append(text.substr(i));
      break;
    }
    out.append(text.substr(i, open - i));
    size_t close = text.find('}', open + 1);
    if (close == std::string_view::npos) {
      out.append(text.substr(open));
      break;
    }
    std::string_view body = text.substr(open + 1, close - open - 1);
    size_t eq = body.find('=');
    std::string_view name = body.substr(0, eq);
    bool valid = !name.empty();
    for (char c : name) valid = valid && IsNameChar(c);
    if (!valid) {
      // Just the brace is consumed, so a placeholder inside the rejected body is still found:
      // "a{b{value}c" rejects "b{value" as a name, then matches "{value}".
      out += '{';
      i = open + 1;
      continue;
    }
    std::string_view fallback = eq == std::string_view::npos ? std::string_view() : body.substr(eq + 1);
    auto it = vars.find(name);
    // Values pass through escape, but a default is part of the text and goes in as written.
    if (it != vars.end())
      out += escape ? escape(it->second) : it->second;
    else
      out.append(fallback);
    i = close + 1;
  }
  return out;
}

}  // namespace engine
