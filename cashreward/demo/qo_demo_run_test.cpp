// qo_demo as a user runs it: its command line, a headless run on the local stand-in server, and
// runs killed at any moment that leave every counter whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/file_io.h"
#include "tests/support/qo_test_server.h"
#include "tests/support/run_tessary.h"
#include "tests/support/temp_dir.h"

namespace tessary {
namespace {

namespace fs = std::filesystem;
constexpr const char* kSecret = "killtestsecret77";

pid_t SpawnDemo(const std::vector<std::string>& args, const fs::path& output) {
  return testing_support::SpawnProgram(testing_support::BuildDir() / "qo_demo", args, output);
}

// Gives -1 when the program could not be started, could not be waited for or was ended by a
// signal. Real exit statuses are never negative, so a crash cannot pass for one of them.
int RunDemo(const std::vector<std::string>& args, const fs::path& output) {
  const pid_t pid = SpawnDemo(args, output);
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// An unreadable or missing file reads as empty text, so a caller can poll an output file before
// the program has made it.
std::string Read(const fs::path& file) { return engine::ReadFile(file).value_or(""); }

TEST(QoDemoRun, HeadlessOnTheLocalServerOpensTheFeatureAndWritesItsFrame) {
  testing_support::TempDir dir("qo-demo-run");
  const fs::path shot = dir / "demo.png";
  ASSERT_EQ(RunDemo({"--local-server", "--headless", "--frames", "240", "--data", (dir / "data").string(),
                     "--screenshot", shot.string()},
                    dir / "out.txt"),
            0)
      << Read(dir / "out.txt");
  // Only a rough floor that tells a drawn scene from an almost empty picture; the exact look is
  // compared in the golden test.
  EXPECT_GT(fs::file_size(shot), 10000u);
  EXPECT_NE(Read(dir / "out.txt").find("open qo for QoUIImpl"), std::string::npos) << Read(dir / "out.txt");
}

TEST(QoDemoRun, UnusableCommandLinesStopBeforeRunning) {
  testing_support::TempDir dir("qo-demo-args");
  const fs::path loose = dir / "loose-secret";
  ASSERT_TRUE(engine::WriteFileAtomic(loose, "looseSecretText\n"));
  // The mode is set explicitly so that the umask does not decide it. The second case below expects
  // this very mode in the message.
  chmod(loose.c_str(), 0644);
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // Each case pairs a command line with a piece of the message it must produce, so a refusal for
  // the wrong reason fails too.
  const Case cases[] = {
      {{"--server", "http://127.0.0.1:9"}, "go together"},
      {{"--server", "http://127.0.0.1:9", "--secret-file", loose.string()}, "0644"},
      {{"--local-server", "--secret-file", loose.string()}, "neither"},
      {{"--frames", "-3"}, "--frames"},
      {{"--nope"}, "unknown option"},
  };
  for (const Case& c : cases) {
    const fs::path out = dir / "out.txt";
    EXPECT_EQ(RunDemo(c.args, out), 2) << c.says;
    const std::string text = Read(out);
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
    // Even when the file is refused, its content must not show up in the output.
    EXPECT_EQ(text.find("looseSecretText"), std::string::npos) << text;
  }
}

// The counters a step changes, read from the demo's preferences without writing to them.
struct Counters {
  int levelUp = 0;
  int collects = 0;
  int cash = 0;
  int reviews = 0;
  // Compares all four counters, which is what lets StateIndex look up a whole state with
  // std::find.
  bool operator==(const Counters&) const = default;
};

// Lets the test library print the counters by name when a check fails.
std::ostream& operator<<(std::ostream& out, const Counters& c) {
  return out << "{level_up " << c.levelUp << ", collects " << c.collects << ", cash " << c.cash
             << ", reviews " << c.reviews << "}";
}

// There are three kinds of answer: all zeros when nothing has been written yet, no value when the
// database could not be read to the end, and the real counters otherwise. The tests call this
// while the demo is still writing, so no value simply means trying again on the next poll.
std::optional<Counters> ReadCounters(const fs::path& prefs) {
  if (!fs::exists(prefs)) return Counters{};
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(prefs.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite can hand back a handle even when opening fails, and that handle still has to be
    // closed.
    sqlite3_close(db);
    return std::nullopt;
  }
  // Waits up to two seconds for a lock held by the running demo before the read gives up.
  sqlite3_busy_timeout(db, 2000);
  Counters c;
  sqlite3_stmt* statement = nullptr;
  bool ok = sqlite3_prepare_v2(db, "SELECT Id, Doc FROM Preferences", -1, &statement, nullptr) == SQLITE_OK;
  int rc = SQLITE_DONE;
  while (ok && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
    const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    // The last argument makes a malformed document come back as a discarded value instead of
    // throwing. Such a value is not an object, so it counts as 0 below.
    const auto doc = nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)),
                                           nullptr, false);
    auto number = [&] { return doc.is_object() && doc.contains("int") ? doc["int"].get<int>() : 0; };
    if (key == "QO_SDK_level_up") c.levelUp = number();
    if (key == "QO_SDK_get_cash_number") c.collects = number();
    if (key == "QO_SDK_cash_amount") c.cash = number();
    if (key == "QO_SDK_review_ids" && doc.is_object() && doc.contains("text")) {
      const std::string ids = doc["text"].get<std::string>();
      // Reviews are counted by commas, so an id has to be followed by one to count: "a,b," gives
      // 2.
      c.reviews = static_cast<int>(std::count(ids.begin(), ids.end(), ','));
    }
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  // No table yet (the file is being made) reads as nothing written.
  if (!ok) return Counters{};
  // Any other end of the loop, such as a busy database, means that some rows may be missing, so
  // the partial counts are dropped.
  if (rc != SQLITE_DONE) return std::nullopt;
  return c;
}

// Each collect is 50 cents; the one target is 100.
constexpr const char* kRules =
    R"({"state":{"code":0},"data":{"items":[{"name":"g0","value":"100","item_conditions":[]}],)"
    R"("pop_rules":[{"name":"global_date_limit","style":"direct","pick_condition":"direct","param":"1000"},)"
    R"({"name":"event_with_interval","style":"direct","pick_condition":"direct","param":"0","event":"level_up"}],)"
    R"("cash_rule":{"name":"cost_total","params":["0,0.5,0.5"]},"text_map":{},)"
    R"("global_config":{"config_version":"kill-1"}}})";

// Two levels, each collected, then a cash-out of the target (design pixels, by frame).
constexpr const char* kSteps = R"(120 down 306 428
122 up 306 428
150 down 540 1196
152 up 540 1196
260 down 306 428
262 up 306 428
290 down 540 1196
292 up 540 1196
400 down 882 206
402 up 882 206
420 down 300 610
422 up 300 610
440 down 540 1452
442 up 540 1452
460 down 540 842
462 up 540 842
464 text payer@example.com
480 down 540 1006
482 up 540 1006
484 text payer@example.com
500 down 540 1232
502 up 540 1232
)";
// The last touch ends at frame 502, which leaves 138 more frames for the cash-out's answer to
// arrive and be stored.
constexpr int kFrames = 640;

