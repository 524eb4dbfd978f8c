// Controllers with their gears, and transitions played forwards, backwards, several times,
// late, stopped, nested and automatically, with hooks at labels, against a stepped clock.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_test_support.h"

namespace engine {
namespace {

using gui_test::Step;

// Members are initialised in the order written, so the sample context exists before CreateObject
// looks up its package, and it outlives the object. Only obj owns the panel; panel and badge are
// plain pointers into its tree.
struct Panel : testing::Test {
  gui_test::SampleGui s;
  std::shared_ptr<GObject> obj = UIPackage::CreateObject("PkgSample", "Panel");
  GComponent* panel = obj->As<GComponent>();
  GObject* badge = panel->GetChild("Badge");
};

TEST_F(Panel, ControllersSelectPagesAndApplyGears) {
  Controller* c = panel->GetController("CState");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->PageCount(), 2);
  EXPECT_EQ(c->SelectedPage(), "normal");
  int changes = 0;
  // Counts real page changes: to "bonus" and back makes 2 by the end, since selecting the current
  // page and the two failed selections add none.
  c->onChanged.Add([&] { ++changes; });
  c->SetSelectedPage("bonus");
  EXPECT_EQ(c->SelectedIndex(), 1);
  EXPECT_EQ(c->PreviousIndex(), 0);
  EXPECT_EQ(panel->GetChild("title")->Text(), "Bonus!");
  c->SetSelectedIndex(1);  // the same page: nothing happens
  EXPECT_EQ(changes, 1);
  c->SetSelectedIndex(0);
  EXPECT_EQ(panel->GetChild("title")->Text(), "Well done!");  // the built value
  // Capturing starts only here, so the two records come from the bad index and the unknown page
  // name, one each. Both leave page 0 selected and raise no change event.
  LogCapture log;
  c->SetSelectedIndex(5);
  c->SetSelectedPage("missing");
  EXPECT_EQ(c->SelectedIndex(), 0);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(log.Records().size(), 2u);
}

TEST_F(Panel, PlayRunsTheTimelineHooksAndCompletion) {
  Transition* show = panel->GetTransition("EffShow");
  ASSERT_NE(show, nullptr);
  EXPECT_FLOAT_EQ(show->TotalDuration(), 0.3f);
  EXPECT_EQ(show->GetLabelTime("shown"), 0.3f);
  EXPECT_EQ(show->GetLabelTime("nope"), std::nullopt);
  // One list for both callbacks records their order as well as their number.
  std::vector<std::string> events;
  show->SetHook("shown", [&] { events.push_back("shown"); });
  show->Play([&] { events.push_back("done"); });
  // The start values are there at once.
  EXPECT_TRUE(show->Playing());
  // No step has run yet: Play itself applies the values at time 0, so the first drawn frame does
  // not show the old state.
  EXPECT_FLOAT_EQ(panel->ScaleX(), 0.3f);
  EXPECT_FLOAT_EQ(panel->Alpha(), 0);
  Step(0.1f);
  EXPECT_NEAR(panel->Alpha(), 0.5f, 0.02f);  // linear over 0.2 s
  EXPECT_GT(panel->ScaleX(), 0.3f);
  EXPECT_TRUE(events.empty());
  Step(0.1f);
  EXPECT_NEAR(panel->Alpha(), 1.0f, 0.001f);
  // The playhead reaches 0.31 s, past both the "shown" label and the end at 0.3 s. Both fall in
  // the same step, and the hook must still run before the completion callback.
  Step(0.11f);
  EXPECT_EQ(events, (std::vector<std::string>{"shown", "done"}));
  EXPECT_FALSE(show->Playing());
  EXPECT_FLOAT_EQ(panel->ScaleX(), 1);
  // More time after the end must not run the hook or the completion a second time.
  Step(0.5f);
  EXPECT_EQ(events.size(), 2u);
}

// The toolkit's tweens run apart from the scene's: the scene killing all its tweens in the
// middle of a screen's transition (and a toolkit tween) ends neither, and killing the
// toolkit's ends no scene tween.
TEST_F(Panel, KillingAllSceneTweensEndsNoTransitionAndTheOtherWayRound) {
  Transition* show = panel->GetTransition("EffShow");
  ASSERT_NE(show, nullptr);
  int shown = 0, faded = 0, sceneDone = 0;
  float sceneValue = 0;
  show->Play([&] { ++shown; });
  badge->TweenFade(0, 0.3f)->OnComplete([&] { ++faded; });
  Tweens().FromTo(0.0f, 1.0f, 0.5f, [&](float v) { sceneValue = v; }).OnComplete([&] { ++sceneDone; });
  Step(0.1f);
  // A result above 0 proves that the scene tween was still running, so the checks after it really
  // cover a kill in mid-play.
  EXPECT_GT(Tweens().KillAll(), 0);
  EXPECT_TRUE(show->Playing());
  // 0.35 s in all, beyond the 0.3 s of both the transition and the fade.
  Step(0.25f);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(faded, 1);
  EXPECT_FLOAT_EQ(panel->ScaleX(), 1);
  EXPECT_FLOAT_EQ(badge->Alpha(), 0);

  Tweens().FromTo(0.0f, 1.0f, 0.2f, [&](float v) { sceneValue = v; }).OnComplete([&] { ++sceneDone; });
  show->Play();
  Step(0.1f);
  // The other direction: the toolkit's tweens are killed 0.1 s into a scene tween of 0.2 s, which
  // must still finish in the next step.
  UITweens().KillAll();
  Step(0.15f);
  // The count is 1 and not 2 because the scene tween killed earlier never ran its completion; only
  // the second one did.
  EXPECT_EQ(sceneDone, 1);
  EXPECT_FLOAT_EQ(sceneValue, 1);
}

TEST_F(Panel, PlayWithTimesAndDelayAndReverse) {
  Transition* pulse = panel->GetTransition("EffPulse");
  ASSERT_NE(pulse, nullptr);
  int grows = 0, backs = 0, done = 0;
  pulse->SetHook("grow", [&] { ++grows; });
  pulse->SetHook("back", [&] { ++backs; });
  // The delay ends at 0.1 s. The steps below bring the clock to 0.05, 0.2, 0.3, 0.51 and 0.96 s,
  // which is 0.1, 0.2, 0.41 and 0.86 s of play after the first.
  pulse->Play(2, 0.1f, [&] { ++done; });
  Step(0.05f);
  EXPECT_EQ(grows, 0);  // still waiting
  EXPECT_FLOAT_EQ(badge->ScaleX(), 1);
  Step(0.15f);  // 0.1 into the first play: halfway up
  EXPECT_EQ(grows, 1);
  EXPECT_NEAR(badge->ScaleX(), 1.1f, 0.01f);
  Step(0.1f);  // at the top of the yoyo
  EXPECT_NEAR(badge->ScaleX(), 1.2f, 0.01f);
  Step(0.21f);  // past the end of the first play
  EXPECT_EQ(backs, 1);
  // The second play has crossed "grow" by 0.51 s, so the delay comes once before the first play
  // and is not repeated between plays.
  EXPECT_EQ(grows, 2);
  EXPECT_EQ(done, 0);
  Step(0.45f);
  EXPECT_EQ(backs, 2);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(badge->ScaleX(), 1);

  // Backwards: from the end values to the start values.
  Transition* show = panel->GetTransition("EffShow");
  bool reversed = false;
  // Like a forward play, the reverse one sets its first values at once, here those of the
  // timeline's end.
  show->PlayReverse([&] { reversed = true; });
  EXPECT_FLOAT_EQ(panel->ScaleX(), 1);
  EXPECT_FLOAT_EQ(panel->Alpha(), 1);
  Step(0.35f);
  EXPECT_TRUE(reversed);
  EXPECT_FLOAT_EQ(panel->ScaleX(), 0.3f);
  EXPECT_FLOAT_EQ(panel->Alpha(), 0);
}

TEST_F(Panel, StopJumpsToTheEndOrStaysAndRunsTheCallbackWhenAsked) {
  Transition* show = panel->GetTransition("EffShow");
  // A scale of -1 means that the panel keeps whatever scale it had when stopped, as no fixed
  // number is expected then.
  struct Case {
    bool setToComplete, processCallback;
    float scale;  // after stopping 0.1 s in
    bool called;
  } cases[] = {{true, false, 1, false}, {true, true, 1, true}, {false, true, -1, true}, {false, false, -1, false}};
  for (const Case& c : cases) {
    bool called = false;
    // Every case replays the same transition; Play puts the start values back, so the state left
    // by the previous case does not matter.
    show->Play([&] { called = true; });
    Step(0.1f);
    // Read before Stop, which may move the panel to its end values.
    float midway = panel->ScaleX();
    show->Stop(c.setToComplete, c.processCallback);
    EXPECT_FALSE(show->Playing());
    EXPECT_FLOAT_EQ(panel->ScaleX(), c.scale < 0 ? midway : c.scale);
    EXPECT_EQ(called, c.called);
    Step(0.5f);
    EXPECT_EQ(called, c.called);  // the play does not go on
  }
  show->Stop();  // not playing: nothing
}

TEST_F(Panel, HooksMayStopOrReplayTheirTransition) {
  Transition* pulse = panel->GetTransition("EffPulse");
  int grows = 0;
  // The count guards against endless recursion: only the first crossing replays, and the restarted
  // play crosses the label once more, which gives 2.
  pulse->SetHook("grow", [&] {
    if (++grows == 1) pulse->Play();  // starts over from inside its own hook
  });
  pulse->Play();
  Step(1);
  EXPECT_EQ(grows, 2);
  pulse->SetHook("grow", [&] { pulse->Stop(false, false); });
  pulse->Play();
  // No step lies between Play and this check, so the hook ran inside Play itself. Code that calls
  // Play must expect the transition to be stopped already when it returns.
  EXPECT_FALSE(pulse->Playing());
}

TEST(Transition, NestedTransitionsPlayWithTheirParent) {
  gui_test::SampleGui s;
  auto dialog = UIPackage::CreateObject("PkgSample", "Dialog");
  auto* panel = dialog->As<GComponent>()->GetChild<GComponent>("Content");
  dialog->As<GComponent>()->GetTransition("EffIn")->Play();
  // The nested transition starts within the parent's Play call, with its own start values applied.
  // The dialog was never added to the root, so playing by hand does not depend on that.
  EXPECT_TRUE(panel->GetTransition("EffShow")->Playing());
  EXPECT_FLOAT_EQ(panel->ScaleX(), 0.3f);
  Step(0.4f);
  EXPECT_FLOAT_EQ(panel->ScaleX(), 1);
}

TEST(Transition, AutoPlaySetsShakesAndColours) {
  gui_test::SampleGui s;
  const char* json = R"({"format": 1, "id": "an1mpkg0", "name": "PkgAnim", "items": [
    {"id": "c", "type": "component", "name": "Spinner", "size": [100, 100],
     "children": [
       {"id": "dot", "type": "graph", "shape": "circle", "fillColor": "#FFFFFF", "xy": [10, 10], "size": [20, 20]},
       {"id": "tip", "type": "text", "text": "hi", "visible": false}
     ],
     "transitions": [
       {"name": "auto_spin", "autoPlay": true, "autoPlayTimes": -1,
        "items": [{"time": 0, "target": "dot", "type": "rotation", "duration": 1, "ease": "Linear", "start": 0, "end": 360}]},
       {"name": "Flash",
        "items": [{"time": 0, "target": "dot", "type": "color", "duration": 0.2, "ease": "Linear", "start": "#FFFFFF", "end": "#000000"},
                  {"time": 0.1, "target": "tip", "type": "visible", "value": true},
                  {"time": 0, "target": "dot", "type": "shake", "value": {"amplitude": 5, "duration": 0.2}},
                  {"time": 0.2, "type": "sound", "value": {"path": "Assets/AssetBundle/Audio/pop.ogg", "volume": 0.5}}]}
     ]}
  ]})";
  // The empty reader is enough because the package has no image items, the only kind whose file is
  // read while parsing.
  ASSERT_NE(UIPackage::AddPackage(json, "UI/PkgAnim/PkgAnim", {}), nullptr);
  std::vector<std::string> sounds;
  s.gui.SetSoundPlayer([&](const std::string& path, float volume) {
    sounds.push_back(path);
    EXPECT_FLOAT_EQ(volume, 0.5f);
  });
  auto obj = UIPackage::CreateObject("PkgAnim", "Spinner");
  auto* comp = obj->As<GComponent>();
  GObject* dot = comp->GetChild("dot");
  Transition* spin = comp->GetTransition("auto_spin");
  EXPECT_FALSE(spin->Playing());  // not on the root yet
  s.gui.Root().AddChild(obj);
  EXPECT_TRUE(spin->Playing());
  // One turn a second, so 1.25 s gives 450 degrees: a full loop and then 90 degrees of the next.
  Step(1.25f);
  EXPECT_NEAR(dot->Rotation(), 90, 2);  // looping
  // The local shared pointer keeps the component alive after its removal, so comp, dot and the
  // transitions can still be used below.
  s.gui.Root().RemoveChild(obj.get());
  EXPECT_FALSE(spin->Playing());

  Transition* flash = comp->GetTransition("Flash");
  flash->Play();
  Step(0.05f);
  EXPECT_NE(dot->XY(), Vec2(10, 10));  // shaking
  EXPECT_FALSE(comp->GetChild("tip")->Visible());
  Step(0.1f);
  EXPECT_TRUE(comp->GetChild("tip")->Visible());
  // At 0.15 s of a 0.2 s fade from white to black, red is 1 - 0.75 = 0.25.
  EXPECT_LT(dot->GetColor().r, 0.5f);
  // Now at 0.25 s, past the shake's end and the sound item at 0.2 s: the shake offset must be gone
  // without a trace and the sound played exactly once.
  Step(0.1f);
  EXPECT_EQ(dot->XY(), Vec2(10, 10));  // put back
  EXPECT_EQ(sounds, (std::vector<std::string>{"Assets/AssetBundle/Audio/pop.ogg"}));
}

}  // namespace
}  // namespace engine
