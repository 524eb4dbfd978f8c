// Playing the first level by scripted touches through the `tessary` executable, headless:
// start on the home screen, the tutorial's two words and the last one; a run killed during the
// last word's flight wins the level at the next start.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/global_entity.h"
#include "data/level_entity.h"
#include "engine/core/file_io.h"
#include "engine/store/database.h"
#include "tests/support/level_one_swipes.h"
#include "tests/support/run_tessary.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

using testing_support::RunTessary;
using testing_support::SpawnTessary;

// The executable runs as a separate process, so the test judges it by three things it leaves
// behind: its exit status, its captured output and the save it wrote.
TEST(BoardPlay, LevelOneIsWonByScriptedSwipesAndTheNextLevelWaitsForTheResultPanel) {
  testing_support::TempDir dir("tessary-board-play");
  const fs::path data = dir / "data";
  const fs::path script = dir / "swipes.txt";
  ASSERT_TRUE(engine::WriteFileAtomic(script, testing_support::LevelOneFromHome()));
  const int status = RunTessary({"--headless", "--frames", "1000", "--seed", "3", "--now", "2026-12-26T10:15:00Z",
                                 "--data", data.string(), "--input", script.string()},
                                dir / "output.txt");
  // Read before the status is asserted, so a failed run prints its own output; a missing file just
  // gives an empty text.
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
  // An entry counts as not found whether it is unset or an empty string; one non-empty word would
  // mean that the record still holds progress.
  for (const auto& gained : level->GainWords) EXPECT_FALSE(gained && !gained->empty());
  // One start, from the home screen's start button: level 1.
  size_t starts = 0;
  // The search resumes one character past each hit, so a second start line would make the count 2
  // and fail the test.
  for (size_t at = output.find("starts from home"); at != std::string::npos; at = output.find("starts from home", at + 1))
    ++starts;
  EXPECT_EQ(starts, 1u) << output;
}

// Both runs share one script but write to their own data folder, so the second cannot pick up the
// first one's progress.
TEST(BoardPlay, TheSameSeedClockAndSwipesGiveTheSameSaveAndLastFrame) {
  testing_support::TempDir dir("tessary-board-repeat");
  const fs::path script = dir / "swipes.txt";
  ASSERT_TRUE(engine::WriteFileAtomic(script, testing_support::LevelOneFromHome()));
  struct Result {
    std::optional<tessary::GlobalEntity> global;
    std::optional<tessary::LevelEntity> level;
    std::optional<std::string> frame;
  };
  auto run = [&](const std::string& name) {
    const fs::path data = dir / name;
    const fs::path shot = dir / (name + ".png");
    const int status = RunTessary({"--headless", "--frames", "870", "--seed", "5", "--now", "2026-12-26T10:15:00Z",
                                   "--data", data.string(), "--input", script.string(), "--screenshot", shot.string()},
                                  dir / (name + ".txt"));
    // EXPECT and not ASSERT: the lambda returns a value, and a fatal assertion needs a function
    // returning void.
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
  // Checking the first result is enough. Two empty optionals compare equal, so two failed runs
  // would otherwise pass, while a part missing only from the second run already differs from a
  // filled one.
  ASSERT_TRUE(a.global && a.level && a.frame);
  EXPECT_TRUE(a.global == b.global);
  EXPECT_TRUE(a.level == b.level);
  EXPECT_TRUE(a.frame == b.frame);
}

// The word is stored as found in the level in play of the save (read without writing to it).
bool SavedAsFound(const fs::path& save, const std::string& word) {
  // False also means "not yet": the caller polls while the child may still have to create the
  // file, and a failed open is retried in the same way.
  if (!fs::exists(save)) return false;
  engine::store::OpenOptions options;
  options.readOnly = true;
  options.checkIntegrity = false;
  auto opened = engine::store::Database::Open(save, options);
  if (!opened) return false;
  auto level = opened.database->GetCollection<tessary::LevelEntity>().FindById(1);
  return level && std::any_of(level->GainWords.begin(), level->GainWords.end(),
                              [&](const auto& gained) { return gained && *gained == word; });
}

TEST(BoardPlay, ARunKilledDuringTheLastFlightWinsTheLevelAtTheNextStart) {
  testing_support::TempDir dir("tessary-board-kill");
  const fs::path data = dir / "data";
  const fs::path save = data / "WordData.db";
  const fs::path script = dir / "swipes.txt";
  ASSERT_TRUE(engine::WriteFileAtomic(script, testing_support::LevelOneFromHome()));
  // Both runs get the same data folder, seed and clock, so the second continues from the save that
  // the killed one left.
  const std::vector<std::string> common = {"--headless", "--seed", "3", "--now", "2026-12-26T10:15:00Z",
                                           "--data", data.string()};
  std::vector<std::string> first = common;
  first.insert(first.end(), {"--frames", "1000", "--input", script.string()});
  const pid_t pid = SpawnTessary(first, dir / "first.txt");
  ASSERT_GT(pid, 0);
  // RED is stored at its release; its letters then fly for 0.8 s before the win.
  bool found = false, exited = false;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(3);
  while (!found && !exited && std::chrono::steady_clock::now() < limit) {
    found = SavedAsFound(save, "RED");
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child runs and its pid once it has been reaped.
    // After that the pid may belong to another process, so exited keeps the code below from
    // signalling it.
    if (!found) exited = waitpid(pid, &status, WNOHANG) == pid;
    if (!found && !exited) usleep(2000);
  }
  if (!exited) {
    // Also reached when the time limit passes, so no child outlives the test. SIGKILL cannot be
    // handled, which rules out any saving on the way out, and the blocking wait ensures the
    // process is gone before the save is opened again.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
  }
  ASSERT_TRUE(found) << engine::ReadFile(dir / "first.txt").value_or("");
  {
    // The enclosing block ends the use of this database before the second run opens the same file.
    auto opened = engine::store::Database::Open(save);
    ASSERT_TRUE(opened) << opened.error;
    auto global = opened.database->GetCollection<tessary::GlobalEntity>().FindById(1);
    ASSERT_TRUE(global);
    // Level 2 here would mean that the win had already been stored, leaving nothing for the next
    // start to finish.
    ASSERT_EQ(global->CurrentLevel, 1) << "killed after the win, not during the flight";
  }

  // The next run starts level 1 again from the home screen.
  const fs::path start = dir / "start.txt";
  // This script has only the start tap and no swipes, so the win has to come from the words
  // already stored.
  ASSERT_TRUE(engine::WriteFileAtomic(start, testing_support::PackageTaps(1080, 1920).Tap(
                                                 testing_support::kHomeStartTap, {"PkgMain", "Main", "BtnStart"})));
  std::vector<std::string> second = common;
  second.insert(second.end(), {"--frames", "840", "--input", start.string()});
  const int status = RunTessary(second, dir / "second.txt");
  const std::string output = engine::ReadFile(dir / "second.txt").value_or("");
  ASSERT_EQ(status, 0) << output;
  // The level number alone would not show where the win happened; this line ties it to the
  // entrance.
  EXPECT_NE(output.find("won at its entrance"), std::string::npos) << output;
  auto opened = engine::store::Database::Open(save);
  ASSERT_TRUE(opened) << opened.error;
  auto global = opened.database->GetCollection<tessary::GlobalEntity>().FindById(1);
  ASSERT_TRUE(global);
  EXPECT_EQ(global->CurrentLevel, 2);
}

}  // namespace
