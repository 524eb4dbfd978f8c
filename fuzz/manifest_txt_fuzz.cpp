// "Manifest.txt", the asset-path list of the manifest bundle: parsed, then every listed path
// and bundle looked up.
#include "framework/manifest.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tessary::fuzz::QuietLogs();
  tessary::Manifest manifest;
  std::string error;
  if (!manifest.Load(tessary::fuzz::Bytes(data, size), &error)) {
    if (error.empty() || !manifest.allAssets.empty() || !manifest.allBundles.empty()) __builtin_trap();
    return 0;
  }
  for (const auto& path : manifest.allAssets) {
    if (!manifest.ContainsBundle(manifest.GetBundleName(path))) __builtin_trap();
    (void)tessary::Manifest::GetAssetName(path);
  }
  for (const auto& bundle : manifest.allBundles) (void)manifest.GetBundleAssets(bundle);
  return 0;
}
