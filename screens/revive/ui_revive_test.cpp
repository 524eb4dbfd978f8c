// The revive dialog over the game's "Revive" item and a real profile: coins, the video
// reward, and a single way out.
#include "screens/revive/ui_revive.h"

#include <gtest/gtest.h>

#include "data/profile_test_support.h"
#include "data/revive_data.h"
#include "engine/gui/gtween.h"
#include "engine/gui/gui_test_support.h"
#include "engine/gui/ui_object_factory.h"
#include "framework/ui_system.h"
#include "ui/PkgCommon/UI_BtnClose.h"
#include "ui/PkgCommon/UI_WidgetRevive.h"
#include "ui/ingame/create_widget.h"
#include "ui/views/all_package_binders.h"
#include "ui/views/built_ui_packages.h"

namespace tessary {
namespace {

class ReviveTest : public testing_profile::ProfileTest {
 protected:
  void Open(int64_t coins, std::function<void()> complete = {}) {
    Launch();
    views_test::BindAllPackages();
    engine::UIObjectFactory::SetPackageItemExtension<UIRevive>(std::string(PkgCommon::UI_Revive::URL));
    revive = CreateWidget<UIRevive>("PkgCommon", "Revive");
    ASSERT_NE(revive, nullptr);
    packages.Gui().Root().AddChild(revive);
    // Injection has to precede OnCreate, which subscribes to the bus and asks the ad port whether
    // a video is ready.
    scene->container.Inject(*revive);
    // AddGold takes a difference, so the current coins are subtracted to land on the exact amount:
    // with 50 in the profile, Open(200) adds 150.
    scene->profile->AddGold(coins - scene->profile->Coin(), "test", false);
    // The tests compare against this count, taken before the dialog can add or spend a life.
    lives = scene->hp->HpEntity().Num;
    revive->OnCreate(std::make_shared<ReviveData>("Main", std::move(complete)));
  }
  void TearDown() override {
    // Direct calls drive the dialog here, without the router, so the test itself must close it to
    // end the reward subscription while the scene still exists.
    if (revive) revive->OnClose(nullptr);
    packages.Gui().Root().RemoveChildren(0, -1, true);
    // Tweens are global state; an exit scale left running would carry over into the next test.
    engine::UITweens().KillAll();
    ProfileTest::TearDown();
  }
  std::vector<std::string> Screens() const {
    std::vector<std::string> out;
    for (const auto& s : scene->signals.screens)
      out.push_back(s.Name + (s.eState == EState::EClose ? " close" : " show"));
    return out;
  }

  views_test::BuiltUiPackages packages;
  std::shared_ptr<UIRevive> revive;
  int32_t lives = 0;
};

TEST_F(ReviveTest, TwoHundredCoinsBuyALifeAndStartTheLevelOnce) {
  Open(200);
  revive->OnCoinClick();
  revive->OnCoinClick();  // a second tap during the exit buys nothing
  // One second is longer than the exit animation, so the life has been spent and the signals fired
  // by the time of the checks.
  engine::gui_test::Step(1.0f);
  EXPECT_EQ(scene->profile->Coin(), 0);
  EXPECT_EQ(scene->hp->HpEntity().Num, lives);  // one bought, one spent
  EXPECT_EQ(Screens(), (std::vector<std::string>{"Revive close"}));
  ASSERT_EQ(scene->signals.starts.size(), 1u);
  EXPECT_EQ(scene->signals.starts[0].Type, GameType::Common);
}

// With 199 coins the dialog closes and shows "Main", the previous screen that Open passes in. The
// exit is the same animation, but its follow-up touches neither coins nor lives.
TEST_F(ReviveTest, OneCoinShortGoesBackWithNothingSpent) {
  Open(199);
  revive->OnCoinClick();
  engine::gui_test::Step(1.0f);
  EXPECT_EQ(scene->profile->Coin(), 199);
  EXPECT_EQ(scene->hp->HpEntity().Num, lives);
  EXPECT_EQ(Screens(), (std::vector<std::string>{"Revive close", "Main show"}));
  EXPECT_TRUE(scene->signals.starts.empty());
}

TEST_F(ReviveTest, OnlyTheRevivePlacementsRewardCountsAndRunsTheAction) {
  int completed = 0;
  // Starting with 0 coins shows that the video path does not depend on the balance.
  Open(0, [&] { ++completed; });
  auto* bus = scene->container.Resolve<engine::SignalBus>();
  bus->Fire(RewardADSignal{"other", ADStatus::REWARD});
  bus->Fire(RewardADSignal{UIRevive::kPlace, ADStatus::CLOSE});
  // Neither the other placement nor the CLOSE status may start the exit, otherwise the real reward
  // below would be ignored.
  EXPECT_FALSE(revive->IsLeaving());
  bus->Fire(RewardADSignal{UIRevive::kPlace, ADStatus::REWARD});
  bus->Fire(RewardADSignal{UIRevive::kPlace, ADStatus::REWARD});
  engine::gui_test::Step(1.0f);
  // Five lives are added and one is spent on the start, a net gain of 4. Had the second reward
  // counted, the gain would be 9.
  EXPECT_EQ(scene->hp->HpEntity().Num, lives + UIRevive::kVideoLives - 1);
  EXPECT_EQ(completed, 1);
  // The action given to Open ran in place of the usual start signal, so none is recorded.
  EXPECT_TRUE(scene->signals.starts.empty());
}

}  // namespace
}  // namespace tessary
