// The start-up of the whole game: the start-up context, both databases, the game scene's
// additive load behind the launch logo, and the `tessary` executable's run modes.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/application.h"
#include "engine/core/file_io.h"
#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/wall_clock.h"
#include "engine/di/container.h"
#include "engine/scene/canvas_group.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_context.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/database.h"
#include "framework/asset_bundle_system.h"
#include "framework/instance_lock.h"
#include "framework/lan_system.h"
#include "framework/persist_system.h"
#include "framework/project_manager.h"
#include "framework/ui_system.h"
#include "tests/support/run_tessary.h"
#include "tests/support/temp_dir.h"


namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogChannel;
using tessary::Application;
using tessary::AppOptions;
using tessary::PersistSystem;
using tessary::ServiceType;

fs::path BuiltStreamingAssets() { return testing_support::BuildDir() / "StreamingAssets"; }
// The reference file: tests compare the game's own copy with it byte for byte, and StartupRun
// copies it rather than linking it.
fs::path ShippedWordDb() { return BuiltStreamingAssets() / "WordDB" / "Word.db"; }

// A document of a class the save database has never stored.
struct NeverStored {
  // The same name is passed as plain text to the lookups by name, so the two spellings must stay
  // equal.
  static constexpr const char* kCollection = "NeverStored";
  int32_t Id = 0;
  // No field is described, so the tests with this class rest on the id alone.
  static void Describe(engine::store::Fields<NeverStored>&) {}
};

// A run of the game in this process, headless, over a streaming-assets folder of its own (the
// built bundles, and the built word database unless told otherwise) and a fresh data folder.
class StartupRun {
 public:
  // Missing leaves the WordDB folder out of the streaming assets, so a copy already in the data
  // folder is the only word database a start can open.
  enum class WordDb { Shipped, Missing };

  // The bundles are a link into the build's own output, so nothing may be written through that
  // folder. The word database is a real copy. The parent folder has to exist before the link can
  // be made in it.
  explicit StartupRun(WordDb wordDb = WordDb::Shipped) {
    fs::create_directories(Streaming());
    fs::create_directory_symlink(BuiltStreamingAssets() / "AssetBundles", Streaming() / "AssetBundles");
    if (wordDb == WordDb::Shipped) {
      fs::create_directories(Streaming() / "WordDB");
      fs::copy_file(ShippedWordDb(), Streaming() / "WordDB" / "Word.db");
    }
  }
  // The application goes first, while the temp folder holding its databases and the fields its
  // install hook writes to still exist.
  ~StartupRun() { _app.reset(); }

  fs::path Streaming() const { return _dir / "StreamingAssets"; }
  fs::path Data() const { return _dir / "data"; }
  // Where the game puts its own copy of the shipped word database; tests damage it or place it by
  // hand between starts.
  fs::path Copy() const { return Data() / "WordDB" / "Word.db"; }
  fs::path Save() const { return Data() / "WordData.db"; }

  // Starts a new run (the previous one, if any, is shut down first).
  Application& Start(AppOptions options = {}) {
    // Without this the assignment below would build the new Application before destroying the old
    // one, and two would be alive over one data folder.
    _app.reset();
    // Counts installs of the current start only, so 1 means the game scene was installed exactly
    // once.
    gameSceneInstalls = 0;
    // This and the next settings replace whatever the caller passed, the install hook included;
    // other options, such as the clock and the seed, go through as given.
    options.headless = true;
    options.streamingAssets = Streaming();
    options.dataDir = Data();
    // The hook holds a pointer to this object, so a StartupRun must stay where it is for as long
    // as its application lives.
    options.gameScene.install = [this](engine::SceneContext& scene) {
      ++gameSceneInstalls;
      auto* persist = scene.GetContainer().Resolve<PersistSystem>();
      // Sampled while the scene is being installed: a test regains control only after the whole
      // frame, when the flag could have been set later than the install. An unresolved system
      // counts as not complete.
      loadCompleteWhenGameSceneInstalled = persist && persist->IsLoadComplete();
      gameSceneParent = scene.Parent();
    };
    _app = std::make_unique<Application>(std::move(options));
    // Kept rather than asserted, so that each test can check it; the application is returned
    // whatever the status is.
    startStatus = _app->Start();
    return *_app;
  }
  Application& App() { return *_app; }
  // Valid only between Start and Shutdown. A new Start destroys the system behind an earlier
  // reference, so fetch it again after each one.
  PersistSystem& Persist() { return *_app->StartupContext()->GetContainer().Resolve<PersistSystem>(); }
  bool GameSceneLoaded() const {
    return _app->Scenes().FindByBuildIndex(tessary::kGameSceneIndex) != nullptr;
  }
  // The lookups are not checked for null: call it only after a start that succeeded, with the logo
  // still in the world.
  engine::CanvasGroup& Logo() {
    engine::Node* logo = _app->GetWorld().FindRoot("LogoCanvas")->Find("LogoBackGround");
    return *logo->GetComponent<engine::CanvasGroup>();
  }
  // Frames until the game scene is loaded (at most limit); false when it never was.
  bool RunUntilGameScene(int limit = 30) {
    // The check comes before the frame, so no frame is run when the scene is already there, and
    // exactly limit frames when it never comes.
    for (int i = 0; i < limit && !GameSceneLoaded(); ++i) _app->RunFrame();
    return GameSceneLoaded();
  }
  // Closes the game without starting another, so a test can change or open the files in the data
  // folder itself. App, Persist and Logo must not be called until the next Start.
  void Shutdown() { _app.reset(); }

