/*
 * Turns level data into text: a fixed-width hexadecimal id for a level's content, a JSON array
 * with one entry a line, and a small JSON object of counts.
 */
#include "tools/word_content/content_files.h"

#include <cstdint>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace tessary::tools {
namespace {

uint64_t Fnv1a(uint64_t h, const std::string& text) {
  for (unsigned char c : text) {
    h ^= c;
    h *= 0x100000001B3ULL;
  }
  return h ^ 0xFF;  // field separator
}

}  // namespace

std::string ContentFiles::ContentId(const LevelContent& content) {
  uint64_t h = 0xCBF29CE484222325ULL;
  // The hash is chained through the fields, so their order and number shape the id; changing
  // either gives existing content new ids.
  for (const std::string* field : {&content.w, &content.theme, &content.rc, &content.mtx}) h = Fnv1a(h, *field);
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llX", static_cast<unsigned long long>(h));
  return buf;
}

std::string ContentFiles::LevelList(const std::vector<NetLevelEntity>& levels) {
  std::string out = "[\n";
  for (size_t i = 0; i < levels.size(); ++i) {
    out += engine::store::ToJson(levels[i]).dump();
    // JSON allows no comma after the last entry.
    out += i + 1 < levels.size() ? ",\n" : "\n";
  }
  out += "]\n";
  return out;
}

std::string ContentFiles::Chapter(int levelCount, int chapterLevelCount) {
  nlohmann::json j = {{"level_count", levelCount}, {"chapter_level_count", chapterLevelCount}};
  return j.dump() + "\n";
}

}  // namespace tessary::tools
