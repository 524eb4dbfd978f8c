/*
 * Connects the screens' ports to the ad, tutorial and cash services. Each adapter looks its
 * service up in Inject and keeps a plain pointer, null when the container has none. Calls are then
 * passed on, or answered with false, a no-op or an immediate callback, so the screens need no null
 * checks of their own.
 */
#include "screens/screen_service_adapters.h"

#include <optional>

#include "engine/di/container.h"
#include "screens/main/ui_main_data.h"
#include "services/ad_controller.h"
#include "services/qo_controller.h"
#include "services/tutorial_controller.h"

namespace tessary {

void GameScreenAdsAdapter::Inject(engine::Container& container) { _ads = container.TryResolve<ADController>(); }

void GameScreenAdsAdapter::ShowInterstitial(int32_t type, std::function<void()> callback) {
  if (_ads) {
    _ads->ShowInterstitial(type, std::move(callback));
  } else if (callback) {
    // The caller continues from this callback, so it has to run even when there is no ad to show.
    // An empty callback is allowed.
    callback();
  }
}

void GameScreenTutorialAdapter::Inject(engine::Container& container) {
  _tutorial = container.TryResolve<TutorialController>();
}

// Picks the tutorial by prop: 1 is reset, 2 is tip, 3 is search. With prop 2, TipTutorialStep1
// gets both positions unchanged; another number does nothing.
void GameScreenTutorialAdapter::PropTutorialStep1(int32_t prop, engine::Vec2 tip, engine::Vec2 button) {
  if (!_tutorial) return;
  if (prop == 1) _tutorial->ResetTutorialStep1(tip, button);
  else if (prop == 2) _tutorial->TipTutorialStep1(tip, button);
  else if (prop == 3) _tutorial->SearchTutorialStep1(tip, button);
}

bool GameScreenTutorialAdapter::HasTutorial(int32_t level, GameType type) const {
  return _tutorial && _tutorial->HasTutorial(level, type);
}

void ReviveAdsAdapter::Inject(engine::Container& container) { _ads = container.TryResolve<ADController>(); }

bool ReviveAdsAdapter::IsRewardADReady() const { return _ads && _ads->IsRewardADReady(); }

void ReviveAdsAdapter::ShowRewardedVideo(const std::string& placeId) {
  if (_ads) _ads->ShowRewardedVideo(placeId, std::nullopt, false, false);
}

void GiftCashRewardAdapter::Inject(engine::Container& container) { _qo = container.TryResolve<QoController>(); }

bool GiftCashRewardAdapter::HasQo() const { return _qo && _qo->HasQo(); }

engine::Task<> GiftCashRewardAdapter::DailyReward() {
  // Without the service the coroutine ends without suspending, so a caller awaiting it goes
  // straight on.
  if (_qo) co_await _qo->DailyReward();
}

// Binds each adapter as a single instance under its port's interface. MainRunState has no port and
// is bound as itself, one shared object per container.
void BindScreenServiceAdapters(engine::Container& container) {
  container.Bind<GameScreenAdsAdapter>().As<IGameScreenAds>().AsSingle();
  container.Bind<GameScreenTutorialAdapter>().As<IGameScreenTutorial>().AsSingle();
  container.Bind<ReviveAdsAdapter>().As<IReviveAds>().AsSingle();
  container.Bind<GiftCashRewardAdapter>().As<IGiftCashReward>().AsSingle();
  container.Bind<MainRunState>().AsSingle();
}

}  // namespace tessary
