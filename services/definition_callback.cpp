/*
 * Each handler sits in a shared entry that the callback holds and its listener only watches, so
 * removing a handler empties the entry and leaves the list itself alone.
 */
#include "services/definition_callback.h"

#include <algorithm>

namespace tessary {

DefinitionListener& DefinitionListener::operator=(DefinitionListener&& other) noexcept {
  if (this != &other) {
    Reset();
    _entry = std::move(other._entry);
  }
  return *this;
}

void DefinitionListener::Reset() {
  // The lock fails once the callback is gone, and then there is nothing to empty.
  if (auto entry = _entry.lock()) entry->handler = nullptr;
  _entry.reset();
}

bool DefinitionListener::IsActive() const {
  auto entry = _entry.lock();
  return entry && entry->handler;
}

DefinitionListener DefinitionCallback::Add(Handler handler) {
  auto entry = std::make_shared<DefinitionListener::Entry>();
  entry->handler = std::move(handler);
  // Emptied entries are swept out here. Invoke walks a copy of the list, so a handler may call Add
  // during a call.
  std::erase_if(_handlers, [](const auto& e) { return !e->handler; });
  _handlers.push_back(entry);
  return DefinitionListener(entry);
}

void DefinitionCallback::Invoke(bool success, const std::string& result) {
  const auto handlers = _handlers;  // as it was when the call began
  for (const auto& entry : handlers) {
    if (!entry->handler) continue;
    auto handler = entry->handler;  // a handler may remove itself while it runs
    handler(success, result);
  }
}

size_t DefinitionCallback::Count() const {
  return static_cast<size_t>(std::count_if(_handlers.begin(), _handlers.end(), [](const auto& e) { return e->handler != nullptr; }));
}

}  // namespace tessary
