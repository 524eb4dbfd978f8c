/*
 * Loads the level files into memory and serves single entries from them as JSON text. Initialize
 * fetches the texts through the asset system given to Inject and hands them to LoadFromTexts,
 * which parses both lists and then drops the daily entries that cannot be played. After that the
 * getters only index the lists, and Shuffle works on its arguments alone.
 */
#include "data/word_controller.h"

#include <algorithm>

#include "data/config_table.h"
#include "data/global_const.h"
#include "data/grid_rules.h"
#include "data/comma_list.h"
#include "data/level_content_check.h"
#include "data/net_level_entity.h"
#include "engine/bundle/bundle_layout.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "framework/asset_bundle_system.h"

namespace tessary {

namespace {

constexpr const char* kLog = "WordController";

}  // namespace

// Has to run before Initialize; with no asset system LoadText returns "" for each path and both
// lists end up empty.
void WordController::Inject(engine::Container& container) { _assets = container.Resolve<AssetBundleSystem>(); }

void WordController::Initialize() {
  LoadFromTexts(LoadText(kLevelsPath), LoadText(kDailyPath), LoadText(kChapterPath));
}

void WordController::LoadFromTexts(const std::string& levels, const std::string& daily, const std::string& chapter) {
  _chapter = chapter;
  _dailyList = ParseList(daily, "words_daily_challenge.json");
  _levelList = ParseList(levels, "levels.json");
  // Only the daily list is filtered. A common level is found by its position, so removing one
  // would renumber all the levels after it.
  KeepPlayableDaily();
  if (_levelList.size() < static_cast<size_t>(kChapterLevelCount)) {
    engine::LogWarning("levels.json holds " + std::to_string(_levelList.size()) + " levels; the chapter layout has " +
                           std::to_string(kChapterLevelCount),
                       kLog);
  }
}

std::vector<nlohmann::json> WordController::ParseList(const std::string& text, const char* what) {
  // With exceptions turned off, bad or empty text gives a discarded value instead of a throw, so a
  // file that could not be read ends in the same logged branch.
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_array()) {
    engine::LogError(std::string(what) + " is not a JSON array; it holds no level", kLog);
    return {};
  }
  return json.get<std::vector<nlohmann::json>>();
}

// A bad daily entry would make some picks fail; the pick is made among the playable ones.
void WordController::KeepPlayableDaily() {
  std::vector<nlohmann::json> playable;
  playable.reserve(_dailyList.size());
  for (size_t i = 0; i < _dailyList.size(); ++i) {
    // Each entry goes through the same text form that GetDailyChallenge hands out, so what is
    // checked here is what a caller will parse.
    auto entry = NetLevelEntity::Parse(_dailyList[i].dump());
    std::string problem = entry ? LevelContentCheck::Problem(entry->level_content) : "not a level entry";
    if (problem.empty()) {
      playable.push_back(std::move(_dailyList[i]));
    } else {
      // The index logged is the position in the file, not in the filtered list; level_id shows as
      // 0 when the entry did not parse.
      engine::LogError("daily puzzle " + std::to_string(i) + " (level_id " +
                           std::to_string(entry ? entry->level_id : 0) + ") skipped: " + problem,
                       kLog);
    }
  }
  _dailyList = std::move(playable);
}

std::string WordController::LoadText(const std::string& path) {
  if (!_assets) {
    engine::LogError("no asset-bundle system; " + path + " is not read", kLog);
    return "";
  }
  return ConfigTable::ReadText(*_assets, path).value_or("");
}

std::string WordController::GetLevelContent(int32_t levelID, bool) {
  // The test for numbers below 1 comes first, because a negative number cast to size_t would turn
  // into a huge one.
  if (levelID < 1 || static_cast<size_t>(levelID) > _levelList.size()) {
    engine::LogError("level " + std::to_string(levelID) + " is outside the level list (" +
                         std::to_string(_levelList.size()) + " levels)",
                     kLog);
    return "";
  }
  return _levelList[static_cast<size_t>(levelID) - 1].dump();
}

std::string WordController::GetDailyChallenge(const std::string&) {
  if (_dailyList.empty()) {
    engine::LogError("the daily list holds no puzzle", kLog);
    return "";
  }
  int index = Rng().Range(0, static_cast<int>(_dailyList.size()));
  return _dailyList[static_cast<size_t>(index)].dump();
}

std::string WordController::GetGiftInfo(const nlohmann::ordered_json&) { return ""; }

// The original service asked for a rebuild only when a draw from [0, 1) reached 1, so it never
// asks; the plain layout of Shuffle is therefore never sent.
std::string WordController::IsNeedRebuild(int32_t, const std::string&, const std::string&, const std::string&) {
  nlohmann::json answer = {{"need_rebuild", false}, {"mtx", ""}};
  return answer.dump();
}

std::string WordController::Shuffle(int32_t, const std::string&, const std::string& remainWords,
                                    const std::string& rowAndColumn) {
  auto size = GridRules::ParseRowAndColumn(rowAndColumn);
  std::vector<std::string> words = SplitCommaList(remainWords);
  // More words than rows is refused here, which keeps the count of empty rows below from going
  // negative.
  if (!size || size->first <= 0 || size->second <= 0 || words.size() > static_cast<size_t>(size->first)) return "";
  const size_t columns = static_cast<size_t>(size->second);
  // The sort is stable, so words of equal length keep the order in which they were passed.
  std::stable_sort(words.begin(), words.end(),
                   [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
  // The longest word is now last, so this one check covers them all and the padding length below
  // cannot wrap around.
  if (!words.empty() && words.back().size() > columns) return "";
  // For HORSE,CAT,TO in 5 by 5, two empty rows give ten '0', then come TO000, CAT00 and HORSE, 25
  // characters in all.
  std::string mtx(static_cast<size_t>(size->first - static_cast<int>(words.size())) * columns, GlobalConst::NullChar);
  for (const auto& word : words) mtx += word + std::string(columns - word.size(), GlobalConst::NullChar);
  return mtx;
}

std::string WordController::initSDK(const std::string&, const std::string&) { return ""; }

std::string WordController::getPlatformName() const { return std::string(engine::kPlatformName); }

}  // namespace tessary
