/*
 * Runs LoadRemoteSettings and ReadSecretFile on real files in temporary folders and checks both
 * the results and the log. A table drives the first test: a row gives the settings text, the
 * secret files with their modes, the features expected on and fragments of the log lines. The
 * other tests pin down the exact values loaded, the file named on the command line and the limits
 * on secret files. In the tests that count log lines, the files are written before the capture
 * begins, so the counts cover the load alone.
 */
#include "framework/remote_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

using namespace tessary;
namespace fs = std::filesystem;

namespace {

// Every secret written below holds this marker; no log line may ever show it.
constexpr std::string_view kMarker = "s3cr3t";

// A secret to put on disk for a case. The defaults describe a sound file, so a row that writes
// just {"definitions.token"} gets an owner-only file with a non-empty text. The name is relative
// to the case's folder and may contain a subfolder.
struct SecretFile {
  std::string name;
  mode_t mode = 0600;
  std::string content = "s3cr3t-token-value\n";
};

// A row is filled by position, so the order of the fields matters: the four flags after the
// secrets are analytics, definitions, store and cash, in that order. Swapping two of them would
// still compile and silently change what the rows expect.
struct Case {
  std::string name;
  std::optional<std::string> json;  // none: there is no services.json
  std::vector<SecretFile> secrets;
  bool analytics = false, definitions = false, store = false, cash = false;
  std::vector<std::string> says;  // each appears in some log line
  // When the file parses to an object, the count includes the closing summary line. The "wrong
  // types" row has three refused values and one summary, hence 4; the "absent" and "malformed"
  // rows stop at a single line.
  std::optional<size_t> lines;    // how many log lines, when it matters
};

// Shared by the rows that vary only the secret files. One secret sits beside the settings file and
// the other in the subfolder "keys", so both forms of relative path are resolved.
const std::string kAllSections = R"({
  "analytics": {"uploadUrl": "https://events.example.org/upload"},
  "definitions": {"url": "https://words.example.org/define", "tokenFile": "definitions.token"},
  "store": {"pageUrl": "https://store.example.org/tessary"},
  "cashReward": {"serverUrl": "https://reward.example.org", "secretFile": "keys/reward.secret"}
})";

// The names must match the paths in kAllSections. The second content has spaces on both sides and
// a newline, which the test of exact values relies on to see the trimming.
std::vector<SecretFile> BothSecrets(mode_t tokenMode = 0600, mode_t rewardMode = 0600) {
  return {{"definitions.token", tokenMode}, {"keys/reward.secret", rewardMode, "  s3cr3t-signing-key  \n"}};
}

// The parent folder is made first because a name such as "keys/reward.secret" needs it. The
// temporary stream closes at the end of its statement, so the text is on file before the mode
// changes, and chmod sets the exact mode whatever the umask is.
void Write(const fs::path& path, std::string_view text, mode_t mode) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
  chmod(path.c_str(), mode);
}

