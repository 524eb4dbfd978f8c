#pragma once
// The level files as text: JSON arrays of level entries, one entry a line, keys in a fixed
// order, so the same content always gives the same bytes.
#include <string>
#include <vector>

#include "data/net_level_entity.h"

namespace tessary::tools {

struct ContentFiles {
  // A stable identity of a level's content: 16 upper-case hex digits of a hash of its fields.
  static std::string ContentId(const LevelContent& content);
  // A JSON array of level entries.
  static std::string LevelList(const std::vector<NetLevelEntity>& levels);
  // The chapter layout text: {"chapter_level_count":10,"level_count":N}.
  static std::string Chapter(int levelCount, int chapterLevelCount);
};

}  // namespace tessary::tools