  int startStatus = -1;
  int gameSceneInstalls = 0;
  // This and the parent below are written by the install hook, so they say something about a start
  // only once its game scene has been installed.
  bool loadCompleteWhenGameSceneInstalled = false;
  engine::SceneContext* gameSceneParent = nullptr;

 private:
  testing_support::TempDir _dir{"startup"};
  std::unique_ptr<Application> _app;
};

// Steps the frames by hand instead of using RunUntilGameScene, because it has to know in which
// frame the load flag was first seen and in which the scene appeared.
TEST(Startup, FirstStartOnAnEmptyDataFolderOpensBothDatabasesBeforeTheGameSceneLoads) {
  // Declared before the run so that it listens from the first start-up message on.
  LogCapture log;
  StartupRun run;
  ASSERT_FALSE(fs::exists(run.Data()));
  Application& app = run.Start();
  ASSERT_EQ(run.startStatus, tessary::kExitOk);
  engine::Container& startup = app.StartupContext()->GetContainer();
  // Everything the start-up context binds is there once its scene has loaded.
  EXPECT_NE(startup.TryResolve<tessary::ProjectManager>(), nullptr);
  EXPECT_NE(startup.TryResolve<tessary::UISystem>(), nullptr);
  EXPECT_NE(startup.TryResolve<tessary::LanSystem>(), nullptr);
  EXPECT_TRUE(startup.TryResolve<tessary::AssetBundleSystem>()->IsReady());
  EXPECT_TRUE(fs::is_directory(run.Data()));

  PersistSystem& persist = run.Persist();
  EXPECT_FALSE(persist.IsLoadComplete());  // the shipped file takes a frame to read
  // Frames count from 1, so -1 can only mean that the flag has not been seen yet.
  int completeFrame = -1;
  for (int frame = 1; frame <= 30 && !run.GameSceneLoaded(); ++frame) {
    app.RunFrame();
    // Taken once, at the first frame that shows the flag: both databases must be open at that
    // moment, not merely by the time the game scene arrives.
    if (persist.IsLoadComplete() && completeFrame < 0) {
      completeFrame = frame;
      ASSERT_NE(persist.ReadOnly()->Db(), nullptr);
      ASSERT_NE(persist.Writeable()->Db(), nullptr);
      EXPECT_TRUE(persist.ReadOnly()->Db()->IsOpen());
      EXPECT_TRUE(persist.Writeable()->Db()->IsOpen());
    }
    // If the flag is first seen after frame 3, the scene must appear after frame 4. A scene that
    // came without the flag would compare its frame with -1 + 1 = 0 and fail, since no frame has
    // that number.
    if (run.GameSceneLoaded()) {
      // Asked for at the first check after the flag was set, loaded at that frame's end.
      EXPECT_EQ(frame, completeFrame + 1);
    }
  }
  ASSERT_TRUE(run.GameSceneLoaded());
  EXPECT_EQ(run.gameSceneInstalls, 1);
  EXPECT_TRUE(run.loadCompleteWhenGameSceneInstalled);
  // Every contract of both containers has one binding.
  EXPECT_FALSE(log.Contains(engine::LogChannel::Error, "bound twice"));
  EXPECT_EQ(run.gameSceneParent, app.StartupContext());

  EXPECT_EQ(engine::ReadFile(run.Copy()), engine::ReadFile(ShippedWordDb()));
  EXPECT_TRUE(fs::exists(run.Save()));
  // The save database holds only the player's documents the game scene made at its start.
  const auto saved = persist.GetCollectionNames(ServiceType::Writeable);
  for (const char* name : {"GlobalEntity", "LevelEntity"})
    EXPECT_NE(std::find(saved.begin(), saved.end(), name), saved.end()) << name;
  // The word list belongs to the read-only database; finding it here would mean the two databases
  // had been mixed up.
  EXPECT_EQ(std::find(saved.begin(), saved.end(), "Lexicon"), saved.end());
  EXPECT_TRUE(persist.CollectionExists(ServiceType::ReadOnly, "Lexicon"));
  // ProjectManager's object survives the load.
  EXPECT_EQ(app.GetWorld().FindRoot("Project")->Scene(), engine::kDontDestroyOnLoadScene);
}

