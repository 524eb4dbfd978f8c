#include "screens/screen_service_adapters.h"

#include <gtest/gtest.h>

#include "engine/di/container.h"

namespace tessary {
namespace {

// Without the ad and tutorial services the screens' ports give their safe answers; the level
// end's callback is never lost, and the gift box's cash module is closed.
TEST(ScreenServiceAdapters, WithoutTheServicesTheLevelEndGoesOnAndNoVideoIsReady) {
  engine::Container c;
  BindScreenServiceAdapters(c);
  c.Start();
  int ended = 0;
  c.Resolve<IGameScreenAds>()->ShowInterstitial(1, [&] { ++ended; });
  c.Resolve<IGameScreenAds>()->ShowInterstitial(1, {});
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(c.Resolve<IGameScreenTutorial>()->HasTutorial(1, GameType::Common));
  EXPECT_FALSE(c.Resolve<IReviveAds>()->IsRewardADReady());
  c.Resolve<IReviveAds>()->ShowRewardedVideo("revive_ad");
  // The cash module is closed and its daily reward has nothing to wait for.
  EXPECT_FALSE(c.Resolve<IGiftCashReward>()->HasQo());
  EXPECT_TRUE(c.Resolve<IGiftCashReward>()->DailyReward().IsCompleted());
  c.Dispose();
}

}  // namespace
}  // namespace tessary
