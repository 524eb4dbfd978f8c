/*
 * Runs a TutorialController inside a real GiftScene and checks what it sends, saves and answers.
 * Launch is the way in: it writes a profile and a guide to the save database, builds the scene
 * over them, subscribes Heard to the scene's signal bus and hands back the controller. The tests
 * then call steps and compare the recorded signals, the trace count and the guide read back from
 * the database. Launch has to run before a step is called, since the controller and the bus belong
 * to the scene it builds.
 */
#include "services/tutorial_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/global_const.h"
#include "data/global_entity.h"
#include "data/newer_guide_entity.h"
#include "data/signals.h"
#include "engine/di/signal_bus.h"
#include "services/gifts_test_support.h"

namespace tessary {
namespace {

using testing_gifts::Databases;
using testing_gifts::GiftScene;

// Stands in for the trace port so a test can count the calls. The hint row below expects one call
// to T0A_F, the shuffle and spyglass rows none.
struct CountingTrace : ITutorialTrace {
  int ends = 0;
  void T0A_F() override { ++ends; }
};

// What the overlay and the board hear, in order: "T<type>.<no>" for a step, "lock"/"unlock".
struct Heard {
  std::vector<TutorialSignal> steps;
  std::vector<std::string> order;
  // Both handlers capture this, so the Heard object must stay at its address while the bus can
  // still call it. Emptying or reassigning its vectors is fine.
  void Listen(engine::SignalBus& bus) {
    bus.Subscribe<TutorialSignal>([this](TutorialSignal& s) {
      steps.push_back(s);
      // Prop has the value 1, so the shuffle tutorial's end, number 102, is recorded as "T1.102".
      // Locks go into the same list, which lets one comparison check the order across both signal
      // types.
      order.push_back("T" + std::to_string(int(s.TutorialType)) + "." + std::to_string(s.TutorialNo));
    });
    bus.Subscribe<GameLockSignal>(
        [this](GameLockSignal& s) { order.push_back(s.Touchable ? "unlock" : "lock"); });
  }
};

class TutorialControllerTest : public ::testing::Test {
 protected:
  // The profile and guide are stored before the scene is built, so they are already in place for
  // whatever reads them during construction. Listening starts after it, so signals sent while the
  // scene is being built are not recorded.
  TutorialController& Launch(int32_t currentLevel, bool firstTutorialDone,
                             NewerGuideEntity guide = NewerGuideEntity::CreateDefault()) {
    GlobalEntity profile = GlobalEntity::CreateDefault();
    profile.CurrentLevel = currentLevel;
    profile.UnlockMaxLevel = currentLevel;
    profile.FirstTutorial = firstTutorialDone;
    dbs.save->GetCollection<GlobalEntity>().Upsert(profile);
    dbs.save->GetCollection<NewerGuideEntity>().Upsert(guide);
    scene = std::make_unique<GiftScene>(dbs, [this](engine::Container& c) {
      c.BindInstance<ITutorialTrace>(trace);
      c.Bind<TutorialController>().As<IBoardTutorial, IInstTutorial, IParrotTutorialState>();
    });
    heard.Listen(*scene->container.Resolve<engine::SignalBus>());
    return *scene->container.Resolve<TutorialController>();
  }
  // Reads the guide from the database and not from the controller, so a flag seen here was really
  // stored. A missing row gives a default-constructed entity.
  NewerGuideEntity SavedGuide() {
    return dbs.save->GetCollection<NewerGuideEntity>().FindById(1).value_or(NewerGuideEntity{});
  }

