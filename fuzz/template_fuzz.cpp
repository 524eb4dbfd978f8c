// A scene template (".prefab"): parsed into its node tree.
#include "engine/scene/template.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tessary::fuzz::QuietLogs();
  (void)engine::Template::Parse("Fuzz.prefab", tessary::fuzz::Bytes(data, size));
  return 0;
}
