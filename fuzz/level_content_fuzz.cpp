// A level entry (levels.json, the daily file) and the chapter text, as the level source reads
// them: parsed, checked, and when the check passes, laid out as the grid model lays it out.
#include "data/chapter_entity.h"
#include "data/grid_rules.h"
#include "data/level_content_check.h"
#include "data/net_level_entity.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tessary::fuzz::QuietLogs();
  const std::string_view text = tessary::fuzz::Bytes(data, size);
  (void)tessary::ChapterEntity::Parse(text);
  auto entry = tessary::NetLevelEntity::Parse(text);
  if (!entry) return 0;
  const auto& content = entry->level_content;
  if (!tessary::LevelContentCheck::Problem(content).empty()) return 0;
  auto rc = tessary::GridRules::ParseRowAndColumn(content.rc);
  if (!rc) __builtin_trap();  // the check passed, so rc reads
  auto letters = tessary::GridRules::ReadMatrixString(content.mtx, rc->first, rc->second);
  if (!letters) __builtin_trap();  // the check passed, so mtx fits rc
  auto ids = tessary::GridRules::AssignIds(*letters);
  tessary::GridRules::Gravity(*letters, &ids, nullptr);
  return 0;
}
