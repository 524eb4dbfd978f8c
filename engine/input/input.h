#pragma once
// Pointer, back key, typing and application events for the frame. Window events (mouse,
// the first finger of a touch screen, Escape and the Android back key, text typed,
// Backspace and Return, minimise/restore, focus, quit) and scripted events are queued, then
// applied once per frame by Update, which updates the polled state and calls the listeners
// in event order.
//
// A frame sees at most one pointer edge (down or up) and one back key: an edge that would
// be the second of its kind in a frame waits, with every event after it, for the next
// frame. So a press and release that arrive within one frame are seen as a press in this
// frame and a release in the next, and polling code never misses either.
#include <SDL.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_events.h"
#include "engine/input/scripted_input.h"

namespace engine {

class Input {
 public:
  using Token = int;

  // useSdlEvents: start SDL's event queue and read it in Update (off in unit tests).
  explicit Input(bool useSdlEvents = true);
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  void SetPointerMapping(PointerMapping mapping);
  // Replays the script's events by frame number (in addition to window events).
  void SetScript(ScriptedInput script);
  bool HasScript() const { return _script.has_value(); }

  // Call once at the start of each frame with the frame number the script counts.
  void Update(int64_t frame);
  // Queues a window event for the next Update (Update reads SDL's queue through this).
  void QueueSdlEvent(const SDL_Event& event);
  // The game asks to end (the back key on its home screen): a quit at the next Update.
  void RequestQuit() { Push(Kind::Quit); }

  // The primary pointer in this frame.
  bool PointerDown() const { return _down; }          // went down
  bool PointerUp() const { return _up; }              // went up
  bool PointerHeld() const { return _held; }          // is down (true in the frame it went down)
  Vec2 PointerPosition() const { return _position; }  // design pixels
  Vec2 PointerScreenPosition() const;                 // screen pixels, y up
  // The back key was released in this frame.
  bool BackPressed() const { return _back; }
  bool IsPaused() const { return _paused; }
  bool HasFocus() const { return _focused; }
  // The window was closed or the process was asked to stop; stays true.
  bool QuitRequested() const { return _quit; }

  Token AddPointerListener(std::function<void(const PointerEvent&)> listener);
  Token AddBackListener(std::function<void()> listener);
  Token AddAppListener(std::function<void(AppEvent)> listener);
  Token AddTextListener(std::function<void(const TextInputEvent&)> listener);
  // Removes a listener of any kind; safe during delivery (the delivery in progress goes on
  // with the list as it was when it began).
  void RemoveListener(Token token);

 private:
  enum class Kind { Down, Move, Up, Back, Text, Backspace, Return, Pause, Resume, FocusLost, FocusGained, Quit };
  struct Pending {
    Kind kind;
    Vec2 position;     // design pixels
    std::string text;  // Text: the characters
  };
  template <class Fn>
  struct Listener {
    Token token;
    Fn fn;
  };

  void Push(Kind kind, Vec2 design = {}) { _queue.push_back({kind, design, {}}); }
  void PushText(std::string_view text);
  Vec2 WindowToDesign(Vec2 windowPoint) const;
  void Apply(const Pending& e);
  void FirePointer(PointerPhase phase);
  void FireApp(AppEvent event);
  void FireText(TextInputEvent event);

  bool _useSdl;
  PointerMapping _mapping;
  std::optional<ScriptedInput> _script;
  std::deque<Pending> _queue;
  int64_t _touchFinger = -1;  // the finger that drives the pointer, -1 for none
  bool _down = false, _up = false, _held = false, _back = false;
  bool _paused = false, _focused = true, _quit = false;
  Vec2 _position;
  Token _nextToken = 1;
  std::vector<Listener<std::function<void(const PointerEvent&)>>> _pointerListeners;
  std::vector<Listener<std::function<void()>>> _backListeners;
  std::vector<Listener<std::function<void(AppEvent)>>> _appListeners;
  std::vector<Listener<std::function<void(const TextInputEvent&)>>> _textListeners;
};

}  // namespace engine
