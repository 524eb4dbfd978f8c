// A run's remote settings and HTTP client: loaded at start, offered by the start-up context,
// and the client moved on by every frame.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/application.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/net/http_client.h"
#include "engine/scene/scene_context.h"
#include "framework/remote_settings.h"
#include "tests/support/http_test_server.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogChannel;
using tessary::Application;
using tessary::AppOptions;

// Leaves the frame count and the services file at their defaults; the tests drive frames
// themselves through RunFrame. The data folder sits inside the test's own temporary folder, so a
// run sees just the files the test wrote there.
AppOptions Headless(const testing_support::TempDir& dir) {
  AppOptions options;
  options.headless = true;
  options.streamingAssets = testing_support::BuildDir() / "StreamingAssets";
  options.dataDir = dir / "data";
  return options;
}

// Creates the parent folders first, because an output stream does not make them and the data
// folder is not there before the application's first start.
void Write(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// Each case writes its files, starts a fresh application and checks three things: the start
// succeeds, the store flag matches, and the log says why.
TEST(RemoteServices, SettingsComeFromTheDataFolderOrTheNamedFileAndNeverStopTheGame) {
  constexpr std::string_view kStorePage = R"({"store": {"pageUrl": "https://store.example.org/tessary"}})";
  struct Case {
    std::string name;
    std::optional<std::string> dataFile;   // services.json in the data folder
    std::optional<std::string> namedFile;  // --services, relative to the test folder
    std::optional<std::string> namedText;  // its content; none: the file does not exist
    bool store;
    LogChannel channel;
    std::string says;
  };
  // The files are chosen so that the flag shows which one was read. In the third case the data
  // folder holds an empty object, so a store that is on can only come from the named file. In the
  // fourth the data folder has a store page but the named file is missing, and the store must stay
  // off: there is no fall back to the data folder.
  const std::vector<Case> cases = {
      {"absent", std::nullopt, std::nullopt, std::nullopt, false, LogChannel::Info, "no services.json in"},
      {"in the data folder", std::string(kStorePage), std::nullopt, std::nullopt, true, LogChannel::Info,
       "store page on"},
      {"named, wins over the data folder", R"({})", "elsewhere/services.json", std::string(kStorePage), true,
       LogChannel::Info, "store page on"},
      {"named and missing", std::string(kStorePage), "missing.json", std::nullopt, false, LogChannel::Warning,
       "does not exist: every remote feature is off; the game plays offline"},
      {"named and malformed", std::nullopt, "bad.json", R"({"store": )", false, LogChannel::Error,
       "bad.json is not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case keeps one case's services.json out of the next.
    testing_support::TempDir dir("remote-services");
    AppOptions options = Headless(dir);
    if (c.dataFile) Write(dir / "data" / "services.json", *c.dataFile);
    if (c.namedFile) {
      options.servicesFile = dir / *c.namedFile;
      if (c.namedText) Write(options.servicesFile, *c.namedText);
    }
    // Must exist before Start, since the expected messages are logged while the settings load.
    LogCapture log;
    Application app(options);
    ASSERT_EQ(app.Start(), tessary::kExitOk);
    engine::Container& startup = app.StartupContext()->GetContainer();
    auto* settings = startup.TryResolve<tessary::RemoteSettings>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->store.enabled, c.store);
    EXPECT_FALSE(settings->analytics.enabled || settings->definitions.enabled ||
                 settings->cashReward.enabled);
    EXPECT_TRUE(log.Contains(c.channel, c.says));
    EXPECT_NE(startup.TryResolve<engine::HttpClient>(), nullptr);
    for (int i = 0; i < 3; ++i) app.RunFrame();
  }
}

TEST(RemoteServices, TheFramePollsTheClientAndShutdownCancelsWhatIsLeft) {
  // Declared before the application, so it is destroyed after it and outlives the client's
  // requests.
  testing_support::HttpTestServer server;
  ASSERT_TRUE(server.Start());
  server.Reply("GET", "/ping", {200, "pong", "text/plain"});
  testing_support::TempDir dir("remote-services");
  Application app(Headless(dir));
  ASSERT_EQ(app.Start(), tessary::kExitOk);
  engine::HttpClient& http = *app.StartupContext()->GetContainer().Resolve<engine::HttpClient>();

  std::optional<engine::HttpResponse> reply;
  engine::HttpRequest ping;
  ping.url = server.Url("/ping");
  engine::HttpRequestHandle handle = http.Send(ping, [&](engine::HttpResponse r) { reply = std::move(r); });
  // The wait is bounded by wall time, not by a frame count, because the reply crosses a real
  // socket and headless frames may pass much faster than it arrives.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!reply && std::chrono::steady_clock::now() < giveUp) {
    app.RunFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(reply) << "no frame polled the client";
  EXPECT_TRUE(reply->Ok()) << reply->errorText;
  EXPECT_EQ(reply->body, "pong");

  // A request still waiting when the run ends never calls back.
  server.SetSlowDelay(std::chrono::seconds(10));
  // With a ten second delay and a single frame before Shutdown, the second request is still
  // unanswered when the run ends.
  server.SetFault(testing_support::HttpFault::Slow);
  bool calledBack = false;
  engine::HttpRequestHandle pending = http.Send(ping, [&](engine::HttpResponse) { calledBack = true; });
  app.RunFrame();
  app.Shutdown();
  EXPECT_FALSE(pending.IsActive());
  EXPECT_FALSE(calledBack);
}

}  // namespace
