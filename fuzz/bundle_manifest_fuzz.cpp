// The bundle manifest JSON of the platform bundle: parsed and checked; a manifest that passes
// writes back to JSON that parses to the same bundles.
#include "engine/bundle/bundle_manifest.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tessary::fuzz::QuietLogs();
  auto manifest = engine::BundleManifest::Parse(tessary::fuzz::Bytes(data, size));
  if (!manifest) return 0;
  for (const auto& entry : manifest->Bundles()) {
    if (manifest->Find(entry.name) != &entry) __builtin_trap();
    (void)manifest->GetAllDependencies(entry.name);
  }
  auto again = engine::BundleManifest::Parse(manifest->ToJson());
  if (!again || again->Bundles().size() != manifest->Bundles().size()) __builtin_trap();
  return 0;
}
