#pragma once
// A list of callbacks for one event of one object (onClick, onChanged, ...). Callbacks take
// the EventContext or nothing. Add appends; Set replaces every callback by one (the way
// screens bind buttons, so binding again never stacks handlers). Callbacks run in the
// order they were added; a call delivers to the list as it was when the call began, so a
// callback may add, remove or replace callbacks safely.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/gui/event_context.h"

namespace engine {

class EventListener {
 public:
  using Callback = std::function<void(EventContext&)>;
  using Id = int;

  template <class F>
  Id Add(F&& callback) {
    return AddCallback(Wrap(std::forward<F>(callback)));
  }
  // Removes every callback, then adds this one.
  template <class F>
  Id Set(F&& callback) {
    Clear();
    return Add(std::forward<F>(callback));
  }
  void Remove(Id id);
  void Clear() { _callbacks.clear(); }
  bool IsEmpty() const { return _callbacks.empty(); }
  size_t Count() const { return _callbacks.size(); }

  // Runs the callbacks with the context.
  void Call(EventContext& context);
  // Runs the callbacks with a fresh context from the sender (and data).
  void Call(GObject* sender, std::string_view type, std::any data = {});

 private:
  template <class F>
  static Callback Wrap(F&& f) {
    if constexpr (std::is_invocable_v<F&, EventContext&>)
      return Callback(std::forward<F>(f));
    else
      return [fn = std::forward<F>(f)](EventContext&) mutable { fn(); };
  }
  Id AddCallback(Callback callback);

  std::vector<std::pair<Id, std::shared_ptr<Callback>>> _callbacks;
  Id _nextId = 1;
};

}  // namespace engine
