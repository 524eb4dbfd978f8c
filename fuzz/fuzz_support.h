#pragma once
// Shared by the fuzz entry points: log lines are dropped, since bad input is expected to log.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"

namespace tessary::fuzz {

inline void QuietLogs() {
  static const bool quiet = [] {
    engine::SetLogSink([](const engine::LogRecord&) {});
    return true;
  }();
  (void)quiet;
}

inline std::string_view Bytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace tessary::fuzz
