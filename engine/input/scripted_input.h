#pragma once
// Pointer and key events by frame number for headless runs (--input FILE). One event a
// line, '#' starts a comment:
//   <frame> down <x> <y>     pointer pressed at design pixels (origin top-left)
//   <frame> move <x> <y>
//   <frame> up <x> <y>
//   <frame> back             the back key
//   <frame> pause | resume   the application goes to the background and comes back
// Lines are kept in frame order (ties in file order); a bad line is logged and skipped.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct ScriptedEvent {
  enum class Kind { Down, Move, Up, Back, Pause, Resume };
  int64_t frame = 0;
  Kind kind = Kind::Down;
  Vec2 position;  // design pixels, for pointer events
};

class ScriptedInput {
 public:
  ScriptedInput() = default;
  explicit ScriptedInput(std::vector<ScriptedEvent> events);

  // Parses a script; source names it in log lines.
  static ScriptedInput Parse(std::string_view text, std::string_view source = "input script");
  // Nothing (logged) when the file cannot be read.
  static std::optional<ScriptedInput> Load(const std::filesystem::path& path);

  // Hands out, in order, every event not yet taken whose frame is at most frame.
  std::vector<ScriptedEvent> TakeDue(int64_t frame);
  bool Finished() const { return _next >= _events.size(); }
  const std::vector<ScriptedEvent>& Events() const { return _events; }

 private:
  std::vector<ScriptedEvent> _events;
  size_t _next = 0;
};

}  // namespace engine
