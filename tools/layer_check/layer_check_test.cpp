/*
 * Checks the include rules at two levels. The table-driven cases hand small in-memory trees to
 * CheckLayerIncludes and compare the formatted lines, so they need no files on disk. The tree
 * tests go through ReadSourceTree and RunLayerCheck on the fixture folder or a temporary one, and
 * cover the walk, the exit codes and the output streams. Both compare whole messages, so a change
 * of wording in FormatViolation or in a reason has to be repeated here.
 */
#include "tools/layer_check/layer_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/temp_dir.h"
#include "tools/layer_check/layer_check_cli.h"

namespace tessary {
namespace {

// Shared by all table cases. audio is absent on purpose: EngineFoldersKeepTheirOrder expects
// engine/audio to be reported as missing from the order. store is absent too, yet cashreward may
// include engine/store/db.h, because the order binds only files inside engine.
const std::vector<std::string> kEngine = {"core", "di", "scene", "gui"};

// Keeps the order CheckLayerIncludes returns, so the cases pin the order as well as the text.
std::vector<std::string> Check(const std::vector<SourceFile>& files) {
  std::vector<std::string> lines;
  for (const LayerViolation& v : CheckLayerIncludes(files, kEngine)) lines.push_back(FormatViolation(v));
  return lines;
}

// One tree and its expected report. `name` becomes part of the test's name, so it must be unique
// and hold only letters, digits and underscores. A CMakeLists.txt entry with empty text is enough
// to mark its folder as a module. An empty `expected` means that the tree must pass.
struct RuleCase {
  const char* name;
  std::vector<SourceFile> files;
  std::vector<std::string> expected;
};

class LayerRulesTest : public ::testing::TestWithParam<RuleCase> {};

// Whole lists are compared, so a missing, an extra or a misplaced line fails the case.
TEST_P(LayerRulesTest, ReportsExactlyTheWrongWayIncludes) {
  EXPECT_EQ(Check(GetParam().files), GetParam().expected);
}

// Expected lines are sorted by path even where the files are not: engine/core/log.h is listed
// before engine/audio/mixer.h, but audio is reported first. An included file need not be listed,
// since its path alone gives its folder. In the test support case board_fixture.h passes because
// only board_test.cpp includes it; shared.h is reached from board.cpp through board.h, so it
// counts as game code, and so does unused.h, which nobody includes. In the spellings case only the
// first two lines are reported: include_next, a commented-out include and an absolute path are
// ignored.
const RuleCase kRuleCases[] = {
    {"LayersIncludeDownward",
     {{"app/main.cpp", "#include \"screens/home.h\"\n#include \"engine/core/log.h\"\n"},
      {"screens/home.h", "#include \"ui/router.h\"\n#include \"services/ads.h\"\n"},
      {"services/ads.h",
       "#include \"board/board.h\"\n#include \"data/profile.h\"\n#include \"framework/app.h\"\n"}},
     {}},
    {"UpwardIncludeNamesFileAndLine",
     {{"data/profile.cpp", "#include \"data/profile.h\"\n\n#include \"board/board.h\"\n"},
      {"framework/app.h", "#include \"screens/home.h\"\n"}},
     {"data/profile.cpp:3: #include \"board/board.h\": data may not include board, a layer above it",
      "framework/app.h:1: #include \"screens/home.h\": framework may not include screens, a layer above it"}},
    {"CashRewardStandsBesideTheLayers",
     {{"cashreward/wallet.cpp",
       "#include \"framework/app.h\"\n#include \"engine/store/db.h\"\n#include \"data/profile.h\"\n"},
      {"services/cash_bridge.cpp", "#include \"cashreward/wallet.h\"\n"},
      {"ui/top_bar.cpp", "#include \"cashreward/wallet.h\"\n"},
      {"framework/app.cpp", "#include \"cashreward/wallet.h\"\n"}},
     {"cashreward/wallet.cpp:3: #include \"data/profile.h\": cashreward uses only engine and framework, not "
      "data",
      "framework/app.cpp:1: #include \"cashreward/wallet.h\": framework may not include cashreward: the game "
      "reaches "
      "it only through its bridge in services",
      "ui/top_bar.cpp:1: #include \"cashreward/wallet.h\": ui may not include cashreward: the game reaches "
      "it only "
      "through its bridge in services"}},
    {"EngineFoldersKeepTheirOrder",
     {{"engine/gui/root.h", "#include \"engine/scene/node.h\"\n#include \"engine/core/log.h\"\n"},
      {"engine/core/log.h", "#include \"engine/di/container.h\"\n"},
      {"engine/audio/mixer.h", "#include \"engine/core/log.h\"\n"}},
     {"engine/audio/mixer.h:1: #include \"engine/core/log.h\": engine/audio is not in the engine order",
      "engine/core/log.h:1: #include \"engine/di/container.h\": engine/core may not include engine/di, which "
      "comes "
      "after it in the engine order"}},
    {"RelativeIncludesResolveBesideTheFile",
     {{"board/board.h", "#include \"tiles.h\"\n"},
      {"board/tiles.h", ""},
      {"data/profile.cpp", "#include \"../board/tiles.h\"\n"}},
     {"data/profile.cpp:1: #include \"../board/tiles.h\": data may not include board, a layer above it"}},
    {"GeneratedHeadersBelongToTheirFolder",
     {{"ui/top_bar.cpp", "#include \"ui/PkgMain/UI_Main.h\"\n#include \"data/gen_asset_names.h\"\n"},
      {"board/board.cpp", "#include \"ui/PkgGame/UI_Board.h\"\n"}},
     {"board/board.cpp:1: #include \"ui/PkgGame/UI_Board.h\": board may not include ui, a layer above it"}},
    {"OnlyTestCodeIncludesTestSupport",
     {{"board/board_test.cpp", "#include \"board/board_fixture.h\"\n#include \"tests/support/temp_dir.h\"\n"},
      {"board/board_fixture.h", "#include \"tests/support/temp_dir.h\"\n#include \"board/board.h\"\n"},
      {"board/board.h", "#include \"board/shared.h\"\n"},
      {"board/board.cpp", "#include \"board/board.h\"\n#include \"tests/support/temp_dir.h\"\n"},
      {"board/shared.h", "#include \"tests/support/temp_dir.h\"\n"},
      {"board/unused.h", "#include \"tests/support/temp_dir.h\"\n"}},
     {"board/board.cpp:2: #include \"tests/support/temp_dir.h\": only test code includes tests/",
      "board/shared.h:1: #include \"tests/support/temp_dir.h\": only test code includes tests/",
      "board/unused.h:1: #include \"tests/support/temp_dir.h\": only test code includes tests/"}},
    {"ToolsAndBenchSitAboveTheGame",
     {{"app/main.cpp", "#include \"tools/word_content/level_layout.h\"\n"},
      {"ui/bench_hook_test.cpp", "#include \"bench/helpers.h\"\n"}},
     {"app/main.cpp:1: #include \"tools/word_content/level_layout.h\": app may not include tools: tools, "
      "bench, "
      "tests and fuzz sit above the game",
      "ui/bench_hook_test.cpp:1: #include \"bench/helpers.h\": ui may not include bench: tools, bench, tests "
      "and "
      "fuzz sit above the game"}},
    {"ASubModuleNeverIncludesItsParentFolder",
     {{"board/CMakeLists.txt", ""},
      {"board/grid/CMakeLists.txt", ""},
      {"board/grid/search.h", "#include \"board/grid/matrix.h\"\n#include \"board/play.h\"\n"},
      {"board/grid/matrix.h", ""},
      {"board/play.h", "#include \"board/grid/search.h\"\n"},
      {"ui/views/CMakeLists.txt", ""},
      {"ui/views/binders.h", "#include \"ui/PkgMain/PkgMainBinder.h\"\n#include \"ui/router.h\"\n"},
      {"ui/router.h", ""}},
     {"board/grid/search.h:2: #include \"board/play.h\": board/grid is a module below board: it may not "
      "include "
      "board's own files",
      "ui/views/binders.h:2: #include \"ui/router.h\": ui/views is a module below ui: it may not include "
      "ui's own "
      "files"}},
    {"CashRewardSubModulesStandOnTheModule",
     {{"cashreward/CMakeLists.txt", ""},
      {"cashreward/sdk.h", ""},
      {"cashreward/frontend/CMakeLists.txt", ""},
      {"cashreward/frontend/panel.cpp",
       "#include \"cashreward/sdk.h\"\n#include \"engine/gui/gui.h\"\n#include \"data/profile.h\"\n"},
      {"cashreward/demo/CMakeLists.txt", ""},
      {"cashreward/demo/demo.cpp",
       "#include \"cashreward/frontend/panel.h\"\n#include \"tests/support/temp_dir.h\"\n"},
      {"cashreward/frontend/panel.h", ""}},
     {"cashreward/demo/demo.cpp:2: #include \"tests/support/temp_dir.h\": only test code includes tests/",
      "cashreward/frontend/panel.cpp:3: #include \"data/profile.h\": cashreward uses only engine and "
      "framework, not data"}},
    {"IncludeSpellingsAndOutsideHeaders",
     {{"data/profile.cpp",
       "  #  include \"board/a.h\"\n#include <board/b.h>\n#include <vector>\n#include \"SDL.h\"\n"
       "#include_next \"board/c.h\"\n// #include \"board/d.h\"\n#include \"/usr/include/board/e.h\"\n"}},
     {"data/profile.cpp:1: #include \"board/a.h\": data may not include board, a layer above it",
      "data/profile.cpp:2: #include <board/b.h>: data may not include board, a layer above it"}},
};

// The last argument names each case after its `name` field, as in
// Cases/LayerRulesTest.ReportsExactlyTheWrongWayIncludes/LayersIncludeDownward; without it gtest
// would number them.
INSTANTIATE_TEST_SUITE_P(Cases, LayerRulesTest, ::testing::ValuesIn(kRuleCases),
                         [](const ::testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

// The exact match on `out` also shows what must stay quiet in the fixture: board/play.h including
// its sub-module's "grid/search.h", play_test.cpp using tests/, and the upward includes in
// board/testdata and tools, which are not walked.
TEST(LayerCheckTreeTest, FixtureTreeFailsOnItsOneWrongWayInclude) {
  std::ostringstream out, err;
  std::string root = (testing_support::SourceDir() / "tools/layer_check/testdata/tree").string();
  EXPECT_EQ(RunLayerCheck({"--root", root, "--engine", "core,scene"}, out, err), 1);
  EXPECT_EQ(out.str(),
            "board/play.cpp:5: #include \"ui/top_bar.h\": board may not include ui, a layer above it\n");
  // Searching for "include under" also pins the singular: with one violation no "s" may follow
  // "include".
  EXPECT_NE(err.str().find("1 wrong-way include under"), std::string::npos) << err.str();
}

// The root passed in lies below a folder named testdata itself, so the skipping must look only at
// folders under the root. board/testdata/sample.h and tools/viewer.cpp exist in the fixture and
// must be absent from the list. A new fixture file in a walked folder has to be added here, in
// path order.
TEST(LayerCheckTreeTest, WalksOnlyTheSourceFoldersAndSkipsTestData) {
  std::vector<std::string> errors;
  std::vector<SourceFile> files =
      ReadSourceTree(testing_support::SourceDir() / "tools/layer_check/testdata/tree", &errors);
  // Source folders that the fixture lacks, such as services, must not be reported as errors.
  EXPECT_TRUE(errors.empty());
  std::vector<std::string> paths;
  for (const SourceFile& file : files) paths.push_back(file.path);
  EXPECT_EQ(paths, (std::vector<std::string>{"board/CMakeLists.txt", "board/grid/CMakeLists.txt",
                                             "board/grid/search.h", "board/play.cpp", "board/play.h",
                                             "board/play_test.cpp", "data/grid.h", "engine/core/log.h",
                                             "engine/scene/node.h", "ui/top_bar.h"}));
}

TEST(LayerCheckTreeTest, CleanTreePassesAndBadCommandLinesAreRefused) {
  testing_support::TempDir dir("layer_check");
  // An ofstream does not create parent folders, so data has to exist first. The stream below is a
  // temporary that closes at the end of its statement, so the text is on disk before the first
  // run.
  std::filesystem::create_directories(dir / "data");
  { std::ofstream(dir / "data/profile.h") << "#include \"engine/core/log.h\"\n"; }
  struct Run {
    std::vector<std::string> args;
    int exit;
  };
  // The first run passes although engine/core/log.h does not exist in the tree, as only the
  // folders in the path count. The others fail in turn on a root that is not there, a flag without
  // its value, no root at all, and an unknown flag. --verbose is given a value so that it gets
  // past the missing-value test.
  const Run runs[] = {
      {{"--root", dir.Path().string()}, 0},
      {{"--root", (dir / "missing").string()}, 2},
      {{"--root"}, 2},
      {{"--engine", "core"}, 2},
      {{"--root", dir.Path().string(), "--verbose", "1"}, 2},
  };
  for (const Run& run : runs) {
    std::ostringstream out, err;
    EXPECT_EQ(RunLayerCheck(run.args, out, err), run.exit) << ::testing::PrintToString(run.args) << err.str();
  }
}

}  // namespace
}  // namespace tessary
