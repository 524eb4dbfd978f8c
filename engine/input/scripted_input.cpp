#include "engine/input/scripted_input.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/file_io.h"
#include "engine/core/log.h"

namespace engine {

namespace {

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

template <class T>
bool ParseNumber(std::string_view word, T& out) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && end == word.data() + word.size();
}

std::optional<ScriptedEvent::Kind> KindOf(std::string_view word) {
  using K = ScriptedEvent::Kind;
  if (word == "down") return K::Down;
  if (word == "move") return K::Move;
  if (word == "up") return K::Up;
  if (word == "back") return K::Back;
  if (word == "pause") return K::Pause;
  if (word == "resume") return K::Resume;
  return std::nullopt;
}

bool IsPointer(ScriptedEvent::Kind k) {
  return k == ScriptedEvent::Kind::Down || k == ScriptedEvent::Kind::Move || k == ScriptedEvent::Kind::Up;
}

}  // namespace

ScriptedInput::ScriptedInput(std::vector<ScriptedEvent> events) : _events(std::move(events)) {
  std::stable_sort(_events.begin(), _events.end(),
                   [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
}

ScriptedInput ScriptedInput::Parse(std::string_view text, std::string_view source) {
  std::vector<ScriptedEvent> events;
  int lineNumber = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++lineNumber;
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> w = Words(line);
    if (w.empty()) continue;
    auto bad = [&](std::string_view why) {
      LogWarning("Input: " + std::string(source) + ":" + std::to_string(lineNumber) + ": " +
                 std::string(why) + ", line skipped");
    };
    ScriptedEvent e;
    std::optional<ScriptedEvent::Kind> kind = w.size() >= 2 ? KindOf(w[1]) : std::nullopt;
    if (!ParseNumber(w[0], e.frame) || e.frame < 0) {
      bad("expected a frame number");
      continue;
    }
    if (!kind) {
      bad("expected down, move, up, back, pause or resume");
      continue;
    }
    e.kind = *kind;
    if (IsPointer(e.kind)) {
      if (w.size() != 4 || !ParseNumber(w[2], e.position.x) || !ParseNumber(w[3], e.position.y) ||
          !std::isfinite(e.position.x) || !std::isfinite(e.position.y)) {
        bad("expected two coordinates");
        continue;
      }
    } else if (w.size() != 2) {
      bad("unexpected words after the event");
      continue;
    }
    events.push_back(e);
  }
  return ScriptedInput(std::move(events));
}

std::optional<ScriptedInput> ScriptedInput::Load(const std::filesystem::path& path) {
  std::optional<std::string> text = ReadFile(path);
  if (!text) {
    LogError("Input: cannot read input script " + path.string());
    return std::nullopt;
  }
  ScriptedInput script = Parse(*text, path.filename().string());
  Log("Input: " + std::to_string(script.Events().size()) + " scripted events from " + path.string());
  return script;
}

std::vector<ScriptedEvent> ScriptedInput::TakeDue(int64_t frame) {
  std::vector<ScriptedEvent> due;
  while (_next < _events.size() && _events[_next].frame <= frame) due.push_back(_events[_next++]);
  return due;
}

}  // namespace engine
