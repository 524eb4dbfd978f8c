#pragma once
// A level's content as the level files carry it: an entry of levels.json or of the daily file.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace tessary {

struct LevelContent {
  std::string w;      // answer words separated by ","
  std::string theme;  // theme title shown with the level
  std::string rc;     // "rows,columns"
  std::string mtx;    // matrix string, top row first, '0' for an empty cell
};

struct NetLevelEntity {
  std::string content_id;
  int32_t level_id = 0;
  LevelContent level_content;
};

// JSON mapping by field name; missing keys leave fields empty, keys of another type are a
// parse error.
void to_json(nlohmann::json& j, const LevelContent& content);
void from_json(const nlohmann::json& j, LevelContent& content);
void to_json(nlohmann::json& j, const NetLevelEntity& entity);
void from_json(const nlohmann::json& j, NetLevelEntity& entity);

// Parses one level entry; none (with a log line) when the text is not a JSON object with a
// level_content object.
std::optional<NetLevelEntity> ParseNetLevelEntity(const std::string& text);

}  // namespace tessary
