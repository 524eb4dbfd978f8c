#pragma once
// The framework's filtered, colour-tagged log. Lines print only when their level's bit is set
// in LogUtil::Level.
#include <cstdint>
#include <string_view>

namespace tessary {

enum class LogLevel : int32_t { VERBOSE = 1, INFO = 2, WARN = 4, ERROR = 8 };

constexpr LogLevel operator|(LogLevel a, LogLevel b) { return LogLevel(int32_t(a) | int32_t(b)); }
constexpr LogLevel operator&(LogLevel a, LogLevel b) { return LogLevel(int32_t(a) & int32_t(b)); }

struct LogLevelExtend {
  // Sets the bits of other in self.
  static void Add(LogLevel& self, LogLevel other) { self = self | other; }
  // Clears the bits of other in self.
  static void Remove(LogLevel& self, LogLevel other) { self = LogLevel(int32_t(self) & ~int32_t(other)); }
  // True when every bit of other is also set in self.
  static bool Equal(LogLevel self, LogLevel other) { return (self & other) == other; }
};

struct LogUtil {
  // The current filter; 0 lets nothing through.
  static LogLevel Level;

  static void Verbose(std::string_view msg);
  static void Info(std::string_view msg);
  static void Warning(std::string_view msg);
  static void Error(std::string_view msg);
  // Forms that point the entry at an object (its name).
  static void Verbose(std::string_view context, std::string_view msg);
  static void Info(std::string_view context, std::string_view msg);
  static void Warning(std::string_view context, std::string_view msg);
  static void Error(std::string_view context, std::string_view msg);
};

}  // namespace tessary
