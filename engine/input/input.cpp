/*
 * Collects window events and scripted events in one queue and drains it once per frame into polled
 * flags and listener calls. QueueSdlEvent and the script replay only append, with window points
 * converted to design pixels on the way in; Apply then changes the pointer, pause, focus and quit
 * state and notifies listeners. Update must run once per frame, because it first clears the
 * one-frame flags and may leave events queued for the next call. Listeners run inside Update, from
 * a copy of their list, so they may add or remove listeners while being called.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/utf8.h"

namespace engine {

namespace {
// Used only to flip y when no designToScreen mapping is set: a design y of 210 becomes 1920 - 210
// = 1710.
constexpr float kDesignHeight = 1920;

// Finger events carry positions as fractions of the window, so its size is needed to turn them
// into window points. If the event's window is unknown, the window with mouse focus is used, then
// the one with keyboard focus. With none the size is 0 x 0, and every touch lands on window point
// (0, 0).
Vec2 WindowSizeOf(uint32_t windowId) {
  SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
  if (!window) window = SDL_GetMouseFocus();
  if (!window) window = SDL_GetKeyboardFocus();
  int w = 0, h = 0;
  if (window) SDL_GetWindowSize(window, &w, &h);
  return {float(w), float(h)};
}
}  // namespace

// On failure the flag is cleared, so Update does not poll and the destructor does not shut down a
// subsystem this object never started.
Input::Input(bool useSdlEvents) : _useSdl(useSdlEvents) {
  if (_useSdl && SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    LogError(std::string("Input: cannot read window events: ") + SDL_GetError());
    _useSdl = false;
  }
}

Input::~Input() {
  // SDL counts the starts of a subsystem, so this gives back only the one made by the constructor.
  if (_useSdl) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// Events already queued keep the design points they were given by the old mapping, but
// PointerScreenPosition uses the new one at once.
void Input::SetPointerMapping(PointerMapping mapping) { _mapping = std::move(mapping); }

void Input::SetScript(ScriptedInput script) { _script = std::move(script); }

Vec2 Input::WindowToDesign(Vec2 windowPoint) const {
  // Calling an empty std::function throws, so an unset mapping has to be tested for; the window
  // point then counts as a design point.
  return _mapping.windowToDesign ? _mapping.windowToDesign(windowPoint) : windowPoint;
}

Vec2 Input::PointerScreenPosition() const {
  if (_mapping.designToScreen) return _mapping.designToScreen(_position);
  return {_position.x, kDesignHeight - _position.y};
}

// Touches no polled state: apart from the queue it changes only _touchFinger, so the getters keep
// their values until the next Update.
void Input::QueueSdlEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events; SDL's mouse copies of them are dropped.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      Push(e.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up,
           WindowToDesign({float(e.button.x), float(e.button.y)}));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Push(Kind::Move, WindowToDesign({float(e.motion.x), float(e.motion.y)}));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // A finger can claim the pointer only by going down while no other finger has it. One that
      // was already down when the owner lifted does not take over, since its later motion still
      // fails the check below.
      if (e.type == SDL_FINGERDOWN && _touchFinger < 0) _touchFinger = e.tfinger.fingerId;
      if (e.tfinger.fingerId != _touchFinger) break;
      Vec2 size = WindowSizeOf(e.tfinger.windowID);
      // A fraction of 0.5 across a window 1080 wide gives window x 540, which is then mapped like
      // a mouse point.
      Vec2 p = WindowToDesign({e.tfinger.x * size.x, e.tfinger.y * size.y});
      Push(e.type == SDL_FINGERDOWN ? Kind::Down : e.type == SDL_FINGERUP ? Kind::Up : Kind::Move, p);
      // Freed only after the release has been pushed; clearing it earlier would make the finger's
      // own Up fail the ownership check.
      if (e.type == SDL_FINGERUP) _touchFinger = -1;
      break;
    }
    case SDL_TEXTINPUT:
      PushText(e.text.text);
      break;
    case SDL_KEYDOWN:
      // Backspace repeats while held; Return is one press.
      if (e.key.keysym.sym == SDLK_BACKSPACE) Push(Kind::Backspace);
      if (!e.key.repeat && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER))
        Push(Kind::Return);
      break;
    case SDL_KEYUP:
      // Back is taken on release, not on press. The Android key is accepted by either its key code
      // or its scan code.
      if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK ||
                            e.key.keysym.scancode == SDL_SCANCODE_AC_BACK))
        Push(Kind::Back);
      break;
    // Going to the background and being minimised both queue Pause. If a platform sends both,
    // Apply drops the second.
    case SDL_APP_WILLENTERBACKGROUND:
      Push(Kind::Pause);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      Push(Kind::Resume);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
          Push(Kind::Pause);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          Push(Kind::Resume);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          Push(Kind::FocusLost);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          Push(Kind::FocusGained);
          break;
        default:
          break;
      }
      break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      Push(Kind::Quit);
      break;
    default:
      break;
  }
}

void Input::Update(int64_t frame) {
  // Cleared before anything is applied, so each of these is true for one frame only. _held is left
  // alone, as it lasts from press to release.
  _down = _up = _back = false;
  if (_useSdl) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) QueueSdlEvent(e);
  }
  if (_script) {
    // These come after the window events of the same frame. Script positions are already design
    // pixels, so they skip WindowToDesign.
    for (const ScriptedEvent& s : _script->TakeDue(frame)) {
      using SK = ScriptedEvent::Kind;
      switch (s.kind) {
        case SK::Down:
          Push(Kind::Down, s.position);
          break;
        case SK::Move:
          Push(Kind::Move, s.position);
          break;
        case SK::Up:
          Push(Kind::Up, s.position);
          break;
        case SK::Back:
          Push(Kind::Back);
          break;
        case SK::Text:
          PushText(s.text);
          break;
        case SK::Backspace:
          Push(Kind::Backspace);
          break;
        case SK::Return:
          Push(Kind::Return);
          break;
        case SK::Pause:
          Push(Kind::Pause);
          break;
        case SK::Resume:
          Push(Kind::Resume);
          break;
      }
    }
  }
  bool pointerEdge = false;
  while (!_queue.empty()) {
    // Only an event that would change _held is an edge. A second Down while held, or an Up with
    // nothing held, does not use up the frame's single edge. This must be worked out before Apply,
    // which changes _held.
    bool edge = (_queue.front().kind == Kind::Down && !_held) || (_queue.front().kind == Kind::Up && _held);
    // Stopping here, instead of skipping the event, keeps the order of everything behind it. Down,
    // Up, Down queued together therefore take three updates.
    if ((edge && pointerEdge) || (_queue.front().kind == Kind::Back && _back)) break;  // waits for the next frame
    pointerEdge = pointerEdge || edge;
    // Taken off the queue before it is applied, because a listener may push more events, for
    // example through RequestQuit. Those are drained by this same loop unless it stops first.
    const Pending e = std::move(_queue.front());
    _queue.pop_front();
    Apply(e);
  }
}

void Input::PushText(std::string_view text) {
  // Only whole characters reach the listeners.
  std::string characters = DropInvalidUtf8(text);
  // Text with no valid characters queues nothing, so listeners get no empty Characters event.
  if (characters.empty()) return;
  _queue.push_back({Kind::Text, {}, std::move(characters)});
}

// State is changed before the listeners run, so a listener that polls the getters sees the event
// it is being told about.
void Input::Apply(const Pending& e) {
  switch (e.kind) {
    case Kind::Down:
      _position = e.position;
      if (_held) break;  // a second press without a release: the pointer just moves
      _held = _down = true;
      FirePointer(PointerPhase::Down);
      break;
    case Kind::Move:
      if (_position == e.position) break;
      _position = e.position;
      // The position follows the pointer at all times, but listeners hear of moves only between a
      // press and its release.
      if (_held) FirePointer(PointerPhase::Move);
      break;
    case Kind::Up:
      // A release with no press before it is dropped whole, without moving the pointer.
      if (!_held) break;
      _position = e.position;
      _held = false;
      _up = true;
      FirePointer(PointerPhase::Up);
      break;
    case Kind::Back: {
      _back = true;
      auto listeners = _backListeners;
      for (auto& l : listeners) l.fn();
      break;
    }
    case Kind::Text:
      FireText({TextInputEvent::Kind::Characters, e.text});
      break;
    case Kind::Backspace:
      FireText({TextInputEvent::Kind::Backspace, {}});
      break;
    case Kind::Return:
      FireText({TextInputEvent::Kind::Return, {}});
      break;
    case Kind::Pause:
      // Pause, focus and quit report changes only: a repeat of the current state is swallowed
      // here.
      if (_paused) break;
      _paused = true;
      FireApp(AppEvent::Pause);
      break;
    case Kind::Resume:
      if (!_paused) break;
      _paused = false;
      FireApp(AppEvent::Resume);
      break;
    case Kind::FocusLost:
      if (!_focused) break;
      _focused = false;
      FireApp(AppEvent::FocusLost);
      break;
    case Kind::FocusGained:
      if (_focused) break;
      _focused = true;
      FireApp(AppEvent::FocusGained);
      break;
    case Kind::Quit:
      if (_quit) break;
      // Nothing resets this flag, so the Quit event is delivered at most once.
      _quit = true;
      FireApp(AppEvent::Quit);
      break;
  }
}

void Input::FirePointer(PointerPhase phase) {
  PointerEvent event{phase, _position, PointerScreenPosition()};
  // The copy lets a listener add or remove listeners during the loop, which could otherwise
  // invalidate the vector being walked. The other Fire methods and Back do the same.
  auto listeners = _pointerListeners;
  for (auto& l : listeners) l.fn(event);
}

void Input::FireApp(AppEvent event) {
  auto listeners = _appListeners;
  for (auto& l : listeners) l.fn(event);
}

void Input::FireText(TextInputEvent event) {
  auto listeners = _textListeners;
  for (auto& l : listeners) l.fn(event);
}

Input::Token Input::AddPointerListener(std::function<void(const PointerEvent&)> listener) {
  _pointerListeners.push_back({_nextToken, std::move(listener)});
  // Returns the number just stored and then advances. All four lists draw from this one counter,
  // so a token is unique across them.
  return _nextToken++;
}

Input::Token Input::AddBackListener(std::function<void()> listener) {
  _backListeners.push_back({_nextToken, std::move(listener)});
  return _nextToken++;
}

Input::Token Input::AddAppListener(std::function<void(AppEvent)> listener) {
  _appListeners.push_back({_nextToken, std::move(listener)});
  return _nextToken++;
}

Input::Token Input::AddTextListener(std::function<void(const TextInputEvent&)> listener) {
  _textListeners.push_back({_nextToken, std::move(listener)});
  return _nextToken++;
}

// The token does not say which list it belongs to, so all four are searched. An unknown or already
// removed token changes nothing.
void Input::RemoveListener(Token token) {
  auto drop = [token](auto& list) {
    std::erase_if(list, [token](const auto& l) { return l.token == token; });
  };
  drop(_pointerListeners);
  drop(_backListeners);
  drop(_appListeners);
  drop(_textListeners);
}

}  // namespace engine
