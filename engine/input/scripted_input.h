#pragma once
// Pointer, key and text events by frame number for headless runs (--input FILE). One event a
// line, '#' starts a comment:
//   <frame> down <x> <y>     pointer pressed at design pixels (origin top-left)
//   <frame> move <x> <y>
//   <frame> up <x> <y>
//   <frame> back             the back key
//   <frame> text <chars>     typing: the rest of the line after one space, as it stands
//                            (UTF-8; '#' and spaces included, a trailing '\r' dropped)
//   <frame> key backspace | return
//   <frame> pause | resume   the application goes to the background and comes back
// Lines are kept in frame order (ties in file order); a bad line is logged with its number and
// skipped. A script file is read only when it is a regular file of at most kMaxInputScriptBytes;
// a line longer than kMaxInputScriptLine bytes is a bad line.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

inline constexpr size_t kMaxInputScriptBytes = size_t(64) << 20;
inline constexpr size_t kMaxInputScriptLine = 4096;

struct ScriptedEvent {
  enum class Kind { Down, Move, Up, Back, Text, Backspace, Return, Pause, Resume };
  int64_t frame = 0;
  Kind kind = Kind::Down;
  Vec2 position;     // design pixels, for pointer events
  std::string text;  // Text: the characters, well-formed UTF-8
};

// A line of a script that was skipped, and why.
struct InputScriptProblem {
  int line = 0;  // 1-based
  std::string why;
};

struct ParsedInputScript {
  std::vector<ScriptedEvent> events;         // in file order
  std::vector<InputScriptProblem> problems;  // the first kMaxKeptProblems bad lines
  size_t badLines = 0;                       // all of them
  static constexpr size_t kMaxKeptProblems = 20;
};

// Reads a script's bytes; pure (no log, no files), so any bytes are safe to give it.
ParsedInputScript ParseInputScript(std::string_view text);

class ScriptedInput {
 public:
  ScriptedInput() = default;
  explicit ScriptedInput(std::vector<ScriptedEvent> events);

  // Parses a script and logs its bad lines; source names it in log lines.
  static ScriptedInput Parse(std::string_view text, std::string_view source = "input script");
  // Nothing (logged, with the reason) when the file is not a readable regular file within the cap.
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
