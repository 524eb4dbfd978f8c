// The analytics SDK in a headless run: started in the start-up context from the shipped
// configuration, posting to the upload address of services.json.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>

#include "app/application.h"
#include "engine/scene/scene_context.h"
#include "services/orvex/orvex.h"
#include "tests/support/http_test_server.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(AnalyticsUpload, AHeadlessRunSendsGameStartAndHeartbeatsToTheUploadAddress) {
  testing_support::HttpTestServer server;
  // The server has to be running before its address is written into services.json below.
  ASSERT_TRUE(server.Start());
  server.Reply("POST", "/logstores/sdklog/track", {200, "{}"});
  testing_support::TempDir dir("analytics-upload");
  tessary::AppOptions options;
  options.headless = true;
  options.streamingAssets = testing_support::BuildDir() / "StreamingAssets";
  options.dataDir = dir / "data";
  fs::create_directories(options.dataDir);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the application starts.
  std::ofstream(options.dataDir / "services.json")
      << R"({"analytics": {"uploadUrl": ")" << server.Url("/logstores/sdklog/track") << R"("}})";

  tessary::Application app(options);
  ASSERT_EQ(app.Start(), tessary::kExitOk);
  auto* orvex = app.StartupContext()->GetContainer().TryResolve<tessary::Orvex>();
  ASSERT_NE(orvex, nullptr);
  ASSERT_NE(orvex->GetStaticInfo(), nullptr) << "the shipped OrvexConfig.json was not read";

  // Past the first check (3 s of game time) and the second heartbeat (10 s).
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // A set, so seeing the same request or event again on a later pass changes nothing. The two
  // counts add up to 2 only when both names have arrived.
  std::set<std::string> events;
  while (std::chrono::steady_clock::now() < giveUp &&
         events.count("heartbeat") + events.count("game_start") < 2) {
    app.RunFrame();
    for (const auto& request : server.Requests()) {
      // A body that is not valid JSON, or has no "__logs__", throws and fails the test.
      const nlohmann::json body = nlohmann::json::parse(request.body);
      for (const auto& item : body.at("__logs__")) events.insert(item.at("ev").get<std::string>());
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  // The loop also ends after 60 seconds, so these checks tell which of the two events did not
  // arrive.
  EXPECT_TRUE(events.count("game_start"));
  EXPECT_TRUE(events.count("heartbeat"));
  // With an upload address configured, the events must not land in a local file as well.
  EXPECT_FALSE(fs::exists(options.dataDir / "analytics.jsonl"));
  app.Shutdown();
}

}  // namespace