// The fade is measured in game time from the frame that loaded the scene, so the result does not
// depend on how fast the machine runs.
TEST(Startup, TheLogoIsOpaqueUntilTheGameSceneHasLoadedAndTransparentThreeTenthsOfASecondAfter) {
  StartupRun run;
  Application& app = run.Start();
  ASSERT_EQ(run.startStatus, tessary::kExitOk);
  engine::CanvasGroup& logo = run.Logo();
  for (int i = 0; i < 30 && !run.GameSceneLoaded(); ++i) {
    EXPECT_EQ(logo.alpha, 1.0f);
    app.RunFrame();
  }
  ASSERT_TRUE(run.GameSceneLoaded());
  // The frame that loads the scene must still leave the logo fully opaque; the fade shows from the
  // next frame at the earliest.
  EXPECT_EQ(logo.alpha, 1.0f);
  const double loadedAt = engine::Time().Time();

  float before = 1;
  // The small margin absorbs rounding in the summed frame times; without it a clock a hair short
  // of the end would run one frame too many. With 60 frames to a second, 0.3 s is 18 frames: after
  // 17 the time is about 0.283 and the loop goes on, after 18 it stops.
  while (engine::Time().Time() + 1e-6 < loadedAt + tessary::ProjectManager::kLogoFadeSeconds) {
    app.RunFrame();
    // Equal values are allowed, so a frame may leave the opacity unchanged, but it may never rise
    // again.
    EXPECT_LE(logo.alpha, before);
    before = logo.alpha;
    // Asked again because the frame just run may have been the last one, and there the opacity is
    // meant to be 0.
    if (engine::Time().Time() + 1e-6 < loadedAt + tessary::ProjectManager::kLogoFadeSeconds) {
      EXPECT_GT(logo.alpha, 0);
    }
  }
  // Holds only while the fade time is a whole number of frames; a length that ends between two
  // frames would overshoot by more than the tolerance.
  EXPECT_NEAR(engine::Time().Time() - loadedAt, 0.3, 1e-4);
  EXPECT_EQ(logo.alpha, 0.0f);
  // Only the opacity changes: the logo stays where it is.
  EXPECT_TRUE(logo.GetNode().ActiveInHierarchy());
  EXPECT_FALSE(logo.GetNode().IsDestroyPending());
}

TEST(Startup, ADamagedCopyOfTheWordDatabaseIsReplacedAtTheNextStart) {
  StartupRun run;
  run.Start();
  ASSERT_TRUE(run.RunUntilGameScene());
  // The game must have let go of the copy before the test overwrites it.
  run.Shutdown();
  ASSERT_TRUE(engine::WriteFileAtomic(run.Copy(), "scribbled over"));

  run.Start();
  ASSERT_TRUE(run.RunUntilGameScene());
  EXPECT_EQ(engine::ReadFile(run.Copy()), engine::ReadFile(ShippedWordDb()));
  EXPECT_TRUE(run.Persist().CollectionExists(ServiceType::ReadOnly, "Lexicon"));
}