// One case per row.
// clang-format off
std::vector<Case> Cases() {
  return {
      {"absent", std::nullopt, {}, false, false, false, false,
       {"no services.json in", "every remote feature is off; the game plays offline"}, 1},
      {"malformed", R"({"analytics": {"uploadUrl": "https://x.example/u", "key": s3cr3t-oops)", {}, false, false,
       false, false, {"services.json is not valid JSON (at byte", "every remote feature is off"}, 1},
      {"not an object", "[1, 2, 3]", {}, false, false, false, false, {"must hold one JSON object"}, 1},
      {"every section", kAllSections, BothSecrets(), true, true, true, true,
       {"analytics on, definitions on, store page on, cash reward on"}, 1},
      {"empty object", "{}", {}, false, false, false, false,
       {"analytics off, definitions off, store page off, cash reward off"}, 1},
      {"wrong types",
       R"({"analytics": {"uploadUrl": 5}, "store": "https://store.example.org",
           "definitions": {"url": "https://words.example.org", "tokenFile": "definitions.token"},
           "cashReward": {"serverUrl": "https://reward.example.org", "secretFile": 7}})",
       BothSecrets(), false, true, false, false,
       {"analytics.uploadUrl must be a URL text; analytics upload is off", "store must be an object",
        "cashReward.secretFile must be the path of a file; the cash-reward server is off"}, 4},
      {"unknown keys",
       R"({"telemetry": {}, "analytics": {"uploadURL": "https://events.example.org"},
           "definitions": {"url": "https://words.example.org", "tokenFile": "definitions.token",
                           "token": "s3cr3t-pasted-by-mistake"}})",
       BothSecrets(), false, true, false, false,
       {"unknown key \"telemetry\" (ignored)", "unknown key \"analytics.uploadURL\" (ignored)",
        "analytics.uploadUrl is missing; analytics upload is off", "unknown key \"definitions.token\""}, 5},
      {"bad schemes",
       R"({"store": {"pageUrl": "ftp://store.example.org/"},
           "analytics": {"uploadUrl": "http://events.example.org/upload"},
           "cashReward": {"serverUrl": "http://127.0.0.1:8080", "secretFile": "keys/reward.secret"}})",
       BothSecrets(), false, false, false, true,
       {"store.pageUrl: the scheme \"ftp\" is not allowed", "the store page is off",
        "analytics.uploadUrl: plain http goes only to loopback (127.0.0.1, ::1, localhost), not to "
        "events.example.org"}, 3},
      {"secret readable by others", kAllSections, BothSecrets(0644, 0600), true, false, true, true,
       {"definitions.tokenFile names the secret file", "definitions.token, which can be read by group or others "
                                                       "(mode 0644); make it readable by its owner only (chmod 600)"
                                                       "; the definition service is off"},
       2},
      {"secret readable by the group", kAllSections, BothSecrets(0600, 0640), true, true, true, false,
       {"reward.secret, which can be read by group or others (mode 0640)"}, 2},
      {"missing secret file", kAllSections, {{"definitions.token"}}, true, true, true, false,
       {"reward.secret, which cannot be read (No such file or directory); the cash-reward server is off"}, 2},
      {"empty secret file", kAllSections, {{"definitions.token", 0600, " \n"}, {"keys/reward.secret"}}, true,
       false, true, true, {"definitions.token, which is empty"}, 2},
      {"missing and empty values", R"({"cashReward": {"serverUrl": ""}, "definitions": {"tokenFile": ""}})",
       {}, false, false, false, false,
       {"cashReward.serverUrl must be a URL text; the cash-reward server is off", "cashReward.secretFile is missing",
        "definitions.url is missing; the definition service is off", "definitions.tokenFile must be the path"}, 5},
  };
}
// clang-format on

TEST(RemoteSettings, EachFeatureLoadsOnlyFromSoundValues) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Each row gets a new folder, so a secret left by one row cannot satisfy the next.
    testing_support::TempDir dir("remote-settings");
    const fs::path file = dir / "services.json";
    // Mode 0644 is fine here: the owner-only rule is for the secret files, and the "every section"
    // row loads with it.
    if (c.json) Write(file, *c.json, 0644);
    for (const SecretFile& s : c.secrets) Write(dir / s.name, s.content, s.mode);

    engine::LogCapture log;
    RemoteSettings settings = LoadRemoteSettings(file);
    EXPECT_EQ(settings.analytics.enabled, c.analytics);
    EXPECT_EQ(settings.definitions.enabled, c.definitions);
    EXPECT_EQ(settings.store.enabled, c.store);
    EXPECT_EQ(settings.cashReward.enabled, c.cash);
    EXPECT_EQ(settings.AnyEnabled(), c.analytics || c.definitions || c.store || c.cash);
    // A fragment may appear in any record, so the order of the lines is not part of the check.
    for (const std::string& says : c.says) EXPECT_TRUE(log.Contains(says)) << "missing: " << says;
    if (c.lines) {
      EXPECT_EQ(log.Records().size(), *c.lines);
    }
    // Both the text and the context of a record are searched, in every row, including those where
    // all features load.
    for (const engine::LogRecord& record : log.Records()) {
      EXPECT_EQ(record.text.find(kMarker), std::string::npos) << record.text;
      EXPECT_EQ(record.context.find(kMarker), std::string::npos) << record.context;
    }
    // A feature that is off keeps nothing of its section.
    if (!settings.definitions.enabled) {
      EXPECT_TRUE(settings.definitions.token.Empty());
    }
    // In the row "secret readable by the group" the server URL itself is sound, yet it must be
    // gone because the secret beside it was refused.
    if (!settings.cashReward.enabled) {
      EXPECT_TRUE(settings.cashReward.serverUrl.empty());
    }
  }
}

