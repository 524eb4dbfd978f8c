#pragma once
// The command line of `tessary`:
//   --headless  --frames N  --seed S  --now ISO-TIME  --input FILE  --screenshot FILE.png  --data DIR
//   --frame-size WxH  --services FILE
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/app_options.h"

namespace tessary {

struct CommandLine {
  std::optional<AppOptions> options;  // none when the arguments are unusable
  std::string error;                  // what is wrong with them, for the user
};

// Parses the arguments after the program name. Nothing is read from disk here.
CommandLine ParseCommandLine(std::span<const std::string_view> args);
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The usage text printed with an error.
std::string_view Usage();

}  // namespace tessary
