// The command line: the bytes split at NUL into the arguments after the program name.
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tessary::fuzz::QuietLogs();
  const std::string_view text = tessary::fuzz::Bytes(data, size);
  std::vector<std::string_view> args;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\0', start);
    if (end == std::string_view::npos) end = text.size();
    args.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  auto line = tessary::ParseCommandLine(args);
  if (!line.options && line.error.empty()) __builtin_trap();  // every refusal says why
  return 0;
}
