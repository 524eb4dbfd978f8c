#pragma once
// What input reports: the primary pointer's edges and moves, the back key, typing, and the
// application's pause, focus and quit.
#include <functional>
#include <string>

#include "engine/core/math.h"

namespace engine {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
  PointerPhase phase = PointerPhase::Down;
  Vec2 position;        // design pixels, origin top-left, y down
  Vec2 screenPosition;  // screen pixels, origin bottom-left, y up (what cameras take)
};

// Typing for the focused text input: characters, or one of the two editing keys.
struct TextInputEvent {
  enum class Kind { Characters, Backspace, Return };
  Kind kind = Kind::Characters;
  std::string text;  // the characters typed, well-formed UTF-8 (Characters only)
};

enum class AppEvent { Pause, Resume, FocusLost, FocusGained, Quit };

// Where pointer points go: window points to design pixels, design pixels to screen pixels.
// The app fills it from the renderer's letterbox; the defaults treat the window as the
// 1080 x 1920 design canvas.
struct PointerMapping {
  std::function<Vec2(Vec2 windowPoint)> windowToDesign;
  std::function<Vec2(Vec2 designPoint)> designToScreen;
};

}  // namespace engine
