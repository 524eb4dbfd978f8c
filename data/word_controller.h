#pragma once
// The level-content service: reads the three level files of the package once, at start-up,
// and answers the content of a common level by number and a random daily-challenge puzzle,
// each as the JSON text of one level entry. Its other operations have the shape of a remote
// content service's interface; the game uses only some of them.
//
// Files ("Assets/AssetBundle/NetConfig/..."): levels.json, a JSON array whose entry n - 1 is
// common level n; words_daily_challenge.json, a JSON array of level entries (entries that
// cannot be played are left out of the pick, logged); words_chapter.json, held as text.
//
// A singleton of the game scene; it reads AssetBundleSystem from the container (Inject) and
// draws from GlobalRandom() unless SetRandom was called.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "engine/di/lifecycle.h"

namespace engine {
class Container;
}

namespace tessary {

class AssetBundleSystem;

class WordController : public engine::IInitializable {
 public:
  static constexpr const char* kLevelsPath = "Assets/AssetBundle/NetConfig/levels.json";
  static constexpr const char* kDailyPath = "Assets/AssetBundle/NetConfig/words_daily_challenge.json";
  static constexpr const char* kChapterPath = "Assets/AssetBundle/NetConfig/words_chapter.json";
  // The chapter layout the level chooser and the word library read.
  static constexpr const char* kChapterText = "{\"level_count\":2000,\"chapter_level_count\": 10}";
  static constexpr int32_t kChapterLevelCount = 2000;

  WordController() = default;
  WordController(const WordController&) = delete;
  WordController& operator=(const WordController&) = delete;
  void Inject(engine::Container& container);
  void SetRandom(engine::Random& random) { _random = &random; }

  // Reads the three files; a missing file, or one that is not a JSON array, is logged and
  // read as an empty list.
  void Initialize() override;
  // Initialize from texts instead of the package (tests, tools).
  void LoadFromTexts(const std::string& levels, const std::string& daily, const std::string& chapter);

  // The text of the asset at that project path; "" (logged) when the package lacks it.
  std::string LoadText(const std::string& path);
  // The JSON text of common level levelID; "" (logged) for a number outside the level list.
  std::string GetLevelContent(int32_t levelID, bool isPlayed);
  // The JSON text of a uniformly random daily puzzle; "" (logged) when there is none.
  std::string GetDailyChallenge(const std::string& date);
  std::string GetChapter() const { return kChapterText; }

  // Not used by the game, or answering no offer / nothing.
  std::string GetGiftInfo(const nlohmann::ordered_json& message);
  std::string IsNeedRebuild(int32_t levelID, const std::string& levelMatrix, const std::string& remainWords,
                            const std::string& rowAndColumn);
  // A plain layout of the words: empty rows on top, then one word per row, shortest first,
  // each padded with '0'; "" when they do not fit the rows and columns.
  std::string Shuffle(int32_t levelID, const std::string& levelMatrix, const std::string& remainWords,
                      const std::string& rowAndColumn);
  std::string initSDK(const std::string& pid, const std::string& channelID);
  std::string getPlatformName() const;
  void Event(const nlohmann::ordered_json&) {}
  void Log(const nlohmann::ordered_json&) {}
  void LogGameStart(const nlohmann::ordered_json&) {}
  void LogGameEnd(const nlohmann::ordered_json&) {}
  void LogGamePause() {}
  void LogGameResume() {}
  void OnApplicationFocus(bool) {}
  void RunCallbackAfterAppFocus(bool) {}

  size_t LevelCount() const { return _levelList.size(); }
  size_t DailyCount() const { return _dailyList.size(); }
  const std::string& ChapterFileText() const { return _chapter; }

 private:
  static std::vector<nlohmann::json> ParseList(const std::string& text, const char* what);
  void KeepPlayableDaily();
  engine::Random& Rng() { return _random ? *_random : engine::GlobalRandom(); }

  AssetBundleSystem* _assets = nullptr;
  engine::Random* _random = nullptr;
  std::string _chapter;
  std::vector<nlohmann::json> _dailyList;
  std::vector<nlohmann::json> _levelList;
};

}  // namespace tessary