  // Members are destroyed in reverse order, so dbs and trace, which the scene uses, must stay
  // declared above it to outlive it.
  Databases dbs;
  CountingTrace trace;
  std::unique_ptr<GiftScene> scene;
  Heard heard;
};

TEST_F(TutorialControllerTest, WhichLevelsHaveATutorial) {
  // currentLevel is the player's saved progress, level the one being asked about. The two can
  // differ: "spyglass at 6" asks about level 6 while the profile is still at 1.
  struct Row {
    const char* name;
    int32_t currentLevel;
    bool firstDone;
    bool shuffleDone;
    int32_t level;
    GameType type;
    bool tutorial, propTutorial;
  };
  // Only the shuffle flag varies here. With it set, level 3 answers false while 6 and 25 still
  // answer true, so the flags are judged separately. The first level's tutorial is not a prop one,
  // hence true and false in the first row.
  const std::vector<Row> rows = {
      {"first level pending", 1, false, false, 1, GameType::Common, true, false},
      {"first level, daily", 1, false, false, 1, GameType::Daily, false, false},
      {"first level done", 1, true, false, 1, GameType::Common, false, false},
      {"shuffle at 3", 1, true, false, 3, GameType::Common, true, true},
      {"shuffle at 3, daily", 1, true, false, 3, GameType::Daily, false, false},
      {"shuffle ended", 1, true, true, 3, GameType::Common, false, false},
      {"spyglass at 6", 1, true, true, 6, GameType::Common, true, true},
      {"hint at 25", 1, true, true, 25, GameType::Common, true, true},
      {"level 7 never", 1, true, false, 7, GameType::Common, false, false},
      // Every prop counts as unlocked once the current level is above 1.
      {"past level 1: 3", 2, true, false, 3, GameType::Common, false, false},
      {"past level 1: 6", 9, true, false, 6, GameType::Common, false, false},
      {"past level 1: 25", 9, true, false, 25, GameType::Common, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    NewerGuideEntity guide = NewerGuideEntity::CreateDefault();
    guide.HasShowProp1 = row.shuffleDone;
    // Destroys the old scene first. The assignment in Launch builds the new scene before it
    // releases the old one, so without this two scenes would share the databases for a moment.
    scene.reset();
    TutorialController& tutorial = Launch(row.currentLevel, row.firstDone, guide);
    EXPECT_EQ(tutorial.HasTutorial(row.level, row.type), row.tutorial);
    EXPECT_EQ(tutorial.HasPropTutorial(row.type, row.level), row.propTutorial);
  }
}

TEST_F(TutorialControllerTest, EachStepSendsItsSignal) {
  TutorialController& t = Launch(1, false);
  const engine::Vec2 tip{1, 2};
  const engine::Vec2 button{3, 4};
  struct Step {
    std::function<void()> call;
    TutorialType type;
    int32_t no;
    std::string message;
    engine::Vec2 msg;
    // A button at (3, 4) is expected as the arrow (3, 4, 0); steps without an arrow expect the
    // zero vector.
    engine::Vec3 arrow;
    int32_t gameNo;  // GameTutorialNo after the call
  };
  // One controller runs through all rows, so their order counts. The four game steps raise the
  // number from 1 to 4, and the later rows expect it to stay at 4.
  const std::vector<Step> steps = {
      {[&] { t.ShowGame1Tutorial(tip, "Swipe"); }, TutorialType::Game, 1, "Swipe", tip, {}, 1},
      {[&] { t.ShowGame2Tutorial(tip); }, TutorialType::Game, 2, "", tip, {}, 2},
      {[&] { t.ShowGame3Tutorial(tip, "Great"); }, TutorialType::Game, 3, "Great", tip, {}, 3},
      {[&] { t.ShowGame4Tutorial(tip); }, TutorialType::Game, 4, "", tip, {}, 4},
      {[&] { t.ResetTutorialStep1(tip, button); },
       TutorialType::Prop,
       101,
       TutorialController::kShuffleTip,
       tip,
       {3, 4, 0},
       4},
      {[&] { t.TipTutorialStep1(tip, button); },
       TutorialType::Prop,
       201,
       TutorialController::kHintTip,
       tip,
       {3, 4, 0},
       4},
      {[&] { t.SearchTutorialStep1(tip, button); },
       TutorialType::Prop,
       301,
       TutorialController::kSpyglassTip,
       tip,
       {3, 4, 0},
       4},
      {[&] { t.DailyTutorial1(tip); }, TutorialType::Daily, 1, "", tip, {}, 4},
      {[&] { t.DailyTutorial2(); }, TutorialType::Daily, 2, "", {}, {}, 4},
      {[&] { static_cast<IInstTutorial&>(t).ShowInstADTutorial(); }, TutorialType::InstAD, 1, "", {}, {}, 4},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    const Step& step = steps[i];
    heard.steps.clear();
    step.call();
    // Stops the test here when nothing was sent, because front() on an empty vector is undefined.
    ASSERT_EQ(heard.steps.size(), 1u);
    const TutorialSignal& s = heard.steps.front();
    EXPECT_EQ(s.TutorialType, step.type);
    EXPECT_EQ(s.TutorialNo, step.no);
    EXPECT_EQ(s.Message, step.message);
    EXPECT_EQ(s.MsgPosition, step.msg);
    EXPECT_EQ(s.ArrowPosition, step.arrow);
    EXPECT_FALSE(s.IsGotIt);
    EXPECT_EQ(t.GameTutorialNo(), step.gameNo);
  }
}

TEST_F(TutorialControllerTest, EndingAPropTutorialSavesItsFlagThenUnlocksTheBoard) {
  struct Row {
    const char* name;
    std::function<void(TutorialController&)> end;
    int32_t no;
    bool gotIt;
    // A pointer to member, so one loop can check a different flag of the saved guide for each row.
    bool NewerGuideEntity::*flag;
    int traced;
  };
  const std::vector<Row> rows = {
      {"shuffle", [](TutorialController& t) { t.ResetTutorialStep2(true); }, 102, true,
       &NewerGuideEntity::HasShowProp1, 0},
      {"hint", [](TutorialController& t) { t.TipTutorialStep2(false); }, 202, false,
       &NewerGuideEntity::HasShowProp2, 1},
      {"spyglass", [](TutorialController& t) { t.SearchTutorialStep2(true); }, 302, true,
       &NewerGuideEntity::HasShowProp3, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The scene goes before the databases it was built over are replaced. Fresh databases keep one
    // row's saved flag from reaching the next, which the sum of flags below depends on.
    scene.reset();
    dbs = Databases{};
    heard = Heard{};
    trace.ends = 0;
    TutorialController& t = Launch(1, true);
    row.end(t);
    EXPECT_EQ(heard.order, (std::vector<std::string>{"T1." + std::to_string(row.no), "unlock"}));
    ASSERT_EQ(heard.steps.size(), 1u);
    EXPECT_EQ(heard.steps[0].IsGotIt, row.gotIt);
    const NewerGuideEntity saved = SavedGuide();
    EXPECT_TRUE(saved.*row.flag);
    // The sum must be exactly 1: the right flag is set and no other one was touched.
    EXPECT_EQ(int(saved.HasShowProp1) + saved.HasShowProp2 + saved.HasShowProp3 + saved.HasShowProp4, 1);
    EXPECT_EQ(trace.ends, row.traced);
    // The ended tutorial's level no longer has one.
    EXPECT_FALSE(t.HasTutorial(row.no == 102 ? 3 : row.no == 302 ? 6 : 25, GameType::Common));
  }
}

TEST_F(TutorialControllerTest, TheParrotChainRunsOnlyInOrder) {
  TutorialController& t = Launch(1, true);
  const IParrotTutorialState& state = t;
  const engine::Vec2 tip{5, 6};
  const engine::Vec2 button{7, 8};
  // Out of order: nothing fires, step 3 still remembers its positions.
  t.ParrotTutorialStep4();
  t.ParrotTutorialStep2();
  t.ParrotTutorialStep3(tip, button);
  t.ParrotTutorialStep5();
  EXPECT_TRUE(heard.order.empty());
  EXPECT_EQ(state.ParrotTutorialNo(), 0);

  struct Step {
    std::function<void()> call;
    int32_t no;  // ParrotTutorialNo after; 0 when the chain has ended
    std::vector<std::string> heard;
  };
  // The rows are one continuous run, with calls made too early or repeated in between; those
  // expect an empty list and an unchanged number. The early step 3 passes (9, 9), which the valid
  // step 3 must later replace.
  const std::vector<Step> chain = {
      {[&] {
         t.ParrotTutorialStep1({1, 1}, {2, 2});
       },
       401,
       {"T1.401"}},
      {[&] {
         t.ParrotTutorialStep3({9, 9}, {9, 9});
       },
       401,
       {}},  // too early
      {[&] { t.ParrotTutorialStep2(); }, 402, {"T1.402"}},
      {[&] { t.ParrotTutorialStep2(); }, 402, {}},
      {[&] { t.ParrotTutorialStep3(tip, button); }, 403, {"T1.403"}},
      {[&] { t.ParrotTutorialStep4(); }, 404, {"T1.404"}},
      {[&] { t.ParrotTutorialStep5(); }, 0, {"T1.405", "unlock"}},
      {[&] { t.ParrotTutorialStep5(); }, 0, {}},
  };
  for (size_t i = 0; i < chain.size(); ++i) {
    SCOPED_TRACE(i);
    // Clears order but leaves steps to grow, so that after the loop steps[0] is 401 and steps[3]
    // is 404.
    heard.order.clear();
    chain[i].call();
    EXPECT_EQ(heard.order, chain[i].heard);
    EXPECT_EQ(state.ParrotTutorialNo(), chain[i].no);
  }
  // Step 4 reuses step 3's positions; the first step's message is the parrot tip.
  ASSERT_EQ(heard.steps.size(), 5u);
  EXPECT_EQ(heard.steps[0].Message, std::string(GlobalConst::LanParrotTutorialTip));
  EXPECT_EQ(heard.steps[3].MsgPosition, tip);
  EXPECT_EQ(heard.steps[3].ArrowPosition, (engine::Vec3{7, 8, 0}));
  EXPECT_TRUE(SavedGuide().HasShowProp4);
}

TEST_F(TutorialControllerTest, TheBonusWordStepLocksTheBoardFirst) {
  TutorialController& t = Launch(2, true);
  static_cast<IBoardTutorial&>(t).ShowGainBoundsTutorial();
  // The lock and the step share one list, so this comparison fails if the step is sent before the
  // lock.
  EXPECT_EQ(heard.order, (std::vector<std::string>{"lock", "T3.1"}));
}

}  // namespace
}  // namespace tessary
