// A UI package file ("*_fui.bytes"): parsed with a bundle that holds no pictures.
#include "engine/gui/ui_package.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tessary::fuzz::QuietLogs();
  auto package = engine::UIPackage::Parse(tessary::fuzz::Bytes(data, size), "UI/PkgFuzz/PkgFuzz",
                                          [](const std::string&) { return std::optional<std::string>(); });
  if (!package) return 0;
  for (const auto& item : package->Items()) {
    if (package->GetItem(item->id) == nullptr) __builtin_trap();
  }
  return 0;
}
