/*
 * Turns the text of one level entry into an entity, checking its outline before any field is read.
 */
#include "data/net_level_entity.h"

#include <string>

#include "engine/core/log.h"

namespace tessary {

std::optional<NetLevelEntity> NetLevelEntity::Parse(std::string_view text) {
  // With exceptions turned off, malformed text gives a discarded value, which the next check
  // rejects.
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json.contains("level_content") ||
      !json["level_content"].is_object()) {
    engine::LogError("NetLevelEntity: not a level entry: " + std::string(text.substr(0, 200)));
    return std::nullopt;
  }
  NetLevelEntity entity;
  engine::store::FromJson(json, entity, "NetLevelEntity");
  return entity;
}

}  // namespace tessary
