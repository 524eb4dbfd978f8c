#pragma once
// Events of a platform service wait in a queue until the frame's Poll delivers them, so a
// listener is only ever called from the frame loop, never from inside the call that caused
// the event. An event raised while the queue is delivered waits for the next Poll.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class Event>
class PlatformEventQueue {
 public:
  using Listener = std::function<void(const Event&)>;

  void SetListener(Listener listener) { _listener = std::move(listener); }
  void Push(Event event) { _pending.push_back(std::move(event)); }
  bool Empty() const { return _pending.empty(); }

  // Delivers what was queued before the call, in order; with no listener they are dropped.
  void Deliver() {
    std::vector<Event> batch;
    batch.swap(_pending);
    if (!_listener) return;
    Listener listener = _listener;  // a listener may replace itself during delivery
    for (const Event& event : batch) listener(event);
  }

 private:
  Listener _listener;
  std::vector<Event> _pending;
};

}  // namespace engine