TEST(Startup, ADamagedSaveDatabaseIsKeptAsideAndANewOneIsUsed) {
  StartupRun run;
  // The game has not run yet, so the test makes the folder that the damaged save is put in.
  fs::create_directories(run.Data());
  ASSERT_TRUE(engine::WriteFileAtomic(run.Save(), "not a save database"));
  LogCapture log;
  AppOptions options;
  // The name of the file kept aside carries the time, so the clock is fixed: 10:15:00 on
  // 2026-12-26 gives the ending 20261226T101500.
  options.nowMillis = *engine::ParseIsoTime("2026-12-26T10:15:00Z");
  run.Start(options);
  ASSERT_TRUE(run.RunUntilGameScene());

  const fs::path aside = run.Data() / "WordData.db.damaged-20261226T101500";
  // The player's bytes must survive unchanged under the new name.
  EXPECT_EQ(engine::ReadFile(aside), "not a save database");
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "kept aside as " + aside.string()));
  auto profile = run.Persist().GetWriteableCollection<NeverStored>();
  EXPECT_TRUE(profile.Insert({1}));
  // Shut down and opened again from disk, so the check below proves that the insert reached the
  // new file and was not just held in memory.
  run.Shutdown();
  auto reopened = engine::store::Database::Open(run.Save());
  ASSERT_TRUE(reopened) << reopened.error;
  EXPECT_TRUE(reopened.database->CollectionExists("NeverStored"));
}

// Two starts without a shipped word database: one with an earlier copy in the data folder, one
// with nothing to fall back on. The game scene must load in both.
TEST(Startup, AnUnreadableShippedWordDatabaseStillLoadsTheGameScene) {
  // A previous copy from an earlier start is opened.
  {
    StartupRun run(StartupRun::WordDb::Missing);
    // Nothing has run over this data folder yet, so the place for the earlier copy is made by
    // hand.
    fs::create_directories(run.Copy().parent_path());
    fs::copy_file(ShippedWordDb(), run.Copy());
    run.Start();
    ASSERT_TRUE(run.RunUntilGameScene());
    ASSERT_NE(run.Persist().ReadOnly()->Db(), nullptr);
    EXPECT_TRUE(run.Persist().CollectionExists(ServiceType::ReadOnly, "Lexicon"));
  }
  // Without one, word lookups miss; the save database is there.
  StartupRun run(StartupRun::WordDb::Missing);
  LogCapture log;
  run.Start();
  ASSERT_TRUE(run.RunUntilGameScene());
  EXPECT_TRUE(log.Contains("ReadOnlyService -> True, cannot read"));
  PersistSystem& persist = run.Persist();
  // The flag is set even though no word database could be opened; the game scene is asked for only
  // after it, so a flag held back here would stop the start behind the logo.
  EXPECT_TRUE(persist.IsLoadComplete());
  EXPECT_EQ(persist.ReadOnly()->Db(), nullptr);
  std::optional<engine::store::Collection<NeverStored>> words;
  // The lookup returns false yet fills the optional with a collection that cannot be used. Callers
  // can read from it without a check of their own and get nothing back.
  EXPECT_FALSE(persist.GetCollection<NeverStored>(ServiceType::ReadOnly, "Lexicon", words));
  ASSERT_TRUE(words.has_value());
  EXPECT_FALSE(words->IsUsable());
  EXPECT_TRUE(words->FindAll().empty());
  EXPECT_FALSE(words->FindById(1));
  EXPECT_TRUE(persist.GetCollectionNames(ServiceType::ReadOnly).empty());

  // Dispose after the failed copy closes the save database and nothing else.
  auto saved = persist.GetWriteableCollection<NeverStored>();
  // Must be usable first, or the same check after Dispose would prove nothing.
  ASSERT_TRUE(saved.IsUsable());
  // Drops the messages about the failed copy, so that the last check sees only what Dispose logs.
  log.Clear();
  persist.Dispose();
  EXPECT_FALSE(saved.IsUsable());
  // The database object is still there after Dispose, only closed, while the read-only one was
  // null all along.
  EXPECT_FALSE(persist.Writeable()->Db()->IsOpen());
  EXPECT_EQ(persist.ReadOnly()->Db(), nullptr);
  EXPECT_FALSE(log.Contains(LogChannel::Error, ""));
}

