#pragma once
// The engine log: three channels of free text, an optional context (the name of the
// object the line is about), and one replaceable sink so tests can read the lines.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogChannel { Info, Warning, Error };

struct LogRecord {
  LogChannel channel = LogChannel::Info;
  std::string text;
  std::string context;  // empty when the line is about no particular object
};

using LogSink = std::function<void(const LogRecord&)>;

void Log(std::string_view text, std::string_view context = {});
void LogWarning(std::string_view text, std::string_view context = {});
void LogError(std::string_view text, std::string_view context = {});

// Replaces the sink and returns the previous one. An empty sink restores the default
// (stderr, one line per record, channel prefix).
LogSink SetLogSink(LogSink sink);

// Writes a record the way the default sink does.
void WriteLogToStderr(const LogRecord& record);

// Captures every line while alive, then puts the previous sink back.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogRecord>& Records() const { return _records; }
  // True when some captured line contains the text (on any channel).
  bool Contains(std::string_view text) const;
  bool Contains(LogChannel channel, std::string_view text) const;
  void Clear() { _records.clear(); }

 private:
  std::vector<LogRecord> _records;
  LogSink _previous;
};

}  // namespace engine
