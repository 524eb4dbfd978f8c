/*
 * Turns each log call into a LogRecord and hands it to the one process-wide sink, or to stderr
 * while that sink is empty. The three log functions differ only in the channel they pass to Emit.
 * LogCapture swaps in a sink of its own and keeps the previous one to put back, so captures that
 * overlap must end in reverse order of their start.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

// Built on first use, so a log call made while other static objects are being constructed still
// finds a valid sink.
LogSink& Sink() {
  static LogSink sink;
  return sink;
}

void Emit(LogChannel channel, std::string_view text, std::string_view context) {
  LogRecord record{channel, std::string(text), std::string(context)};
  if (auto& sink = Sink()) {
    sink(record);
  } else {
    WriteLogToStderr(record);
  }
}

}  // namespace

void Log(std::string_view text, std::string_view context) { Emit(LogChannel::Info, text, context); }
void LogWarning(std::string_view text, std::string_view context) { Emit(LogChannel::Warning, text, context); }
void LogError(std::string_view text, std::string_view context) { Emit(LogChannel::Error, text, context); }

LogSink SetLogSink(LogSink sink) { return std::exchange(Sink(), std::move(sink)); }

void WriteLogToStderr(const LogRecord& record) {
  const char* prefix = record.channel == LogChannel::Error     ? "[error] "
                       : record.channel == LogChannel::Warning ? "[warn] "
                                                               : "";
  if (record.context.empty()) {
    std::fprintf(stderr, "%s%s\n", prefix, record.text.c_str());
  } else {
    std::fprintf(stderr, "%s%s (%s)\n", prefix, record.text.c_str(), record.context.c_str());
  }
}

LogCapture::LogCapture() {
  // The sink holds this object's address, which is why a capture cannot be copied.
  _previous = SetLogSink([this](const LogRecord& r) { _records.push_back(r); });
}

LogCapture::~LogCapture() { SetLogSink(std::move(_previous)); }

bool LogCapture::Contains(std::string_view text) const {
  for (const auto& r : _records)
    if (r.text.find(text) != std::string::npos) return true;
  return false;
}

bool LogCapture::Contains(LogChannel channel, std::string_view text) const {
  for (const auto& r : _records)
    if (r.channel == channel && r.text.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace engine