// Tells three answers apart: false with an empty optional for a service that has no database,
// false with a usable collection for a class not stored yet, and true once a document is in.
TEST(Startup, CollectionLookupsByDatabase) {
  StartupRun run;
  run.Start();
  ASSERT_TRUE(run.RunUntilGameScene());
  PersistSystem& persist = run.Persist();

  for (ServiceType other : {ServiceType::Memory, ServiceType::Editor}) {
    // Starts with a value on purpose: an empty optional afterwards shows that the call cleared it,
    // not that it was left untouched.
    std::optional<engine::store::Collection<NeverStored>> collection =
        engine::store::Collection<NeverStored>();
    EXPECT_FALSE(persist.GetCollection<NeverStored>(other, collection));
    EXPECT_FALSE(collection.has_value());
    std::optional<engine::store::RawCollection> raw = engine::store::RawCollection();
    EXPECT_FALSE(persist.GetCollection(other, "NeverStored", raw));
    EXPECT_FALSE(raw.has_value());
    tessary::DatabaseService* service = nullptr;
    EXPECT_FALSE(persist.Get(other, service));
    EXPECT_FALSE(persist.CollectionExists(other, "Lexicon"));
  }

  // A class never stored: usable and empty, and not reported as existing.
  auto fresh = persist.GetWriteableCollection<NeverStored>();
  EXPECT_TRUE(fresh.IsUsable());
  EXPECT_EQ(fresh.Count(), 0);
  std::optional<engine::store::Collection<NeverStored>> same;
  // False means only that the collection does not exist yet; the handle that comes with it is
  // ready for the first insert.
  EXPECT_FALSE(persist.GetCollection<NeverStored>(ServiceType::Writeable, same));
  ASSERT_TRUE(same.has_value());
  EXPECT_TRUE(same->IsUsable());
  // The first insert is what makes the collection exist, so the same lookup now returns true.
  ASSERT_TRUE(fresh.Insert({7}));
  EXPECT_TRUE(persist.GetCollection<NeverStored>(ServiceType::Writeable, same));
  EXPECT_TRUE(same->FindById(7));

  // Names from outside never reach SQL as text.
  std::optional<engine::store::RawCollection> hostile;
  // The quote in the name would end a quoted identifier if the name were pasted into a statement.
  // The lookup has to refuse it and hand back an unusable collection, and the collection named in
  // the text must still be there.
  EXPECT_FALSE(persist.GetCollection(ServiceType::Writeable, "x\"; DROP TABLE NeverStored; --", hostile));
  EXPECT_FALSE(hostile->IsUsable());
  EXPECT_TRUE(persist.CollectionExists(ServiceType::Writeable, "NeverStored"));
}

// Builds its own Application, because StartupRun puts the bundles in place every time. The
// streaming folder exists but is empty, and Run has to give up before the first frame.
TEST(Startup, MissingBundleManifestsEndTheStartWithTheirMessage) {
  testing_support::TempDir dir("no-bundles");
  fs::create_directories(dir / "StreamingAssets");
  LogCapture log;
  AppOptions options;
  options.headless = true;
  options.streamingAssets = dir / "StreamingAssets";
  options.dataDir = dir / "data";
  Application app(options);
  EXPECT_EQ(app.Run(), tessary::kExitFailure);
  EXPECT_TRUE(log.Contains(LogChannel::Error, "bundle manifest not exist."));
  EXPECT_EQ(app.FramesRun(), 0);
}

TEST(Startup, FixedClockAndSeedRepeat) {
  StartupRun run;
  AppOptions options;
  // Start takes the options by value, so the same object serves both runs unchanged.
  options.nowMillis = *engine::ParseIsoTime("2026-12-26T10:15:00Z");
  options.seed = 42;
  Application& app = run.Start(options);
  // Drawn straight after the start, as it is in the second run: a draw at any other point would
  // compare different places in the sequence.
  const uint32_t first = engine::GlobalRandom().NextU32();
  for (int i = 0; i < 60; ++i) app.RunFrame();
  // Sixty frames move the clock by exactly 1000 ms however long they really took.
  EXPECT_EQ(engine::Wall().NowUnixMillis(), *options.nowMillis + 1000);
  run.Start(options);
  EXPECT_EQ(engine::GlobalRandom().NextU32(), first);
  EXPECT_EQ(engine::Wall().NowUnixMillis(), *options.nowMillis);
  run.Shutdown();
  // The wall clock is shared by the whole process, so a later test would otherwise go on with the
  // fixed time.
  engine::Wall().UseRealTime();
}

// [SECTION] the executable

