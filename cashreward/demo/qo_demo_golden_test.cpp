// The front end's panels, in English and Chinese, as the demo draws them at its frame size.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "cashreward/demo/qo_demo.h"
#include "cashreward/demo/qo_demo_app.h"
#include "cashreward/demo/qo_demo_rules.h"
#include "cashreward/frontend/qo_amount_target_impl.h"
#include "cashreward/frontend/qo_mulit_target_impl.h"
#include "cashreward/frontend/qo_ui_impl.h"
#include "cashreward/qo_achievement_manager.h"
#include "cashreward/qo_sdk.h"
#include "engine/core/wall_clock.h"
#include "engine/gui/gcomponent.h"
#include "engine/render/render_system.h"
#include "engine/render/render_test_helpers.h"
#include "tests/support/qo_test_server.h"
#include "tests/support/temp_dir.h"

namespace tessary {
namespace {

namespace fs = std::filesystem;
constexpr const char* kSecret = "goldensecret42";

// The expected pictures are found from this source file's own path, so they live beside it in
// testdata, while the pictures of a run go to the build folder.
fs::path Golden(const std::string& name) {
  return fs::path(__FILE__).parent_path() / "testdata" / (name + ".png");
}

class QoDemoLook : public ::testing::TestWithParam<QO_LANGUAGE> {
 protected:
  // Fixes what could change a picture between runs: the rules, the seed, the time and the frame
  // mode. The server has to be started before its address is read into the options.
  void SetUp() override {
    server.SetRules(QoDemoSampleRules());
    ASSERT_TRUE(server.Start());
    QoDemoOptions options;
    options.headless = true;
    options.seed = 11;
    options.nowMillis = engine::ParseIsoTime("2026-12-26T10:00:00Z");
    options.dataDir = dir / "data";
    options.packageRoot = TESSARY_QO_UI_ROOT;
    options.serverUrl = server.Url();
    options.secret = Secret(kSecret);
    options.debug = false;
    app = std::make_unique<QoDemoApp>(std::move(options));
    ASSERT_EQ(app->Start(), kDemoExitOk);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Frames must run during the wait, because RunFrame is what polls the HTTP client for the
    // rules. The 20 second limit turns a module that does not open into a failed assertion instead
    // of a hang.
    while (!QoSdk::HasQo() && std::chrono::steady_clock::now() < limit) {
      app->RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(QoSdk::HasQo());
    ASSERT_TRUE(QoSdk::Instance()->Config());
    // The renderer keeps motion notes by frame number: the same frame count before the shots
    // draws a turning picture the same way every run.
    while (app->FramesRun() % 64 != 0) app->RunFrame();
    // The frame count is now a multiple of 64: a start that took 130 frames has been run on to
    // 192, and one that took 128 stays there.
    QoAchievementManager* achievements = QoSdk::GetAchievementManager();
    achievements->SetAchievement(QoAchievementManager::CASH_AMOUNT, 60);
    // The numbers fall on both sides of the sample rules: 12 levels is above the 5 that g1 names
    // and below the 50 of g5, and 2 days is below the 3 of g2.
    achievements->SetAchievement("level_up", 12).SetAchievement(QoAchievementManager::ACTIVE_DAY, 2);
    QoLanguage::SetLanguage(GetParam());
  }
  // The language is set through a static call and outlives the app, so it is put back to English
  // for the next test. The app goes before the server it talks to.
  void TearDown() override {
    QoLanguage::SetLanguage(QO_LANGUAGE::en);
    app.reset();
    server.Stop();
  }

  // Runs three frames first, so a change the test has just made is in the picture. The panel
  // "wait" in Chinese is compared with wait_zh.png.
  void Shot(const std::string& panel) {
    for (int i = 0; i < 3; ++i) app->RunFrame();
    const std::string name = panel + (GetParam() == QO_LANGUAGE::zh ? "_zh" : "_en");
    SCOPED_TRACE(name);
    engine::render_test::ExpectFrameMatchesGolden(
        app->Render(), Golden(name), testing_support::BuildDir() / ("qo_" + name + "_actual.png"));
  }
  void ShowCenter(CenterCanvasType type) {
    app->Ui().CenterCanvas()->ShowCenter(type, *QoSdk::Instance()->Config(), *app->Ui().Callbacks());
  }

  testing_support::TempDir dir{"qo-demo-look"};
  testing_support::QoTestServer server{kSecret};
  std::unique_ptr<QoDemoApp> app;
};

// One continuous session: each picture shows what the earlier calls left open, which is why panels
// are hidden by hand between steps. Moving a step can change the pictures after it.
TEST_P(QoDemoLook, EveryPanel) {
  QoUIImpl& ui = app->Ui();
  if (GetParam() == QO_LANGUAGE::en) Shot("scene");  // the demo's own scene is in English only

  ui.ShowCollectPanel("LevelCard", CanShowResult::Success(PickCondition::direct, 53));
  Shot("collect");
  ui.ShowCollectPanel("AirDrop", CanShowResult::Success(PickCondition::ad, 120));
  Shot("collect_ad");
  ui.CollectPanel()->ClickNoThink();

  ShowCenter(CenterCanvasType::MulitTarget);
  Shot("center_targets");
  // Opens the target with five conditions, the longest list in the sample rules.
  ui.CenterCanvas()->MulitTarget().ClickDH("g5");
  Shot("target_detail");
  ui.CenterCanvas()->ShowQoPanel();
  Shot("cash_out_form");
  ui.CenterCanvas()->QoPanel()->SetVisible(false);
  // Shown directly rather than by sending a form, so the picture does not depend on how fast a
  // server answers.
  ui.CenterCanvas()->WaitPanel()->SetVisible(true);
  Shot("wait");
  ui.CenterCanvas()->SubmitSuccess("r42");
  Shot("submitted");
  ui.CenterCanvas()->SuccessPanel()->SetVisible(false);
  ui.CenterCanvas()->SubmitFail(2, "refused");
  Shot("submit_failed");

  ShowCenter(CenterCanvasType::AmountTarget);
  Shot("center_amount");
  ui.CenterCanvas()->AmountTarget().OpenRule();
  Shot("rule");
}

INSTANTIATE_TEST_SUITE_P(Languages, QoDemoLook, ::testing::Values(QO_LANGUAGE::en, QO_LANGUAGE::zh),
                         [](const ::testing::TestParamInfo<QO_LANGUAGE>& info) {
                           // The returned text becomes the end of the test's name, so a failure
                           // says which language it was.
                           return info.param == QO_LANGUAGE::zh ? "zh" : "en";
                         });

}  // namespace
}  // namespace tessary
