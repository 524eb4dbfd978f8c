/*
 * Reads the ladder layout from JSON text, giving no value when the text can't be used.
 */
#include "data/chapter_entity.h"

#include <string>

#include "engine/core/log.h"

namespace tessary {

std::optional<ChapterEntity> ChapterEntity::Parse(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // With exceptions turned off, malformed text comes back as a discarded value, tested below.
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    engine::LogError("ChapterEntity: the chapter text is not a JSON object: " + std::string(text.substr(0, 200)));
    return std::nullopt;
  }
  ChapterEntity chapter;
  engine::store::FromJson(json, chapter, "ChapterEntity");
  return chapter;
}

}  // namespace tessary