struct Outcome {
  // Stays -1 until a run has given its exit status, so an Outcome never filled in cannot pass for
  // a success.
  int status = -1;
  std::string output;  // stdout and stderr
};

// An output file that cannot be read gives an empty text, so checks for a message then fail
// instead of crashing.
Outcome RunTessary(const std::vector<std::string>& args, const fs::path& outputFile) {
  Outcome outcome;
  outcome.status = testing_support::RunTessary(args, outputFile);
  outcome.output = engine::ReadFile(outputFile).value_or("");
  return outcome;
}

TEST(TessaryExecutable, HeadlessRunStartsTheGameAndExitsCleanly) {
  testing_support::TempDir dir("tessary-run");
  // The space in the name checks that the path reaches the game as one argument.
  const fs::path data = dir / "player data";
  const fs::path shot = dir / "last.png";
  Outcome run = RunTessary({"--headless", "--frames", "40", "--seed", "7", "--now", "2026-12-26T10:15:00Z",
                            "--data", data.string(), "--screenshot", shot.string()},
                           dir / "output.txt");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("ReadOnlyService -> write db over"), std::string::npos) << run.output;
  EXPECT_EQ(engine::ReadFile(data / "WordDB" / "Word.db"), engine::ReadFile(ShippedWordDb()));
  EXPECT_TRUE(fs::exists(data / "WordData.db"));
  auto png = engine::ReadFile(shot);
  ASSERT_TRUE(png);
  // A PNG file starts with one byte that is not text, followed by these three letters.
  EXPECT_EQ(png->substr(1, 3), "PNG");
}

// The width and height a PNG's header gives.
std::optional<std::pair<uint32_t, uint32_t>> PngSize(const fs::path& path) {
  auto png = engine::ReadFile(path);
  // The eight signature bytes, then the first chunk's length and type at four each, put the width
  // at byte 16 and the height at byte 20, so 24 bytes are the least that can be read.
  if (!png || png->size() < 24 || png->substr(1, 3) != "PNG") return std::nullopt;
  auto word = [&](size_t at) {
    uint32_t v = 0;
    // The number is stored with its highest byte first: 540 is 0, 0, 2, 28, and 2 * 256 + 28 =
    // 540. The cast matters where char is signed: the last byte of 960 is 192, which would read as
    // -64 and set all the upper bits.
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>((*png)[at + i]);
    return v;
  };
  return std::pair{word(16), word(20)};
}

TEST(TessaryExecutable, TheFrameSizeIsTheScreenshotSize) {
  testing_support::TempDir dir("tessary-frame");
  struct Case {
    std::vector<std::string> args;
    uint32_t width, height;
  };
  // The first case passes no size and so pins the default. No two neighbouring cases share a size,
  // so a picture left over from the case before cannot pass.
  const std::vector<Case> cases = {
      {{}, 540, 960},
      {{"--frame-size", "1080x1920"}, 1080, 1920},
      {{"--frame-size", "800x600"}, 800, 600},
  };
  for (const Case& c : cases) {
    const fs::path shot = dir / "shot.png";
    std::vector<std::string> args = {"--headless", "--frames", "3", "--data", (dir / "data").string(),
                                     "--screenshot", shot.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Outcome run = RunTessary(args, dir / "output.txt");
    ASSERT_EQ(run.status, 0) << run.output;
    // An unreadable picture gives no size, which never equals a pair, so it fails here too.
    EXPECT_EQ(PngSize(shot), std::pair(c.width, c.height)) << testing::PrintToString(c.args);
  }
}

TEST(TessaryExecutable, ARunThatEndsMidPressFreesEverything) {
  // Under the leak checker a leak at exit fails the run.
  testing_support::TempDir dir("tessary-press");
  // Neither script has an "up", so the press is still held when the six frames are over; the
  // second also moves it and pauses before the end.
  for (const char* script : {"2 down 270 480\n", "2 down 270 480\n3 move 280 500\n4 pause\n"}) {
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "press.txt", script));
    Outcome run = RunTessary({"--headless", "--frames", "6", "--data", (dir / "data").string(), "--input",
                              (dir / "press.txt").string()},
                             dir / "output.txt");
    EXPECT_EQ(run.status, 0) << script << run.output;
    EXPECT_EQ(run.output.find("LeakSanitizer"), std::string::npos) << run.output;
  }
}

