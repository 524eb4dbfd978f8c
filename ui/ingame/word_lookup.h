#pragma once
// The word-definition lookup as the in-level popups use it: a port the UI installer binds
// over the dictionary service.
// Unbound, every lookup answers (false, "NetworkError") at once.
#include <functional>
#include <string>

namespace tessary {

class IWordLookup {
 public:
  // (word asked for, success, reply text)
  using Answer = std::function<void(const std::string& word, bool success, const std::string& content)>;
  virtual ~IWordLookup() = default;
  // Starts the lookup of word; answer runs once with the word it was asked for.
  virtual void Translate(const std::string& word, Answer answer) = 0;
};

}  // namespace tessary
