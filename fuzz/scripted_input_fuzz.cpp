// The scripted input of headless runs (--input FILE): parsed, then every event taken.
#include "engine/input/scripted_input.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tessary::fuzz::QuietLogs();
  auto script = engine::ScriptedInput::Parse(tessary::fuzz::Bytes(data, size), "fuzz");
  const size_t count = script.Events().size();
  size_t taken = 0;
  while (!script.Finished()) {
    const int64_t frame = script.Events()[taken].frame;
    taken += script.TakeDue(frame).size();
  }
  if (taken != count) __builtin_trap();
  return 0;
}
