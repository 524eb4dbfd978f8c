// bundle_packer --staging DIR --list FILE --out DIR [--stamp FILE]
// Packs the assets named in the list (staged below DIR) into bundles in --out.
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/file_io.h"
#include "tools/bundle_packer/bundle_packer.h"

// Exits with 2 for a bad command line, 1 when reading, packing or writing the stamp fails, and 0
// on success.
int main(int argc, char** argv) {
  std::string staging, list, out, stamp;
  // Reads flag and value in pairs. With "--staging s --list", argc is 4: the loop takes the first
  // pair and stops at the lone flag, and the even argc then leads to the usage text.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string_view flag = argv[i];
    std::string value = argv[i + 1];
    if (flag == "--staging") staging = value;
    else if (flag == "--list") list = value;
    else if (flag == "--out") out = value;
    else if (flag == "--stamp") stamp = value;
    else {
      std::fprintf(stderr, "bundle_packer: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  if (argc % 2 != 1 || staging.empty() || list.empty() || out.empty()) {
    std::fprintf(stderr, "usage: bundle_packer --staging DIR --list FILE --out DIR [--stamp FILE]\n");
    return 2;
  }
  auto text = engine::ReadFile(list);
  if (!text) {
    std::fprintf(stderr, "bundle_packer: cannot read %s\n", list.c_str());
    return 1;
  }
  std::string error;
  auto plan = tessary::BundlePacker::ParseList(*text, &error);
  // When parsing fails Pack is not run, so error still holds ParseList's reason.
  auto result = plan ? tessary::BundlePacker::Pack(staging, *plan, out, &error) : std::nullopt;
  if (!result) {
    std::fprintf(stderr, "bundle_packer: %s\n", error.c_str());
    return 1;
  }
  std::string summary = std::to_string(result->bundles.size()) + " bundles, " +
                        std::to_string(result->assetCount) + " assets\n";
  // Written only after a successful Pack, so a failed run leaves an earlier stamp untouched.
  if (!stamp.empty() && !engine::WriteFileAtomic(stamp, summary)) return 1;
  std::printf("bundle_packer: %s", summary.c_str());
  return 0;
}