// Checks the loaded strings themselves, where the table checks only the flags, and then how a
// Secret prints and how an absolute secret path is followed.
TEST(RemoteSettings, ValuesAndSecretsOfASoundFile) {
  testing_support::TempDir dir("remote-settings");
  Write(dir / "services.json", kAllSections, 0644);
  for (const SecretFile& s : BothSecrets()) Write(dir / s.name, s.content, s.mode);
  RemoteSettings settings = LoadRemoteSettings(dir / "services.json");
  EXPECT_EQ(settings.source, dir / "services.json");
  EXPECT_EQ(settings.analytics.uploadUrl, "https://events.example.org/upload");
  EXPECT_EQ(settings.definitions.url, "https://words.example.org/define");
  EXPECT_EQ(settings.store.pageUrl, "https://store.example.org/tessary");
  const CashRewardSettings& cash = settings.cashReward;
  EXPECT_EQ(cash.serverUrl, "https://reward.example.org");
  // Secrets lose the white space around them, and never print.
  EXPECT_EQ(settings.definitions.token.Reveal(), "s3cr3t-token-value");
  EXPECT_EQ(cash.secret.Reveal(), "s3cr3t-signing-key");
  std::ostringstream shown;
  shown << cash.secret;
  EXPECT_EQ(shown.str(), "(secret)");
  // GoogleTest prints values in failure messages through the stream operator, so a failing
  // assertion on a Secret shows the same placeholder.
  EXPECT_EQ(testing::PrintToString(settings.definitions.token), "(secret)");

  // An absolute secret path.
  const std::string minimal =
      R"({"cashReward": {"serverUrl": "https://reward.example.org", "secretFile": ")" +
      (dir / "keys" / "reward.secret").string() + R"("}})";
  // The second settings file lives in another folder, where no "keys/reward.secret" exists. The
  // load can succeed only if the absolute path is used as it stands.
  testing_support::TempDir other("remote-settings");
  Write(other / "services.json", minimal, 0644);
  RemoteSettings absolute = LoadRemoteSettings(other / "services.json");
  // An assertion that ends the test, since the value checked next means nothing when the feature
  // is off.
  ASSERT_TRUE(absolute.cashReward.enabled);
  EXPECT_EQ(absolute.cashReward.secret.Reveal(), "s3cr3t-signing-key");
  EXPECT_FALSE(absolute.analytics.enabled);
}

// Passing true for `named` turns absence into a warning, unlike the "absent" row of the table. A
// folder in place of the file is refused the same way, and each case logs exactly one line.
TEST(RemoteSettings, AFileNamedOnTheCommandLineMustExist) {
  testing_support::TempDir dir("remote-settings");
  struct Case {
    fs::path file;
    std::string says;
  };
  fs::create_directories(dir / "folder.json");
  const std::vector<Case> cases = {
      {dir / "missing.json", "does not exist: every remote feature is off; the game plays offline"},
      {dir / "folder.json", "is a folder: every remote feature is off"},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    RemoteSettings settings = LoadRemoteSettings(c.file, true);
    EXPECT_FALSE(settings.AnyEnabled());
    EXPECT_TRUE(log.Contains(engine::LogChannel::Warning, c.says)) << c.file;
    EXPECT_EQ(log.Records().size(), 1u);
  }
}

// Calls ReadSecretFile directly, without settings around it, to reach the limits of mode, size and
// file type.
TEST(RemoteSettings, SecretFilesMustBeRegularOwnerOnlyAndSmall) {
  testing_support::TempDir dir("secret");
  struct Case {
    std::string name;
    mode_t mode;
    std::string content;
    std::string problem;  // empty: read
  };
  // Mode 0400 passes because the owner needs no write bit, and 0604 fails on the read bit for
  // others alone. The "huge" content is 64 * 1024 + 1 = 65537 bytes, one more than the limit.
  const std::vector<Case> cases = {
      {"ok", 0600, "s3cr3t\n", ""},
      {"owner read only", 0400, "s3cr3t", ""},
      {"others", 0604, "s3cr3t", "can be read by group or others (mode 0604)"},
      {"huge", 0600, std::string(64 * 1024 + 1, 'k'), "is larger than 65536 bytes"},
  };
  for (const Case& c : cases) {
    Write(dir / c.name, c.content, c.mode);
    std::string problem;
    std::optional<Secret> secret = ReadSecretFile(dir / c.name, &problem);
    EXPECT_EQ(secret.has_value(), c.problem.empty()) << c.name;
    EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
    if (secret) {
      // The two sound rows differ by a trailing newline and must give the same text.
      EXPECT_EQ(secret->Reveal(), "s3cr3t");
    }
  }
  std::string problem;
  // A folder can be opened for reading, so it is the check of the file type that turns it away,
  // not the open.
  EXPECT_FALSE(ReadSecretFile(dir.Path(), &problem));
  EXPECT_EQ(problem, "is not a regular file");
}

}  // namespace
