/*
 * Sends each message through one filter and then to the engine's log, wrapped in a colour tag. The
 * public forms differ only in level, colour and context, and all end in Write, which reads the
 * shared static Level on each call, so a change to it takes effect at the next message.
 */
#include "framework/log_util.h"

#include <string>

#include "engine/core/log.h"

namespace tessary {
namespace {

void Write(LogLevel bit, const char* tag, std::string_view context, std::string_view msg) {
  // Level 10 (INFO and ERROR) passes ERROR, as 10 & 8 is 8, but drops WARN, as 10 & 4 is 0. This
  // comes first so that a dropped message builds no string.
  if (!LogLevelExtend::Equal(LogUtil::Level, bit)) return;
  std::string line = std::string(tag) + std::string(msg) + "</color>";
  if (bit == LogLevel::WARN) {
    engine::LogWarning(line, context);
  } else if (bit == LogLevel::ERROR) {
    engine::LogError(line, context);
  } else {
    engine::Log(line, context);
  }
}

}  // namespace

LogLevel LogUtil::Level = LogLevel::VERBOSE | LogLevel::INFO | LogLevel::WARN | LogLevel::ERROR;

void LogUtil::Verbose(std::string_view msg) { Write(LogLevel::VERBOSE, "<color=#87CEFF>", {}, msg); }
void LogUtil::Info(std::string_view msg) { Write(LogLevel::INFO, "<color=#00ff00>", {}, msg); }
void LogUtil::Warning(std::string_view msg) { Write(LogLevel::WARN, "<color=#DC143C>", {}, msg); }
void LogUtil::Error(std::string_view msg) { Write(LogLevel::ERROR, "<color=#FFD700>", {}, msg); }
void LogUtil::Verbose(std::string_view context, std::string_view msg) {
  Write(LogLevel::VERBOSE, "<color=#87CEFF>", context, msg);
}
void LogUtil::Info(std::string_view context, std::string_view msg) {
  Write(LogLevel::INFO, "<color=#00FF00>", context, msg);
}
void LogUtil::Warning(std::string_view context, std::string_view msg) {
  Write(LogLevel::WARN, "<color=#DC143C>", context, msg);
}
void LogUtil::Error(std::string_view context, std::string_view msg) {
  Write(LogLevel::ERROR, "<color=#FFD700>", context, msg);
}

}  // namespace tessary
