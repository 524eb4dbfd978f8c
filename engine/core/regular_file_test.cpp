/*
 * Runs ReadRegularFile against real files, links, folders, a FIFO and devices, and checks either
 * the bytes or part of the reason for refusal. A table covers the small cases; a file just over 64
 * MiB follows on its own.
 */
#include "engine/core/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(RegularFile, OnlyARegularFileWithinTheCapIsRead) {
  testing_support::TempDir dir("regular-file");
  // The temporary stream closes at the end of the statement, so the bytes are on file before any
  // read.
  std::ofstream(dir / "ten.txt") << "0123456789";
  std::ofstream(dir / "empty.txt");
  fs::create_directory(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);  // no writer: opening it for reading would wait
  fs::create_symlink(dir / "ten.txt", dir / "link.txt");
  struct Case {
    fs::path path;
    size_t cap;
    const char* bytes;  // null: refused
    const char* why;    // part of the reason when refused
  };
  // The cap is inclusive: ten bytes pass at 10 and are refused at 9. The link is followed to its
  // target, and an empty file is a successful read of no bytes, not a refusal. /dev/zero never
  // ends, so it has to be refused by kind, not by size.
  const Case cases[] = {
      {dir / "ten.txt", 10, "0123456789", ""},
      {dir / "link.txt", 10, "0123456789", ""},
      {dir / "empty.txt", 10, "", ""},
      {dir / "ten.txt", 9, nullptr, "larger than 9 bytes"},
      {dir / "folder", 10, nullptr, "is a folder"},
      {dir / "fifo", 10, nullptr, "not a regular file"},
      {"/dev/zero", size_t(64) << 20, nullptr, "not a regular file"},
      {"/dev/null", 10, nullptr, "not a regular file"},
      {dir / "missing.txt", 10, nullptr, "No such file"},
  };
  for (const Case& c : cases) {
    RegularFileRead read = ReadRegularFile(c.path, c.cap);
    if (c.bytes) {
      // ASSERT, not EXPECT: the next line dereferences the optional.
      ASSERT_TRUE(read.bytes) << c.path << ": " << read.error;
      EXPECT_EQ(*read.bytes, c.bytes) << c.path;
    } else {
      EXPECT_FALSE(read.bytes) << c.path;
      EXPECT_NE(read.error.find(c.why), std::string::npos) << c.path << ": " << read.error;
    }
  }
  // A sparse file past the cap is refused from its size, before anything is read.
  std::ofstream(dir / "huge.txt");
  fs::resize_file(dir / "huge.txt", (size_t(64) << 20) + 1);
  RegularFileRead huge = ReadRegularFile(dir / "huge.txt", size_t(64) << 20);
  EXPECT_FALSE(huge.bytes);
  EXPECT_NE(huge.error.find("larger than 64 MiB"), std::string::npos) << huge.error;
}

}  // namespace
}  // namespace engine
