#pragma once
// The demo's command line: the game's run-mode options (--headless, --frames, --seed, --now,
// --input, --screenshot, --frame-size, --data) and where the cash-reward server is:
// --local-server (a stand-in on 127.0.0.1 with a sample rule set), or --server URL with
// --secret-file FILE (a file its owner alone can read).
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cashreward/demo/qo_demo_app.h"

namespace tessary {

struct QoDemoCommandLine {
  std::optional<QoDemoOptions> options;  // none: the command line is unusable (see error)
  bool localServer = false;
  std::string error;
};

std::string_view QoDemoUsage();
// Reads the secret file named by --secret-file; its problem, never its content, in error.
QoDemoCommandLine ParseQoDemoCommandLine(std::span<const std::string_view> args);
QoDemoCommandLine ParseQoDemoCommandLine(int argc, const char* const* argv);

}  // namespace tessary
