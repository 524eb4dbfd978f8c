// Playing the first level by scripted touches through the `tessary` executable, headless:
// the tutorial's two words and the last one, then the next level starts by itself.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/global_entity.h"
#include "data/level_entity.h"
#include "engine/core/file_io.h"
#include "engine/store/database.h"
#include "tests/support/level_one_swipes.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

int RunTessary(const std::vector<std::string>& args, const fs::path& outputFile) {
  const std::string program = (testing_support::BuildDir() / "tessary").string();
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  int result = -1;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  return result;
}

TEST(BoardPlay, LevelOneIsWonByScriptedSwipesAndTheNextLevelStarts) {
  testing_support::TempDir dir("tessary-board-play");
  const fs::path data = dir / "data";
  const fs::path script = dir / "swipes.txt";
  ASSERT_TRUE(engine::WriteFileAtomic(script, testing_support::kLevelOneSwipes));
  const int status = RunTessary({"--headless", "--frames", "560", "--seed", "3", "--now", "2026-12-26T10:15:00Z",
                                 "--data", data.string(), "--input", script.string()},
                                dir / "output.txt");
  const std::string output = engine::ReadFile(dir / "output.txt").value_or("");
  ASSERT_EQ(status, 0) << output;
  auto opened = engine::store::Database::Open(data / "WordData.db");
  ASSERT_TRUE(opened) << opened.error;
  auto global = opened.database->GetCollection<tessary::GlobalEntity>().FindById(1);
  ASSERT_TRUE(global);
  EXPECT_EQ(global->CurrentLevel, 2);
  EXPECT_TRUE(global->FirstTutorial);
  // The level record in play is the next level's, untouched.
  auto level = opened.database->GetCollection<tessary::LevelEntity>().FindById(1);
  ASSERT_TRUE(level);
  for (const auto& gained : level->GainWords) EXPECT_FALSE(gained && !gained->empty());
  // Two starts: level 1, then level 2 a second after the win.
  size_t starts = 0;
  for (size_t at = output.find("starts by itself"); at != std::string::npos; at = output.find("starts by itself", at + 1))
    ++starts;
  EXPECT_EQ(starts, 2u) << output;
}

TEST(BoardPlay, TheSameSeedClockAndSwipesGiveTheSameSaveAndLastFrame) {
  testing_support::TempDir dir("tessary-board-repeat");
  const fs::path script = dir / "swipes.txt";
  ASSERT_TRUE(engine::WriteFileAtomic(script, testing_support::kLevelOneSwipes));
  struct Result {
    std::optional<tessary::GlobalEntity> global;
    std::optional<tessary::LevelEntity> level;
    std::optional<std::string> frame;
  };
  auto run = [&](const std::string& name) {
    const fs::path data = dir / name;
    const fs::path shot = dir / (name + ".png");
    const int status = RunTessary({"--headless", "--frames", "430", "--seed", "5", "--now", "2026-12-26T10:15:00Z",
                                   "--data", data.string(), "--input", script.string(), "--screenshot", shot.string()},
                                  dir / (name + ".txt"));
    EXPECT_EQ(status, 0);
    Result r;
    auto opened = engine::store::Database::Open(data / "WordData.db");
    if (!opened) return r;
    r.global = opened.database->GetCollection<tessary::GlobalEntity>().FindById(1);
    r.level = opened.database->GetCollection<tessary::LevelEntity>().FindById(1);
    r.frame = engine::ReadFile(shot);
    return r;
  };
  const Result a = run("first");
  const Result b = run("second");
  ASSERT_TRUE(a.global && a.level && a.frame);
  EXPECT_TRUE(a.global == b.global);
  EXPECT_TRUE(a.level == b.level);
  EXPECT_TRUE(a.frame == b.frame);
}

}  // namespace
