// A headless run with the cash-reward module in its start-up scene: with services.json naming
// the stand-in server the module opens through the bridge; without it the module stays closed
// with one log line and sends nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/application.h"
#include "board/board_services.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/scene_context.h"
#include "services/qo_controller.h"
#include "tests/support/qo_test_server.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using tessary::Application;
using tessary::AppOptions;

constexpr const char* kSecret = "runtestsecret0123";

AppOptions Headless(const testing_support::TempDir& dir) {
  AppOptions options;
  options.headless = true;
  options.streamingAssets = testing_support::BuildDir() / "StreamingAssets";
  options.dataDir = dir / "data";
  // The bridge as the game installer binds it, unless it already does.
  options.gameScene.install = [](engine::SceneContext& context) {
    engine::Container& c = context.GetContainer();
    if (!c.HasBinding<tessary::QoController>())
      c.Bind<tessary::QoController>().As<tessary::ICashCard, tessary::ICashRewardState>();
  };
  return options;
}

void Write(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

size_t Count(const LogCapture& log, std::string_view text) {
  return std::count_if(log.Records().begin(), log.Records().end(),
                       [&](const engine::LogRecord& r) { return r.text.find(text) != std::string::npos; });
}

// Runs frames until the text is logged or the real-time limit passes.
bool RunUntilLogged(Application& app, const LogCapture& log, std::string_view text, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!log.Contains(text)) {
    if (std::chrono::steady_clock::now() > end) return false;
    app.RunFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST(CashRewardRun, ServicesNamingTheServerOpenTheModuleThroughTheBridge) {
  testing_support::QoTestServer server(kSecret);
  ASSERT_TRUE(server.Start());
  testing_support::TempDir dir("cash-run");
  Write(dir / "conf" / "reward.secret", kSecret);
  ::chmod((dir / "conf" / "reward.secret").c_str(), 0600);
  Write(dir / "conf" / "services.json",
        R"({"cashReward": {"serverUrl": ")" + server.Url() + R"(", "secretFile": "reward.secret"}})");
  AppOptions options = Headless(dir);
  options.servicesFile = dir / "conf" / "services.json";

  LogCapture log;
  Application app(options);
  ASSERT_EQ(app.Start(), tessary::kExitOk);
  ASSERT_TRUE(RunUntilLogged(app, log, "open qo for QoController", std::chrono::seconds(90)));
  EXPECT_TRUE(log.Contains("initInfo.channel : Organic"));
  EXPECT_FALSE(log.Contains("cash rewards are off"));
  EXPECT_EQ(server.RequestCount("/v1/rule/get"), 1u);
  EXPECT_EQ(server.BadSigns(), 0);
  for (const auto& record : log.Records()) EXPECT_EQ(record.text.find(kSecret), std::string::npos);
  for (int i = 0; i < 5; ++i) app.RunFrame();  // the game plays on
  app.Shutdown();
}

TEST(CashRewardRun, WithoutTheSettingTheModuleStaysClosedWithOneLine) {
  testing_support::QoTestServer server(kSecret);
  ASSERT_TRUE(server.Start());
  testing_support::TempDir dir("cash-run");
  LogCapture log;
  Application app(Headless(dir));
  ASSERT_EQ(app.Start(), tessary::kExitOk);
  // The bridge starts the module once the attribution is in; the game scene is up by then.
  ASSERT_TRUE(RunUntilLogged(app, log, "initInfo.channel : Organic", std::chrono::seconds(90)));
  for (int i = 0; i < 30; ++i) app.RunFrame();
  EXPECT_EQ(Count(log, "cash rewards are off"), 1u);
  EXPECT_FALSE(log.Contains("open qo for"));
  EXPECT_EQ(server.RequestCount(), 0u);
  app.Shutdown();
}

}  // namespace
