/*
 * Stores callbacks under growing ids and delivers one shared context to them in order, the sender
 * form of Call building that context first.
 */
#include "engine/gui/event_listener.h"

#include <algorithm>

namespace engine {

EventListener::Id EventListener::AddCallback(Callback callback) {
  // Ids start at 1, so 0 tells the caller that an empty callback was not added.
  if (!callback) return 0;
  Id id = _nextId++;
  _callbacks.emplace_back(id, std::make_shared<Callback>(std::move(callback)));
  return id;
}

void EventListener::Remove(Id id) {
  std::erase_if(_callbacks, [id](const auto& c) { return c.first == id; });
}

void EventListener::Call(EventContext& context) {
  if (_callbacks.empty()) return;
  // The copy shares each callable, so one that removes itself stays alive until the loop ends.
  auto snapshot = _callbacks;  // callbacks may change the list
  for (auto& [id, callback] : snapshot) (*callback)(context);
}

void EventListener::Call(GObject* sender, std::string_view type, std::any data) {
  if (_callbacks.empty()) return;
  EventContext context;
  context.sender = sender;
  context.initiator = sender;
  context.type = type;
  context.data = std::move(data);
  Call(context);
}

}  // namespace engine
