/*
 * Drives the ad service through a fake game scene and checks what reaches the ad network, the
 * screens, the tips, the profile and the reward signals. Tests set the profile and the fake
 * network's settings, make a request, then step frames, because SDK events and delayed rewards
 * arrive on the frame loop. The frame counts and the order of the steps are therefore part of what
 * is tested. Time limits are checked on both sides of their boundary, and table tests build a
 * fresh scene for each row.
 */
#include "services/ad_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/shop_config.h"
#include "data/time_helper.h"
#include "services/service_ports.h"
#include "services/services_test_support.h"

namespace tessary {
namespace {

using testing_services::ServiceScene;
using testing_services::ServiceTest;

struct FakeTutorial : IInstTutorial {
  int shown = 0;
  void ShowInstADTutorial() override { ++shown; }
};

// Start builds a scene with the tutorial port bound and leaves the service in ad; tests that must
// prepare the profile before start-up call Make themselves and do not use ad.
class AdTest : public ServiceTest {
 protected:
  ServiceScene& Start() {
    auto& s = Make([this](engine::Container& c) {
      c.BindInstance<IInstTutorial>(tutorial);
      c.Bind<ADController>();
    });
    s.Start();
    ad = s.Get<ADController>();
    s.Frame();  // the first loads are answered
    return s;
  }
  int64_t Now() const { return TimeHelper::GetTimeStamp(true); }
  // Keeps the order in which the signals were recorded, so comparing the whole list also catches a
  // duplicate or an extra outcome for that placement.
  std::vector<ADStatus> Statuses(const std::string& place) const {
    std::vector<ADStatus> out;
    for (const auto& r : scene->signals.rewards)
      if (r.PlaceID == place) out.push_back(r.ADStatus);
    return out;
  }

