// A bundle file (an SQLite archive): the bytes are written to a scratch file, opened, and every
// entry listed and read.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/bundle/bundle_archive.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tessary::fuzz::QuietLogs();
  static const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("tessary-fuzz-sqlar-" + std::to_string(::getpid()) + ".bundle");
  {
    std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  std::string error;
  if (auto archive = engine::BundleArchive::Open(scratch, &error)) {
    for (const auto& name : archive->Names()) {
      (void)archive->Contains(name);
      auto bytes = archive->Read(name, &error);
      if (bytes && std::int64_t(bytes->size()) > engine::BundleArchive::kMaxEntrySize) __builtin_trap();
    }
    (void)archive->Read("missing", &error);
  }
  std::error_code ec;
  std::filesystem::remove(scratch, ec);
  return 0;
}