// The state after each step, in order.
const std::vector<Counters> kStates = {{0, 0, 0, 0},  {1, 0, 0, 0},   {1, 1, 50, 0},
                                       {2, 1, 50, 0}, {2, 2, 100, 0}, {2, 2, 0, 1}};

// Every test here runs the real program against a server in the test's own process, so the server
// outlives each killed run and its restart.
class QoDemoKill : public ::testing::Test {
 protected:
  void SetUp() override {
    server.SetRules(kRules);
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(engine::WriteFileAtomic(secretFile, std::string(kSecret) + "\n"));
    // The demo refuses a secret file that others can read, so the mode is narrowed before the
    // first run.
    chmod(secretFile.c_str(), 0600);
    ASSERT_TRUE(engine::WriteFileAtomic(script, kSteps));
  }

  // With steps, the run plays the scripted touches for kFrames. Without them it runs 20 frames
  // with no input, so a restart opens the same data but makes no new level or collect. The server
  // must already be started, since its address is read here.
  std::vector<std::string> Args(const fs::path& data, bool steps) const {
    std::vector<std::string> args = {"--headless",
                                     "--seed",
                                     "5",
                                     "--data",
                                     data.string(),
                                     "--server",
                                     server.Url(),
                                     "--secret-file",
                                     secretFile.string(),
                                     "--frames",
                                     steps ? std::to_string(kFrames) : "20"};
    if (steps) args.insert(args.end(), {"--input", script.string()});
    return args;
  }