  // Bound by reference, so it has to outlive the scene that uses it; its count is not reset when a
  // new scene is made within one test.
  FakeTutorial tutorial;
  // Valid from Start until that scene is reset; the table tests get a new pointer from the next
  // Start.
  ADController* ad = nullptr;
};

// [SECTION] the interstitial gate

struct GateCase {
  const char* name;
  int32_t level;
  int32_t type;
  int64_t awaySeconds;  // since the app was left (type 0)
  bool removeAds;
  bool offerCooling;  // the exchange offer's cool-down has not passed
  // Stays empty for a wake-up that passes the gate: that opens InstTip, and the entry goes to the
  // network after the overlay is tapped.
  std::vector<std::string> shown;    // entries handed to the network after the rewarded loads
  std::vector<std::string> screens;  // screens opened
  int callbackRuns;
  // True while the level-end action waits for the player's answer to the exchange offer; the
  // callback has then run zero times.
  bool actionPending;
};

// The rows sit on the limits: level 15 is refused and 16 passes, and a return after 30 s passes
// while 31 s is too late. A refused level end still runs its callback, otherwise the game would
// not continue.
TEST_F(AdTest, TheGateLetsInterstitialsThroughByLevelReturnWindowAndRemoval) {
  const std::vector<GateCase> cases = {
      {"level 15 level end", 15, 1, 0, false, true, {}, {}, 1, false},
      {"level 16 level end", 16, 1, 0, false, true, {"level_pass"}, {}, 1, false},
      {"level 16 level end offers the exchange", 16, 1, 0, false, false, {}, {"InstTipPanel"}, 0, true},
      {"level 16 return after 30 s", 16, 0, 30, false, true, {}, {"InstTip"}, 0, false},
      {"level 16 return after 31 s", 16, 0, 31, false, true, {}, {}, 0, false},
      {"level 15 return at once", 15, 0, 0, false, true, {}, {}, 0, false},
      {"ads removed", 40, 1, 0, true, false, {}, {}, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& s = Start();
    s.profile->EntryLevel(c.level);
    if (c.removeAds) s.profile->SetRemoveADs(true);
    // Puts the next offer 100 s ahead, so a level end goes to the interstitial itself instead of
    // opening the exchange panel.
    if (c.offerCooling) s.profile->SetInstTipTime(Now() + 100);
    // The leaving time has to be stored before the clock moves; the advance then becomes the time
    // spent away.
    s.profile->SetLastActiveTime();
    engine::Wall().Advance(static_cast<double>(c.awaySeconds));
    int runs = 0;
    std::function<void()> callback;
    if (c.type == 1) callback = [&runs] { ++runs; };  // the app passes none on a return
    ad->ShowInterstitial(c.type, callback);
    EXPECT_EQ(s.ads.ShownEntries(), c.shown);
    EXPECT_EQ(s.signals.screens, c.screens);
    EXPECT_EQ(runs, c.callbackRuns);
    EXPECT_EQ(ad->HasPendingInstAction(), c.actionPending);
    const bool offered = c.screens == std::vector<std::string>{"InstTipPanel"};
    // The single false is expected just when the offer panel opens; the other rows must send no
    // lock signal.
    EXPECT_EQ(s.signals.locks, offered ? std::vector<bool>{false} : std::vector<bool>{});
    scene.reset();
  }
}

// The hide flag works once: the first return consumes it and opens nothing, the second is gated
// normally. Showing the wake-up ad sets it again, so coming back from that ad does not trigger
// another.
TEST_F(AdTest, TheFirstReturnAfterAnAdOrPurchaseIsSwallowedAndTheNextIsGated) {
  auto& s = Start();
  s.profile->EntryLevel(20);
  ad->HideInstAD();  // a purchase began
  s.profile->SetLastActiveTime();
  ad->ShowInterstitial(0, nullptr);
  EXPECT_TRUE(s.signals.screens.empty());
  EXPECT_FALSE(ad->HideInst());
  ad->ShowInterstitial(0, nullptr);
  EXPECT_EQ(s.signals.screens, std::vector<std::string>{"InstTip"});
  s.Bus().Fire(ADInstSignal{true});  // the overlay was tapped
  EXPECT_EQ(s.ads.ShownEntries(), std::vector<std::string>{"wake_up"});
  EXPECT_TRUE(ad->HideInst());
}

TEST_F(AdTest, AShownInterstitialStartsItsCoolDownAndTheFirstLevelEndOneTheTutorial) {
  auto& s = Start();
  s.profile->EntryLevel(20);
  // Keeps the exchange offer away for the whole test, so both level ends reach the interstitial's
  // own cool-down.
  s.profile->SetInstTipTime(Now() + 10000);
  ad->ShowInterstitial(1, nullptr);
  s.Frame();  // shown and closed
  // 120 is the run state's starting instADStamp, counted from the moment the ad is shown.
  EXPECT_EQ(s.profile->NextInstTime(), Now() + 120);
  EXPECT_EQ(tutorial.shown, 1);
  s.Frame();
  ad->ShowInterstitial(1, nullptr);  // still cooling down
  s.Frame();
  // The second request falls inside the 120 s, so the list keeps its one entry and the tutorial is
  // not shown again.
  EXPECT_EQ(s.ads.ShownEntries(), std::vector<std::string>{"level_pass"});
  EXPECT_EQ(tutorial.shown, 1);
}

// [SECTION] the exchange offer

TEST_F(AdTest, AnAcceptedExchangeContinuesAtOnceThenGivesAdFreeTimeAndItsTips) {
  auto& s = Start();
  s.profile->EntryLevel(20);
  int runs = 0;
  ad->ShowInterstitial(1, [&runs] { ++runs; });
  ASSERT_TRUE(ad->ExchangeOfferOpen());
  ad->ShowGameRewardAD();
  // The level continues on acceptance, before the video has played; the final check of runs proves
  // that the later reward does not run the action a second time.
  EXPECT_EQ(runs, 1);
  // Accepting replaces the 120 s interstitial cool-down with the exchange's ad-free length, 480 s.
  EXPECT_EQ(ad->RunState().instADStamp, 480);
  s.Frames(3);  // shown, closed with the reward, two frames
  ASSERT_EQ(Statuses("exchange_interstitial"), (std::vector<ADStatus>{ADStatus::SHOW, ADStatus::REWARD}));
  ASSERT_FALSE(s.signals.tips.empty());
  EXPECT_EQ(s.signals.tips.back().Message, "Enjoy your uninterrupted experience.");
  EXPECT_EQ(s.signals.tips.back().TipType, 3);
  // One end time is written to three profile fields, so interstitials and new offers are both held
  // back until the ad-free time is over.
  const int64_t freeUntil = Now() + 480;
  EXPECT_EQ(s.profile->RemoveInstTime(), freeUntil);
  EXPECT_EQ(s.profile->NextInstTime(), freeUntil);
  EXPECT_EQ(s.profile->NextInstTipTime(), freeUntil);
  EXPECT_TRUE(ad->AdFreeTimerRunning());
  // A frame counts as one second here: after 479 frames the start tip (type 3) is still the last
  // one, and frame 480 brings the end tip (type 4) and stops the timer.
  s.Frames(479);
  EXPECT_EQ(s.signals.tips.back().TipType, 3);
  s.Frame();
  EXPECT_EQ(s.signals.tips.back().TipType, 4);
  EXPECT_FALSE(ad->AdFreeTimerRunning());
  EXPECT_EQ(runs, 1);
}

TEST_F(AdTest, AnExchangeVideoThatFailsContinuesTheLevelAndGivesNoAdFreeTime) {
  auto& s = Start();
  s.profile->EntryLevel(20);
  int runs = 0;
  ad->ShowInterstitial(1, [&runs] { ++runs; });
  // Set after the offer has opened, so it affects the exchange video alone. A failed play yields
  // CLOSE without SHOW, and RemoveInstTime stays 0.
  s.ads.Settings().playFails = true;
  ad->ShowGameRewardAD();
  s.Frames(3);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(Statuses("exchange_interstitial"), std::vector<ADStatus>{ADStatus::CLOSE});
  EXPECT_EQ(s.profile->RemoveInstTime(), 0);
  EXPECT_FALSE(ad->AdFreeTimerRunning());
}

// Declining runs the kept action without showing an ad and delays the next offer by 1800 s. The
// next level end therefore skips the offer, hands over level_pass and runs its own callback,
// making two runs.
TEST_F(AdTest, ADeclinedExchangeStaysAwayForItsCoolDownAndContinues) {
  auto& s = Start();
  s.profile->EntryLevel(20);
  int runs = 0;
  ad->ShowInterstitial(1, [&runs] { ++runs; });
  ad->CloseTipAndShowInst();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(s.profile->NextInstTipTime(), Now() + 1800);
  EXPECT_TRUE(s.ads.ShownEntries().empty());
  ad->ShowInterstitial(1, [&runs] { ++runs; });  // no offer now: the interstitial itself
  EXPECT_EQ(s.ads.ShownEntries(), std::vector<std::string>{"level_pass"});
  EXPECT_EQ(runs, 2);
}

TEST_F(AdTest, AWakeUpWhileTheExchangeOfferIsOpenKeepsTheLevelEndAction) {
  auto& s = Start();
  s.profile->EntryLevel(20);
  // Makes the return recent enough to pass the 30 s window at level 20, so the open offer is what
  // stops the wake-up from replacing the kept action.
  s.profile->SetLastActiveTime();
  int runs = 0;
  ad->ShowInterstitial(1, [&runs] { ++runs; });
  ad->ShowInterstitial(0, nullptr);  // the app went to the background and came back
  EXPECT_TRUE(ad->HasPendingInstAction());
  ad->CloseTipAndShowInst();
  EXPECT_EQ(runs, 1);
}

TEST_F(AdTest, AnAdFreeTimeSavedBeforeARestartEndsWithItsTipAndOneInThePastHasNone) {
  for (int64_t left : {int64_t{5}, int64_t{-5}}) {
    SCOPED_TRACE(left);
    auto& s = Make([](engine::Container& c) { c.Bind<ADController>(); });
    // Has to be saved before Start, because start-up reads it to decide whether to resume the
    // timer.
    s.profile->SetRemoveInstTime(Now() + left);
    s.Start();
    EXPECT_EQ(s.Get<ADController>()->AdFreeTimerRunning(), left > 0);
    // Six frames outlast the 5 s that are left, so the resumed timer ends and gives its one tip;
    // with -5 no timer starts and no tip appears.
    s.Frames(6);
    EXPECT_EQ(s.signals.tips.size(), left > 0 ? 1u : 0u);
    scene.reset();
  }
}

// [SECTION] the reward rules

struct RewardCase {
  const char* name;
  // No settings behaves like 0: the network's finished flag decides. With 1 that flag is ignored,
  // and a click or more than 35 s of watching decides.
  std::optional<int32_t> clickReward;  // the placement's settings, none: no settings
  bool click;
  bool rewardFlag;
  float watchSeconds;
  ADStatus outcome;
};

TEST_F(AdTest, ARewardIsEarnedByFinishingOrForClickPlacementsByAClickOrMoreThan35Seconds) {
  const std::vector<RewardCase> cases = {
      {"no settings, finished", std::nullopt, false, true, 5, ADStatus::REWARD},
      {"no settings, skipped", std::nullopt, false, false, 5, ADStatus::CLOSE},
      {"finish placement, finished", 0, false, true, 5, ADStatus::REWARD},
      {"finish placement, clicked only", 0, true, false, 5, ADStatus::CLOSE},
      {"click placement, clicked", 1, true, false, 5, ADStatus::REWARD},
      {"click placement, finished without a click", 1, false, true, 10, ADStatus::CLOSE},
      {"click placement, 35 s", 1, false, true, 35, ADStatus::CLOSE},
      {"click placement, 36 s", 1, false, false, 36, ADStatus::REWARD},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& s = Start();
    s.ads.Settings().click = c.click;
    s.ads.Settings().reward = c.rewardFlag;
    s.ads.Settings().watchSeconds = c.watchSeconds;
    std::optional<CloudData> data;
    if (c.clickReward) {
      data = CloudData{};
      data->clickReward = *c.clickReward;
    }
    ad->ShowRewardedVideo("home_coin", data, false, false);
    // Covers the watching time at one second a frame, plus the frames for the start and the
    // delayed REWARD: 36 s gives 39 frames.
    s.Frames(static_cast<int>(c.watchSeconds) + 3);
    EXPECT_EQ(Statuses("home_coin"), (std::vector<ADStatus>{ADStatus::SHOW, c.outcome}));
    scene.reset();
  }
}

// The close falls in frame 1 and REWARD in frame 3. The refused revive_ad request in between must
// not disturb it, and the four extra frames show that the second close adds no second REWARD.
TEST_F(AdTest, RewardComesTwoFramesAfterTheCloseWithThePlacementOfThatVideoOnce) {
  auto& s = Start();
  s.ads.Settings().closeCount = 2;  // the network reports the close twice
  ad->ShowRewardedVideo("game_coin", std::nullopt, false, false);
  s.Frame();  // shown and closed
  EXPECT_EQ(Statuses("game_coin"), std::vector<ADStatus>{ADStatus::SHOW});
  ad->ShowRewardedVideo("revive_ad", std::nullopt, false, false);  // not ready yet: "NO ADS"
  EXPECT_EQ(s.signals.tips.back().Message, "NO ADS");
  s.Frame();
  EXPECT_EQ(Statuses("game_coin"), std::vector<ADStatus>{ADStatus::SHOW});
  s.Frame();
  EXPECT_EQ(Statuses("game_coin"), (std::vector<ADStatus>{ADStatus::SHOW, ADStatus::REWARD}));
  s.Frames(4);
  EXPECT_EQ(Statuses("game_coin"), (std::vector<ADStatus>{ADStatus::SHOW, ADStatus::REWARD}));
  EXPECT_TRUE(Statuses("revive_ad").empty());
}

// The new request changes the current placement while game_coin's REWARD is still waiting. In
// frame 3 both signals arrive, each under its own placement, because the pending reward holds the
// name taken at the close.
TEST_F(AdTest, ALaterRequestDoesNotTakeOverAPendingReward) {
  auto& s = Start();
  ad->ShowRewardedVideo("game_coin", std::nullopt, false, false);
  s.Frame();  // closed with the reward; REWARD waits two frames
  s.Frame();  // a new video loaded
  ad->ShowRewardedVideo("shop_close_coin", std::nullopt, false, false);
  s.Frame();
  EXPECT_EQ(Statuses("game_coin"), (std::vector<ADStatus>{ADStatus::SHOW, ADStatus::REWARD}));
  EXPECT_EQ(Statuses("shop_close_coin"), std::vector<ADStatus>{ADStatus::SHOW});
}

TEST_F(AdTest, AVideoThatFailsToPlayAnswersClose) {
  auto& s = Start();
  s.ads.Settings().playFails = true;
  ad->ShowRewardedVideo("PROP_AD", std::nullopt, false, false);
  s.Frames(4);
  EXPECT_EQ(Statuses("PROP_AD"), std::vector<ADStatus>{ADStatus::CLOSE});
}

// With clickReward 1 and the click tip requested, the settings and the box flag go to the panel.
// The placement is remembered although nothing has been handed to the network yet.
TEST_F(AdTest, AClickPlacementWithTheClickTipOpensTheOfferPanelInsteadOfTheVideo) {
  auto& s = Start();
  CloudData data;
  data.clickReward = 1;
  data.amount = 50;
  ad->ShowRewardedVideo("game_gift_box", data, true, true);
  ASSERT_EQ(s.signals.panels.size(), 1u);
  EXPECT_EQ(s.signals.panels[0].AdName, "game_gift_box");
  EXPECT_TRUE(s.signals.panels[0].IsShowBox);
  EXPECT_EQ(s.signals.panels[0].CloudData->amount, 50);
  EXPECT_TRUE(s.ads.ShownEntries().empty());
  EXPECT_EQ(ad->RewardADPlace(), "game_gift_box");
}

// [SECTION] banner and lifetime

TEST_F(AdTest, TheBannerShowsAboveLevel20UntilAdRemovalIsBought) {
  auto& s = Make([](engine::Container& c) { c.Bind<ADController>(); });
  // The 21 increments come before Start, since the banner is shown during start-up for a level
  // above 20.
  for (int i = 0; i < 21; ++i) s.profile->CheckIncrementLevel();
  s.Start();
  EXPECT_TRUE(s.ads.BannerShown());
  EXPECT_EQ(s.ads.BannerAt(), engine::BannerPosition::Bottom);
  ShopConfigData item;
  item.removeads = 1;
  s.Bus().Fire(PurchaseSignal{"noads", std::make_shared<ShopConfigData>(item), nullptr});
  EXPECT_FALSE(s.ads.BannerShown());
}

// The two routines are the 100 s timer and the waiting REWARD. After Dispose, 200 frames would be
// enough for both to finish, so the single SHOW and the empty tip list prove they were ended.
TEST_F(AdTest, DisposeEndsTheAdFreeTimerThePendingRewardAndTheListeners) {
  auto& s = Start();
  s.profile->SetRemoveInstTime(Now() + 100);
  ad->ShowRemoveInstTimeTip();
  ad->ShowRewardedVideo("home_coin", std::nullopt, false, false);
  s.Frame();  // closed; REWARD pending
  ASSERT_EQ(ad->RoutineCount(), 2u);
  s.ads.Settings().watchSeconds = 1;
  s.Dispose();
  EXPECT_EQ(ad->RoutineCount(), 0u);
  s.ads.Show(engine::AdKind::Rewarded, "home_coin");  // a late network event reaches no one
  s.Frames(200);
  EXPECT_EQ(Statuses("home_coin"), std::vector<ADStatus>{ADStatus::SHOW});
  EXPECT_TRUE(s.signals.tips.empty());
}

}  // namespace
}  // namespace tessary
