#pragma once
// What an event listener receives: who sent it, what was hit, where the pointer was, and
// the event's data (a list's clicked item for onClickItem).
#include <any>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class GObject;

struct InputEvent {
  Vec2 position;  // global pixels (the stage: origin top-left, y down)
  int touchId = 0;
};

class EventContext {
 public:
  GObject* sender = nullptr;     // the object whose listener runs
  GObject* initiator = nullptr;  // the object the pointer hit (or the sender)
  std::string_view type;         // "onClick", "onTouchBegin", ...
  InputEvent inputEvent;
  std::any data;

  // Stops the event from bubbling to the sender's parents.
  void StopPropagation() { _stopped = true; }
  bool IsPropagationStopped() const { return _stopped; }
  void PreventDefault() { _defaultPrevented = true; }
  bool IsDefaultPrevented() const { return _defaultPrevented; }

  // The data as a T, or a default T when it holds something else.
  template <class T>
  T DataAs() const {
    if (const T* p = std::any_cast<T>(&data)) return *p;
    return T{};
  }

 private:
  bool _stopped = false;
  bool _defaultPrevented = false;
};

}  // namespace engine
