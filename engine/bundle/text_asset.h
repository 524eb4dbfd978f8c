#pragma once
// The object a text, JSON, bytes or template asset decodes to by default: the file's bytes.
#include <string>

namespace engine {

struct TextAsset {
  std::string text;  // the bytes as stored; UTF-8 for text and JSON
};

}  // namespace engine