TEST(TessaryExecutable, BadArgumentsExitWithStatusTwoAndSayWhy) {
  testing_support::TempDir dir("tessary-args");
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  // Options and input files are both refused with the reason. The device file never ends, so it
  // must be turned down by its kind, not after reading it; signs inside the time's fields must not
  // be read as numbers.
  const std::vector<Case> cases = {
      {{"--headless", "--frames", "many"}, "--frames takes a whole number"},
      {{"--headless", "--bogus"}, "unknown option --bogus"},
      {{"--headless", "--now", "noon"}, "--now takes a time"},
      {{"--headless", "--frames", "1", "--data", (dir / "d").string(), "--input",
        (dir / "missing.txt").string()},
       "cannot be read"},
      {{"--headless", "--frames", "1", "--data", (dir / "d").string(), "--input", dir.Path().string()},
       "is a folder"},
      {{"--headless", "--frames", "1", "--data", (dir / "d").string(), "--input", "/dev/zero"},
       "not a regular file"},
      {{"--headless", "--frame-size", "540x0"}, "--frame-size takes WIDTHxHEIGHT"},
      {{"--headless", "--now", "2026-12-26T-9:-9:-9Z"}, "--now takes a time"},
  };
  for (const Case& c : cases) {
    Outcome run = RunTessary(c.args, dir / "output.txt");
    // Status 2 is for a wrong command line; the output is checked as well, so that a case refused
    // for another reason does not pass.
    EXPECT_EQ(run.status, 2) << c.says << "\n" << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
}

TEST(TessaryExecutable, ASecondGameOnTheSameDataFolderSaysSoInOneLineAndExitsNonZero) {
  testing_support::TempDir dir("tessary-twice");
  const fs::path data = dir / "data";
  fs::create_directories(data);
  // Held by the test process until the end of the test, so the game started below finds the folder
  // taken.
  tessary::InstanceLock first(data);  // the game already running there
  ASSERT_TRUE(first.Held());
  Outcome run = RunTessary({"--headless", "--frames", "10", "--data", data.string()}, dir / "output.txt");
  EXPECT_EQ(run.status, tessary::kExitFailure) << run.output;
  const std::string says = "another copy of the game is running on the data folder " + data.string();
  const size_t at = run.output.find(says);
  ASSERT_NE(at, std::string::npos) << run.output;
  // Searches on from just after the first match: a second one would mean the message was printed
  // twice.
  EXPECT_EQ(run.output.find(says, at + 1), std::string::npos) << run.output;
  // The refusal has to come before either database is created, so the folder stays as it was.
  EXPECT_FALSE(fs::exists(data / "WordData.db"));
  EXPECT_FALSE(fs::exists(data / "WordDB"));
}

TEST(TessaryExecutable, ASaveLockedByAnotherProgramIsRefusedAndKept) {
  testing_support::TempDir dir("tessary-locked");
  const fs::path data = dir / "data";
  // A normal run first, so that there is a real save to lock.
  ASSERT_EQ(RunTessary({"--headless", "--frames", "10", "--data", data.string()}, dir / "output.txt").status, 0);
  const fs::path save = data / "WordData.db";
  ASSERT_TRUE(fs::exists(save));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(save.c_str(), &other), SQLITE_OK);
  // The transaction stays open while the game runs, so the game can neither read nor write the
  // save, and the new table is not committed yet.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                                "CREATE TABLE Held (Id PRIMARY KEY NOT NULL, Doc TEXT NOT NULL) WITHOUT ROWID",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);

  Outcome run = RunTessary({"--headless", "--frames", "10", "--data", data.string()}, dir / "output.txt");
  EXPECT_EQ(run.status, tessary::kExitFailure) << run.output;
  EXPECT_NE(run.output.find("the save database " + save.string() + " is locked by another program"),
            std::string::npos)
      << run.output;
  // The table is committed only after the refused run, so finding it at the end shows that the
  // game left the file in place for its owner.
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  // In exclusive locking mode the lock outlasts the commit and goes only with the connection, so
  // this has to come before the save is opened again.
  sqlite3_close(other);
  // A locked save must not be mistaken for a damaged one and moved aside under a new name.
  for (const auto& entry : fs::directory_iterator(data))
    EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
  auto reopened = engine::store::Database::Open(save);
  ASSERT_TRUE(reopened) << reopened.error;
  EXPECT_TRUE(reopened.database->CollectionExists("Held"));
}

}  // namespace
