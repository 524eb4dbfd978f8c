/*
 * Turns level texts into checked entries and remaining words into new grids. Level and daily
 * requests fetch a text, parse it and pass it through one shared check; shuffle and rebuild
 * requests split the word list, parse the grid size and call the same generator. An absent service
 * yields an empty text, which takes the same path as having no content.
 */
#include "data/level_content_source.h"

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/grid_rules.h"
#include "data/comma_list.h"
#include "data/level_content_check.h"
#include "data/level_content_services.h"
#include "data/level_data_controller.h"
#include "data/word_controller.h"
#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/di/container.h"
#include "engine/di/port.h"

namespace tessary {

namespace {

constexpr const char* kLog = "LevelContentSource";

// An id outside the 32-bit range becomes 0 instead of a wrapped number: 2147483648 would otherwise
// turn negative.
int32_t ToLevelNumber(int64_t id) {
  if (id > std::numeric_limits<int32_t>::max() || id < std::numeric_limits<int32_t>::min()) return 0;
  return static_cast<int32_t>(id);
}

// The local date with zero padding, such as 2026-01-05: ten characters and the terminator fit the
// buffer.
std::string TodayText() {
  engine::DateTime today = engine::Wall().LocalNow();
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", today.year, today.month, today.day);
  return text;
}

// The parsed, checked entry; none (logged) when it cannot be played.
std::optional<NetLevelEntity> CheckedEntry(std::optional<NetLevelEntity> entry, const std::string& where) {
  // An entry that did not parse passes through without a log line here, as there is no content to
  // name.
  if (!entry) return std::nullopt;
  std::string problem = LevelContentCheck::Problem(entry->level_content);
  if (!problem.empty()) {
    engine::LogError(where + " content " + entry->content_id + " skipped: " + problem, kLog);
    return std::nullopt;
  }
  return entry;
}

}  // namespace

void LevelContentSource::Inject(engine::Container& container) {
  _words = container.Resolve<WordController>();
  // Either pointer may stay null after this, so each use tests it first.
  _generator = engine::ResolvePort<ILevelGenerator>(container, kLog, "no grid generator: no new arrangement is made");
}

std::optional<NetLevelEntity> LevelContentSource::GetNetLevelEntity(const LevelDataController& levels) {
  const int32_t level = ToLevelNumber(levels.Id());
  std::string text = _words ? _words->GetLevelContent(level, false) : "";
  if (text.empty()) return std::nullopt;
  auto entry = NetLevelEntity::Parse(text);
  // The replacement comes before the check, so the tutorial content is what gets checked. The
  // level's own text must still exist and parse, since the other fields come from it.
  if (entry && level == 1) {
    entry->level_content.theme = kTutorialTheme;
    entry->level_content.w = kTutorialWords;
    entry->level_content.rc = kTutorialRc;
    entry->level_content.mtx = kTutorialMtx;
  }
  auto checked = CheckedEntry(std::move(entry), "level " + std::to_string(level));
  // Covers a failed parse as well as a failed check, and adds the raw text that CheckedEntry does
  // not log.
  if (!checked) engine::LogError("SDK-GetLevelContent  error id = " + std::to_string(level) + ", message :" + text);
  return checked;
}

std::optional<NetLevelEntity> LevelContentSource::GetDailyEntity(const LevelDataController& levels) {
  engine::Log("SDK-GetDailyChallenge  time = " + levels.StartDate());
  std::string text = _words ? _words->GetDailyChallenge(levels.StartDate()) : "";
  engine::Log("SDK-GetDailyChallenge  message = " + text);
  if (text.empty()) return std::nullopt;
  auto entry = NetLevelEntity::Parse(text);
  // Built in its own statement because the next line moves the entry away, and the order in which
  // arguments are evaluated is not fixed. The number is 0 when the text did not parse.
  std::string where = "daily puzzle " + std::to_string(entry ? entry->level_id : 0);
  return CheckedEntry(std::move(entry), where);
}

std::optional<ShuffleEntity> LevelContentSource::GetShuffleEntity(const LevelDataController& levels) {
  LevelDataController::RebuildParams params = levels.GetRebuildEntityParams();
  std::vector<std::string> words = SplitCommaList(params.remainWords);
  auto size = GridRules::ParseRowAndColumn(params.rowAndColumn);
  if (!size) {
    engine::LogError("level " + std::to_string(params.levelId) + ": rc \"" + params.rowAndColumn +
                         "\" is not two integers; no shuffle",
                     kLog);
    return std::nullopt;
  }
  // An empty word list is not stopped earlier: the generator answers it with an empty text, which
  // ends as none below.
  std::string mtx = _generator ? _generator->Shuffle(words, size->first, size->second, false) : "";
  // Logged before the empty test, so a failed attempt leaves its words and grid size in the log
  // too.
  engine::Log(nlohmann::json(words).dump() + " message : " + mtx + ", r_c " + params.rowAndColumn);
  if (mtx.empty()) return std::nullopt;
  return ShuffleEntity(std::move(mtx));
}

std::optional<RebuildEntity> LevelContentSource::GetRebuildEntity(const LevelDataController& levels) {
  LevelDataController::RebuildParams params = levels.GetRebuildEntityParams();
  // Unlike the shuffle, this stops before the size is parsed when no words remain, so a finished
  // board logs no size error.
  if (params.remainWords.empty()) return std::nullopt;
  std::vector<std::string> words = SplitCommaList(params.remainWords);
  auto size = GridRules::ParseRowAndColumn(params.rowAndColumn);
  if (!size) {
    engine::LogError("level " + std::to_string(params.levelId) + ": rc \"" + params.rowAndColumn +
                         "\" is not two integers; no rebuild",
                     kLog);
    return std::nullopt;
  }
  // Uses the same generator call as the shuffle; the difference lies in the result, which also
  // carries the need_rebuild flag.
  std::string mtx = _generator ? _generator->Shuffle(words, size->first, size->second, false) : "";
  engine::Log("remainWord : " + params.remainWords + "message:" + mtx);
  if (mtx.empty()) return std::nullopt;
  RebuildEntity rebuild;
  rebuild.need_rebuild = true;
  rebuild.mtx = std::move(mtx);
  return rebuild;
}

std::optional<PhotoDailyEntity> LevelContentSource::GetPhotoDailyEntity() {
  if (_words) _words->GetDailyChallenge(TodayText());
  return std::nullopt;
}

std::optional<CluesDailyEntity> LevelContentSource::GetCluesDailyEntity() {
  if (_words) _words->GetDailyChallenge(TodayText());
  return std::nullopt;
}

}  // namespace tessary
