#pragma once
// The id of a tween or sequence: a text ("bottomHide"), or a kind and an object number
// ("Mark", 12), which is the text "Mark12". An empty id matches nothing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class TweenId {
 public:
  TweenId() = default;
  TweenId(std::string text) : _text(std::move(text)), _hash(std::hash<std::string>{}(_text)) {}  // NOLINT
  TweenId(const char* text) : TweenId(std::string(text)) {}                                      // NOLINT
  TweenId(std::string_view kind, int64_t number) : TweenId(std::string(kind) + std::to_string(number)) {}

  bool IsEmpty() const { return _text.empty(); }
  const std::string& Text() const { return _text; }
  bool operator==(const TweenId& o) const { return _hash == o._hash && _text == o._text; }

 private:
  std::string _text;
  size_t _hash = std::hash<std::string>{}(std::string());
};

}  // namespace engine
