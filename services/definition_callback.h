#pragma once
// A multicast callback (bool success, text result) whose handlers end with their owners: Add
// gives a DefinitionListener that removes its handler when it is reset or destroyed, also
// after the callback itself is gone.
//
//   _definition = dictionary.OnGetData.Add([this](bool ok, const std::string& text) { ... });
//
// Invoke calls every handler present when it begins, in the order they were added; a handler
// removed meanwhile (by itself or another) is not called from then on.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tessary {

class DefinitionCallback;

class [[nodiscard]] DefinitionListener {
 public:
  DefinitionListener() = default;
  DefinitionListener(DefinitionListener&&) noexcept = default;
  DefinitionListener& operator=(DefinitionListener&& other) noexcept;
  DefinitionListener(const DefinitionListener&) = delete;
  DefinitionListener& operator=(const DefinitionListener&) = delete;
  ~DefinitionListener() { Reset(); }

  // Removes the handler; safe to repeat.
  void Reset();
  bool IsActive() const;

 private:
  friend class DefinitionCallback;
  struct Entry;
  explicit DefinitionListener(std::weak_ptr<Entry> entry) : _entry(std::move(entry)) {}
  std::weak_ptr<Entry> _entry;
};

class DefinitionCallback {
 public:
  using Handler = std::function<void(bool success, const std::string& result)>;

  DefinitionListener Add(Handler handler);
  void Invoke(bool success, const std::string& result);
  size_t Count() const;

 private:
  std::vector<std::shared_ptr<DefinitionListener::Entry>> _handlers;
};

struct DefinitionListener::Entry {
  DefinitionCallback::Handler handler;
};

}  // namespace tessary