  // Starts a run of the steps; kills it once `until` says so (or it ended); restarts it on the
  // same data; the counters after the restart.
  Counters KillAndRestart(const fs::path& data, const std::function<bool(const fs::path& out)>& until) {
    // The output goes beside the data folder rather than into it, so the demo's own folder holds
    // only what the demo wrote.
    const fs::path out = data.parent_path() / (data.filename().string() + ".out");
    const pid_t pid = SpawnDemo(Args(data, true), out);
    EXPECT_GT(pid, 0);
    int status = 0;
    bool exited = false;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    // Looks about once a millisecond. The two-minute limit also leads to the kill below, so a
    // stuck run cannot hang the test.
    while (!exited && !until(out) && std::chrono::steady_clock::now() < limit) {
      // With WNOHANG this returns at once, and it gives the pid when the run has ended by itself.
      // That call also collects the process, so the kill and the second wait must then be skipped.
      exited = waitpid(pid, &status, WNOHANG) == pid;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!exited) {
      // SIGKILL cannot be caught, so none of the demo's shutdown code runs. The wait after it
      // makes sure the process is gone before the restart takes the same data folder.
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
    EXPECT_EQ(Read(out).find(kSecret), std::string::npos);
    // The restart has to succeed on whatever the kill left behind, and the counters are read only
    // after it has ended.
    EXPECT_EQ(RunDemo(Args(data, false), data.parent_path() / "restart.out"), 0)
        << Read(data.parent_path() / "restart.out");
    std::optional<Counters> after = ReadCounters(data / "qo_demo_prefs.db");
    EXPECT_TRUE(after);
    // The -1 values match no entry of kStates, so an unreadable database also fails the caller's
    // checks.
    return after.value_or(Counters{-1, -1, -1, -1});
  }

  // Gives -1 for a half-applied step. For example {2, 2, 0, 0}, with the cash gone but no review
  // recorded, is not in the list, because the debit and the review have to appear together.
  static int StateIndex(const Counters& c) {
    auto it = std::find(kStates.begin(), kStates.end(), c);
    return it == kStates.end() ? -1 : static_cast<int>(it - kStates.begin());
  }

  testing_support::TempDir dir{"qo-demo-kill"};
  testing_support::QoTestServer server{kSecret};
  fs::path secretFile = dir / "secret";
  fs::path script = dir / "steps.txt";
};

TEST_F(QoDemoKill, EveryStepIsWholeAfterAKillBetweenTwoSteps) {
  // The whole run reaches the last state.
  Counters full = KillAndRestart(dir / "full", [](const fs::path&) { return false; });
  // This run is never killed and ends at its frame limit. If it misses the last state, the loop
  // below has nothing sound to compare with, so the test stops here.
  ASSERT_EQ(full, kStates.back());
  EXPECT_EQ(server.BadSigns(), 0);
  // Stops one short of the last state, because each round needs a following step that the kill may
  // interrupt.
  for (size_t i = 0; i + 1 < kStates.size(); ++i) {
    SCOPED_TRACE("killed after step " + std::to_string(i));
    const fs::path data = dir / ("step" + std::to_string(i));
    // State i seen (for the first, the feature open): the next step may or may not have run.
    Counters after = KillAndRestart(data, [&](const fs::path& out) {
      // State 0 is all zeros, which is also what a missing database reads as, so the log line is
      // used to tell that the run has really got going.
      if (i == 0) return Read(out).find("open qo for QoUIImpl") != std::string::npos;
      std::optional<Counters> now = ReadCounters(data / "qo_demo_prefs.db");
      // At least i, not exactly i, because the demo may pass a state between two polls. An unknown
      // state gives -1 and keeps the wait going.
      return now && StateIndex(*now) >= static_cast<int>(i);
    });
    const int index = StateIndex(after);
    EXPECT_TRUE(index == static_cast<int>(i) || index == static_cast<int>(i) + 1) << after;
    // After the cash-out this is 50 * 2 - 100 * 1 = 0, and after the first collect it is 50 * 1 -
    // 0 = 50.
    EXPECT_EQ(after.cash, 50 * after.collects - 100 * after.reviews) << after;
  }
}

TEST_F(QoDemoKill, AKillAtAnyMomentLeavesCashEqualToCollectedLessDebited) {
  // The fixed seed keeps the series of delays the same from run to run with the same standard
  // library, and the trace names the delay that failed.
  std::mt19937 random(20261227);
  // From the start-up to past the cash-out of a run under the sanitizers.
  std::uniform_int_distribution<int> delayMs(600, 4500);
  for (int run = 0; run < 6; ++run) {
    const int delay = delayMs(random);
    SCOPED_TRACE("killed after " + std::to_string(delay) + " ms");
    // The moment is set before the program is started, so the delay includes its start-up time.
    const auto at = std::chrono::steady_clock::now() + std::chrono::milliseconds(delay);
    Counters after = KillAndRestart(dir / ("random" + std::to_string(run)),
                                    [&](const fs::path&) { return std::chrono::steady_clock::now() >= at; });
    // The kill can land anywhere, so any listed state will do, but it has to be one of them and
    // not a mixture of two.
    EXPECT_GE(StateIndex(after), 0) << after;
    EXPECT_EQ(after.cash, 50 * after.collects - 100 * after.reviews) << after;
  }
}

}  // namespace
}  // namespace tessary
