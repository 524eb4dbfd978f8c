// Toolkit tweens on the engine's tween steps: object tweens, value tweens with updates,
// ease, delay, repeats with yoyo, pause, kill and completion, and death with their object.
#include <gtest/gtest.h>

#include "engine/gui/gui.h"
#include "engine/gui/gui_test_support.h"

namespace engine {
namespace {

using gui_test::Step;

struct TweenTest : testing::Test {
  GuiContext gui;
  std::shared_ptr<GGraph> box = std::make_shared<GGraph>();
  ~TweenTest() override { UITweens().KillAll(); }
};

TEST_F(TweenTest, ObjectTweensWriteTheirPropertyAndComplete) {
  bool done = false;
  box->TweenMove({100, 50}, 0.5f)->SetEase(Ease::Linear)->OnComplete([&] { done = true; });
  box->TweenFade(0, 0.5f)->SetEase(Ease::Linear);
  box->TweenScale({2, 2}, 0.5f)->SetEase(Ease::Linear);
  EXPECT_TRUE(GTween::IsTweening(box.get()));
  EXPECT_TRUE(GTween::IsTweening(box.get(), TweenPropType::Alpha));
  EXPECT_FALSE(GTween::IsTweening(box.get(), TweenPropType::Rotation));
  EXPECT_EQ(box->XY(), Vec2(0, 0));  // nothing moves before the next step
  Step(0.25f);
  EXPECT_NEAR(box->X(), 50, 0.5f);
  EXPECT_NEAR(box->Alpha(), 0.5f, 0.01f);
  EXPECT_NEAR(box->ScaleX(), 1.5f, 0.01f);
  EXPECT_FALSE(done);
  Step(0.3f);
  EXPECT_TRUE(done);
  EXPECT_EQ(box->XY(), Vec2(100, 50));
  EXPECT_EQ(box->Alpha(), 0);
  EXPECT_FALSE(GTween::IsTweening(box.get()));
}

TEST_F(TweenTest, ValueTweensDelayRepeatYoyoAndUpdate) {
  std::vector<float> seen;
  bool done = false;
  auto t = GTween::To(0.0f, 10.0f, 0.2f);
  t->SetEase(Ease::Linear)->SetDelay(0.1f)->SetRepeat(1, true)->OnUpdate([&](GTweener& tw) {
    seen.push_back(tw.Value().x);
  })->OnComplete([&] { done = true; });
  Step(0.09f);
  EXPECT_TRUE(seen.empty());  // the delay
  Step(0.11f);
  ASSERT_FALSE(seen.empty());
  EXPECT_NEAR(seen.back(), 5, 0.6f);
  Step(0.1f);
  EXPECT_NEAR(seen.back(), 10, 0.6f);  // the top
  Step(0.1f);
  EXPECT_NEAR(seen.back(), 5, 0.6f);  // on its way back
  Step(0.11f);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(t->Value().x, 0);  // the yoyo ends where it began
}

TEST_F(TweenTest, PauseHoldsTimeAndKillStops) {
  auto t = box->TweenMoveX(100, 1)->SetEase(Ease::Linear);
  Step(0.25f);
  float x = box->X();
  t->SetPaused(true);
  Step(0.5f);
  EXPECT_FLOAT_EQ(box->X(), x);
  t->SetPaused(false);
  Step(0.25f);
  EXPECT_NEAR(box->X(), 50, 1);

  bool done = false;
  t->OnComplete([&] { done = true; });
  t->Kill(false);
  EXPECT_TRUE(t->IsKilled());
  Step(1);
  EXPECT_NEAR(box->X(), 50, 1);
  EXPECT_FALSE(done);

  auto u = box->TweenMoveX(300, 1)->OnComplete([&] { done = true; });
  u->Kill(true);  // completing: the end value and the callback
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(box->X(), 300);
}

TEST_F(TweenTest, RepeatWithoutEndRunsUntilKilled) {
  auto t = box->TweenRotate(90, 0.1f)->SetEase(Ease::Linear)->SetRepeat(-1, true);
  Step(2.05f);
  EXPECT_TRUE(t->IsActive());
  EXPECT_NEAR(box->Rotation(), 45, 5);
  GTween::Kill(box.get(), false, TweenPropType::Rotation);
  EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, ObjectTweensDieWithTheObject) {
  int updates = 0;
  auto t = box->TweenMove({100, 0}, 1);
  t->OnUpdate([&](GTweener&) { ++updates; });
  Step(0.1f);
  int before = updates;
  box->Dispose();
  EXPECT_FALSE(t->IsActive());
  Step(0.5f);
  EXPECT_EQ(updates, before);

  // Destroyed without a dispose: the tween ends too, so it never writes through a stale pointer.
  auto other = std::make_shared<GGraph>();
  auto u = other->TweenFade(0, 1);
  other.reset();
  EXPECT_FALSE(u->IsActive());
  Step(0.5f);
}

TEST_F(TweenTest, ShakeAndProgressValue) {
  box->SetXY({10, 10});
  auto shake = GTween::Shake(box->XY(), 6, 0.3f);
  GObject* target = box.get();
  shake->SetTarget(target)->OnUpdate([target](GTweener& t) { target->SetXY(t.Value().AsVec2()); });
  Step(0.1f);
  EXPECT_LE((box->XY() - Vec2(10, 10)).Length(), 6 * 1.5f);
  Step(0.3f);
  EXPECT_EQ(box->XY(), Vec2(10, 10));

  auto bar = std::make_shared<GProgressBar>();
  bar->SetMax(100);
  bar->SetValue(0);
  bar->TweenValue(80, 0.4f)->SetEase(Ease::Linear);
  EXPECT_EQ(bar->Value(), 80);  // the value is the target at once; the bar catches up
  Step(0.41f);
  EXPECT_FALSE(GTween::IsTweening(bar.get()));
}

}  // namespace
}  // namespace engine
