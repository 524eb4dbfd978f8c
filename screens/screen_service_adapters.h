#pragma once
// The in-level screen's, the revive dialog's and the gift box's ports, answered by small adapters over the
// ad and tutorial services. Each adapter finds its service once, in Inject; without it the
// port's safe answer is given. The game scene binds them with BindScreenServiceAdapters.
#include <cstdint>
#include <functional>
#include <string>

#include "screens/game/game_screen_services.h"
#include "screens/gift/gift_cash_reward.h"
#include "screens/revive/revive_ads.h"

namespace engine {
class Container;
}  // namespace engine

namespace tessary {

class ADController;
class QoController;
class TutorialController;

// The level end's interstitial; without the ad service the callback runs at once.
class GameScreenAdsAdapter final : public IGameScreenAds {
 public:
  void Inject(engine::Container& container);
  void ShowInterstitial(int32_t type, std::function<void()> callback) override;

 private:
  ADController* _ads = nullptr;
};

class GameScreenTutorialAdapter final : public IGameScreenTutorial {
 public:
  void Inject(engine::Container& container);
  bool HasTutorial(int32_t level, GameType type) const override;
  void PropTutorialStep1(int32_t prop, engine::Vec2 tipPosition, engine::Vec2 buttonPosition) override;

 private:
  TutorialController* _tutorial = nullptr;
};

// The revive video: no placement settings, no click tip, no gift box.
class ReviveAdsAdapter final : public IReviveAds {
 public:
  void Inject(engine::Container& container);
  bool IsRewardADReady() const override;
  void ShowRewardedVideo(const std::string& placeId) override;

 private:
  ADController* _ads = nullptr;
};

// The gift box's cash gift over the cash bridge; without it the module is closed.
class GiftCashRewardAdapter final : public IGiftCashReward {
 public:
  void Inject(engine::Container& container);
  bool HasQo() const override;
  engine::Task<> DailyReward() override;

 private:
  QoController* _qo = nullptr;
};

void BindScreenServiceAdapters(engine::Container& container);

}  // namespace tessary
