// Coin and cash flights over the shipped sprite templates: how an amount splits into sprites,
// the spread, the arrivals in order with the remainder on the last, two flights at once each
// reporting to its own caller, and the sprites reused.
#include "board/reward_animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>

#include "board/board_scene_test_support.h"
#include "board/camera_controller.h"
#include "board/effect_components.h"
#include "board/scene_assets.h"
#include "engine/core/frame_clock.h"
#include "engine/di/container.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template_registry.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "framework/asset_bundle_system.h"
#include "tests/support/temp_dir.h"

namespace tessary {
namespace {


TEST(CoinFlightSplit, SpritesAndStepsByAmount) {
  struct Case {
    int32_t num, count, step, last;
  };
  for (const Case& c : {Case{3, 1, 3, 3}, Case{12, 3, 4, 4}, Case{100, 10, 10, 10}, Case{52, 10, 5, 7},
                        Case{20, 4, 5, 5}, Case{7, 2, 3, 4}, Case{0, 0, 0, 0}, Case{-5, 0, 0, 0}}) {
    const CoinFlight::Split s = CoinFlight::SplitAmount(c.num);
    EXPECT_EQ(s.count, c.count) << c.num;
    EXPECT_EQ(s.step, c.step) << c.num;
    EXPECT_EQ(s.last, c.last) << c.num;
    EXPECT_EQ(s.count > 0 ? s.step * (s.count - 1) + s.last : 0, std::max(c.num, 0));
  }
}

class CoinFlightTest : public BoardSceneTest {
 protected:
  void SetUp() override {
    engine::Time().Reset();
    ASSERT_NO_FATAL_FAILURE(OpenScenes(RegisterEffectComponents));
    engine::Node* cam = world.CreateNode(CameraController::kUICameraId);
    container.Bind<engine::Camera>().FromInstance(*cam->AddComponent<engine::Camera>()).WithId(CameraController::kUICameraId);
    container.Bind<RewardAnimation>().AsSingle();
    container.Bind<PaypalAnimation>().AsSingle();
    container.Start();
    coins = container.Resolve<RewardAnimation>();
    cash = container.Resolve<PaypalAnimation>();
  }
  void TearDown() override { container.Dispose(); }
  void Seconds(float s) {
    for (float t = 0; t < s; t += kStep) Step(/*routines=*/false);
  }
  int ActiveSprites(const CoinFlight& f) const {
    int n = 0;
    for (engine::Node* c : f.Parent()->Children()) n += c->ActiveSelf();
    return n;
  }

  RewardAnimation* coins = nullptr;
  PaypalAnimation* cash = nullptr;
};

TEST_F(CoinFlightTest, SpritesSpreadInTheRadiusArriveOneAfterAnotherAndTheLastCarriesTheRest) {
  std::vector<std::pair<float, int32_t>> arrivals;
  coins->PlayCoinAnim({1, 1, 0}, {4, 6, 0}, 52, 0.8f,
                      [&](int32_t step) { arrivals.push_back({float(engine::Time().Time()), step}); }, 0);
  ASSERT_EQ(coins->SpriteCount(), 10u);
  EXPECT_EQ(coins->Parent()->Parent()->Name(), CameraController::kUICameraId);
  // After the pop-out every sprite sits within the radius of the start, on the UI layer.
  Seconds(0.31f);
  for (engine::Node* c : coins->Parent()->Children()) {
    const engine::Vec3 p = c->Position();
    EXPECT_LE(std::hypot(p.x - 1, p.y - 1), 0.8f + 1e-4f);
    EXPECT_EQ(c->Layer(), world.Layers().NameToLayer("UI"));
  }
  for (int i = 0; i < 80 && arrivals.size() < 10; ++i) Seconds(kStep / 2);
  ASSERT_EQ(arrivals.size(), 10u);
  EXPECT_NEAR(arrivals.front().first, 0.8f, 2.5f * kStep);
  EXPECT_NEAR(arrivals.back().first, 1.25f, 2.5f * kStep);
  for (size_t i = 0; i + 1 < arrivals.size(); ++i) EXPECT_EQ(arrivals[i].second, 5);
  EXPECT_EQ(arrivals.back().second, 7);
  // All go back; a later flight reuses them.
  Seconds(2);
  EXPECT_EQ(ActiveSprites(*coins), 0);
  coins->PlayCoinAnim({0, 0, 0}, {3, 3, 0}, 20, 0.5f, {}, 0);
  EXPECT_EQ(coins->SpriteCount(), 10u);
  EXPECT_EQ(ActiveSprites(*coins), 4);
}

TEST_F(CoinFlightTest, TwoFlightsInTheAirReportToTheirOwnCallers) {
  int32_t first = 0, second = 0;
  coins->PlayCoinAnim({0, 0, 0}, {3, 5, 0}, 12, 0.5f, [&](int32_t s) { first += s; }, 0);
  Seconds(0.1f);
  // The way back to the main screen kills the scene's tweens but these.
  world.TweenSystem().KillAllExcept({engine::TweenId(CoinFlight::kTweenId)});
  coins->PlayCoinAnim({0, 0, 0}, {3, 5, 0}, 100, 0.5f, [&](int32_t s) { second += s; }, 0);
  Seconds(3);
  EXPECT_EQ(first, 12);
  EXPECT_EQ(second, 100);
  // The cash twin: its own parent and sprites; nothing flies for 0.
  int32_t paid = 0;
  cash->PlayPaypalAnim({0, 0, 0}, {0, 5, 0}, 20, 1.5f, [&](int32_t s) { paid += s; }, 0);  // straight up
  cash->PlayPaypalAnim({0, 0, 0}, {0, 5, 0}, 0, 1.5f, [&](int32_t s) { paid += 1000 + s; }, 0);
  EXPECT_EQ(cash->SpriteCount(), 4u);
  EXPECT_EQ(cash->Parent()->Name(), PaypalAnimation::kParentName);
  Seconds(3);
  EXPECT_EQ(paid, 20);
}

}  // namespace
}  // namespace tessary
