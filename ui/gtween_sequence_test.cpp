#include "ui/gtween_sequence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/gui/gtween.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/gui_test_support.h"
#include "engine/tween/tween_manager.h"

namespace tessary {
namespace {

using engine::gui_test::Step;
using testing::ElementsAre;

class GTweenSequenceTest : public testing::Test {
 protected:
  void TearDown() override { engine::UITweens().KillAll(); }

  // A 0.1 s value tween from 0 to 1 that writes into value.
  std::shared_ptr<engine::GTweener> Tween(float& value, float seconds = 0.1f) {
    auto tween = engine::GTween::To(0.0f, 1.0f, seconds);
    tween->SetEase(engine::Ease::Linear)->OnUpdate([&value](engine::GTweener& t) { value = t.Value().x; });
    return tween;
  }

  engine::GuiContext gui;
  std::vector<std::string> events;
};

TEST_F(GTweenSequenceTest, PlayingAnEmptySequenceEndsAtOnce) {
  auto seq = GTweenSequence::CreateSequ();
  seq->OnComplete([&] { events.push_back("end"); });
  seq->Play();
  EXPECT_THAT(events, ElementsAre("end"));
}

TEST_F(GTweenSequenceTest, GroupsRunOneAfterAnotherAndWaitingTweensDoNotMove) {
  float a = 0, b = 0, c = 0;
  float clock = 0;
  std::vector<float> at;  // when each callback ran, seconds after Play
  auto note = [&](const char* what) {
    events.push_back(what);
    at.push_back(clock);
  };
  auto seq = GTweenSequence::CreateSequ();
  seq->Append({Tween(a), [&] { note("a"); }})
      .Append({Tween(b), [&] {
                 note("b");
                 EXPECT_EQ(c, 0);  // its turn has not come
               }})
      .Append({Tween(c), [&] { note("c"); }});
  seq->OnComplete([&] { note("end"); });
  Step(0.05f);  // the toolkit started them, but the sequence holds them
  EXPECT_EQ(a, 0);
  seq->Play();
  seq.reset();  // the playing tween keeps the sequence alive
  while (clock < 0.5f) {
    Step(1.0f / 60);
    clock += 1.0f / 60;
  }
  EXPECT_THAT(events, ElementsAre("a", "b", "c", "end"));
  ASSERT_EQ(at.size(), 4u);
  const float frame = 1.0f / 60 + 1e-4f;
  EXPECT_NEAR(at[0], 0.1f, frame);
  EXPECT_NEAR(at[1], 0.2f, 2 * frame);
  EXPECT_NEAR(at[2], 0.3f, 3 * frame);
  EXPECT_EQ(at[3], at[2]);  // the end follows the last group at once
  EXPECT_FLOAT_EQ(c, 1);
}

TEST_F(GTweenSequenceTest, AGroupCompletesWithItsLastAddedTweenAndRunsOnlyThatStepsCallback) {
  float longer = 0, last = 0, next = 0;
  auto seq = GTweenSequence::CreateSequ();
  seq->Append({Tween(longer, 0.3f), [&] { events.push_back("longer"); }})
      .AppendTweenSyn({Tween(last, 0.1f), [&] { events.push_back("last"); }})
      .Append({Tween(next, 0.1f), [&] { events.push_back("next"); }});
  seq->Play();
  Step(0.105f);
  EXPECT_THAT(events, ElementsAre("last"));
  EXPECT_NEAR(longer, 0.35f, 0.06f);
  Step(0.05f);
  EXPECT_GT(next, 0);  // started with the last-added tween's completion
  Step(0.3f);
  EXPECT_THAT(events, ElementsAre("last", "next"));
  EXPECT_FLOAT_EQ(longer, 1);  // it ran on, its callback not called
}

TEST_F(GTweenSequenceTest, KillStopsThePlayingGroupWhereItIsAndNothingAfterRuns) {
  float a = 0, b = 0, c = 0;
  auto seq = GTweenSequence::CreateSequ();
  auto third = Tween(c);
  seq->Append({Tween(a)}).Append({Tween(b), [&] { events.push_back("b"); }}).Append({third});
  seq->OnComplete([&] { events.push_back("end"); });
  seq->Play();
  Step(0.15f);
  ASSERT_GT(b, 0);
  ASSERT_LT(b, 1);
  float stoppedAt = b;
  seq->Kill();
  EXPECT_FALSE(seq->IsPlaying());
  Step(0.5f);
  EXPECT_FLOAT_EQ(b, stoppedAt);
  EXPECT_EQ(c, 0);
  EXPECT_TRUE(third->IsKilled());  // a waiting tween does not stay paused for good
  EXPECT_TRUE(events.empty());
}

TEST_F(GTweenSequenceTest, ASequenceDroppedBeforePlayingKillsItsTweens) {
  float a = 0;
  auto tween = Tween(a);
  {
    auto seq = GTweenSequence::CreateSequ();
    seq->Append({tween});
  }
  EXPECT_TRUE(tween->IsKilled());
  Step(0.2f);
  EXPECT_EQ(a, 0);
}

}  // namespace
}  // namespace tessary
