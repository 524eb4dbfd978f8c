/*
 * Turns script text into input events and hands them out as their frames come up. Load passes a
 * file's bytes to Parse, where ParseInputScript cuts them into lines and ParseLine makes each line
 * an event, a problem or nothing. Parse then logs the problems and builds the object, whose
 * constructor sorts the events by frame. After that the list stays as it is and TakeDue moves the
 * _next cursor forward over it, so an event is handed out once.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/core/utf8.h"

namespace engine {

namespace {

// '\n' is not listed because ParseInputScript has already cut the text at each one.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The words of a line and where the second one ends (for the text after "text").
std::vector<std::string_view> Words(std::string_view line, size_t* secondEnd = nullptr) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSpace(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !IsSpace(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
    // Zero means "not set yet", which is unambiguous because a second word cannot end at offset 0.
    // Without that test, blanks after the second word would move the offset on the next turn. "5
    // text hi" gives 6.
    if (words.size() == 2 && secondEnd && *secondEnd == 0) *secondEnd = i;
  }
  return words;
}

template <class T>
bool ParseNumber(std::string_view word, T& out) {
  // from_chars stops at the first character it cannot use, so the end check is what refuses "12x".
  // A number too large for T comes back as an error code.
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && end == word.data() + word.size();
}

std::optional<ScriptedEvent::Kind> KindOf(std::string_view word) {
  using K = ScriptedEvent::Kind;
  if (word == "down") return K::Down;
  if (word == "move") return K::Move;
  if (word == "up") return K::Up;
  if (word == "back") return K::Back;
  if (word == "text") return K::Text;
  if (word == "pause") return K::Pause;
  if (word == "resume") return K::Resume;
  return std::nullopt;
}

bool IsPointer(ScriptedEvent::Kind k) {
  return k == ScriptedEvent::Kind::Down || k == ScriptedEvent::Kind::Move || k == ScriptedEvent::Kind::Up;
}

// One line's event, or why there is none. Empty and comment lines give neither.
struct LineResult {
  std::optional<ScriptedEvent> event;
  std::string why;
};

LineResult ParseLine(std::string_view line) {
  // Measured before the '\r' is dropped, so that byte counts towards the limit.
  if (line.size() > kMaxInputScriptLine)
    return {std::nullopt, "the line is longer than " + std::to_string(kMaxInputScriptLine) + " bytes"};
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // The words before any comment; a text line's characters are taken from the whole line.
  size_t secondEnd = 0;
  // The cut piece starts at offset 0 of the line, so secondEnd is valid in the whole line too.
  const std::vector<std::string_view> w = Words(line.substr(0, line.find('#')), &secondEnd);
  if (w.empty()) return {};
  ScriptedEvent e;
  if (!ParseNumber(w[0], e.frame) || e.frame < 0) return {std::nullopt, "expected a frame number"};
  // Handled ahead of KindOf, which does not know "key": the kind depends on the third word.
  if (w.size() >= 2 && w[1] == "key") {
    if (w.size() != 3 || (w[2] != "backspace" && w[2] != "return"))
      return {std::nullopt, "expected backspace or return after key"};
    e.kind = w[2] == "return" ? ScriptedEvent::Kind::Return : ScriptedEvent::Kind::Backspace;
    return {std::move(e), {}};
  }
  std::optional<ScriptedEvent::Kind> kind = w.size() >= 2 ? KindOf(w[1]) : std::nullopt;
  if (!kind) return {std::nullopt, "expected down, move, up, back, text, key, pause or resume"};
  e.kind = *kind;
  if (e.kind == ScriptedEvent::Kind::Text) {
    // One space or tab after "text", then the characters as they stand.
    if (secondEnd >= line.size() || line[secondEnd] == '#' || secondEnd + 1 >= line.size())
      return {std::nullopt, "expected characters after text"};
    // Only one separator is skipped: in "7 text  a#b" secondEnd is 6, so the text is " a#b" with
    // its second space and its '#'.
    e.text = std::string(line.substr(secondEnd + 1));
    if (!IsValidUtf8(e.text)) return {std::nullopt, "the text is not UTF-8"};
    return {std::move(e), {}};
  }
  if (IsPointer(e.kind)) {
    // The word count is tested first, as it guards w[2] and w[3]. from_chars accepts "inf" and
    // "nan", hence the finite checks.
    if (w.size() != 4 || !ParseNumber(w[2], e.position.x) || !ParseNumber(w[3], e.position.y) ||
        !std::isfinite(e.position.x) || !std::isfinite(e.position.y))
      return {std::nullopt, "expected two coordinates"};
  } else if (w.size() != 2) {
    return {std::nullopt, "unexpected words after the event"};
  }
  return {std::move(e), {}};
}

}  // namespace

ParsedInputScript ParseInputScript(std::string_view text) {
  ParsedInputScript parsed;
  int lineNumber = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A last line without '\n' is still parsed, while a final '\n' leaves nothing over and adds no
    // extra line.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++lineNumber;
    LineResult result = ParseLine(line);
    if (result.event) {
      parsed.events.push_back(std::move(*result.event));
    } else if (!result.why.empty()) {
      ++parsed.badLines;
      if (parsed.problems.size() < ParsedInputScript::kMaxKeptProblems)
        parsed.problems.push_back({lineNumber, std::move(result.why)});
    }
  }
  return parsed;
}

ScriptedInput::ScriptedInput(std::vector<ScriptedEvent> events) : _events(std::move(events)) {
  // The sort must be stable so that a down and an up on the same frame keep their file order.
  // TakeDue relies on the sorting, since it stops at the first later event.
  std::stable_sort(_events.begin(), _events.end(),
                   [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
}

ScriptedInput ScriptedInput::Parse(std::string_view text, std::string_view source) {
  ParsedInputScript parsed = ParseInputScript(text);
  for (const InputScriptProblem& p : parsed.problems)
    LogWarning("Input: " + std::string(source) + ":" + std::to_string(p.line) + ": " + p.why + ", line skipped");
  // With 25 bad lines and 20 kept problems, this reports 5 more.
  if (parsed.badLines > parsed.problems.size())
    LogWarning("Input: " + std::string(source) + ": " + std::to_string(parsed.badLines - parsed.problems.size()) +
               " more bad lines skipped");
  return ScriptedInput(std::move(parsed.events));
}

std::optional<ScriptedInput> ScriptedInput::Load(const std::filesystem::path& path) {
  RegularFileRead file = ReadRegularFile(path, kMaxInputScriptBytes);
  if (!file.bytes) {
    LogError("Input: cannot read input script " + path.string() + ": " + file.error);
    return std::nullopt;
  }
  ScriptedInput script = Parse(*file.bytes, path.filename().string());
  Log("Input: " + std::to_string(script.Events().size()) + " scripted events from " + path.string());
  return script;
}

// Events of frames that were jumped over are not lost: with events at 3, 5 and 9, a call for frame
// 6 returns the first two. They are copied out, so Events() still shows the whole script.
std::vector<ScriptedEvent> ScriptedInput::TakeDue(int64_t frame) {
  std::vector<ScriptedEvent> due;
  while (_next < _events.size() && _events[_next].frame <= frame) due.push_back(_events[_next++]);
  return due;
}

}  // namespace engine
