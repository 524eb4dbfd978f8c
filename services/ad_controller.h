#pragma once
// The game scene's ad service: the banner, the interstitial gate ("wake_up" on a return to
// the app, "level_pass" after a won level), the exchange offer (one rewarded video for an
// ad-free while) and rewarded videos by placement, whose outcome every subscriber receives
// as RewardADSignal (SHOW and CLOSE at once, REWARD two frames after the close).
//
// Rules beyond the plain gate:
//  - Each video handed to the SDK has one outcome: the first close (or a play failure,
//    which answers CLOSE) ends it; a repeated close is logged and ignored. REWARD carries
//    the placement as it was when the video closed.
//  - While the exchange offer is open, a wake-up request changes nothing: the level-end
//    action kept for the offer's answer stays.
//  - Dispose ends the ad-free timer, a pending REWARD and the SDK listeners with the
//    subscriptions.
//
// A singleton of the game scene. Inject reads: the signal bus, GlobalDataController, the
// run state (AdRunState, start-up context), the ad facade (AdFacade; else one made over a
// bound engine::AdNetwork; else no ads), then the ports IServiceTrace, IAdPlacements and
// IInstTutorial (service_ports.h). Times are UTC seconds. Bound also as the board's IBoardAds.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "board/board_services.h"
#include "data/cloud_data.h"
#include "engine/di/lifecycle.h"
#include "engine/di/signal_bus.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_handle.h"
#include "engine/routine/routine_host.h"
#include "services/ad_facade.h"
#include "services/ad_run_state.h"

namespace engine {
class Container;
}

namespace tessary {

class GlobalDataController;
class IAdPlacements;
class IInstTutorial;
class IServiceTrace;
struct ADInstSignal;
struct PurchaseSignal;
struct RewardADSignal;

class ADController : public IBoardAds,
                     public engine::IInitializable,
                     public engine::IDisposable,
                     public RewardedVideoListener,
                     public InterstitialAdListener,
                     public BannerAdListener {
 public:
  // Rewarded placements.
  static constexpr const char* PROP_AD = "PROP_AD";
  static constexpr const char* SHOP_AD = "shop_close_coin";
  static constexpr const char* HOME_AD = "home_coin";
  static constexpr const char* GAME_COIN_AD = "game_coin";
  static constexpr const char* REVIVE_AD = "revive_ad";
  static constexpr const char* GAME_INST_REWARD_AD = "exchange_interstitial";
  static constexpr const char* GAME_LOGIN = "GAME_LOGIN";
  static constexpr const char* GAME_LEVELPASS_COIN = "game_levelpass_coin";
  static constexpr const char* GAME_POP_AD = "game_gift_box";

  static constexpr int32_t kInstLevelGate = 16;   // the first level with interstitials
  static constexpr int64_t kWakeUpWindow = 30;    // seconds after leaving a wake-up may follow
  static constexpr int64_t kClickRewardWatch = 35;  // watched longer than this earns a click reward

  ADController();
  ~ADController() override;
  void Inject(engine::Container& container);

  void Initialize() override;
  void Dispose() override;

  // [SECTION] banner
  void ShowBanner();
  void RequestBanner() override { ShowBanner(); }
  void HideBanner();

  // [SECTION] interstitials
  // type 0 "wake_up", 1 "level_pass"; callback: what follows the interstitial step.
  void ShowInterstitial(int32_t type, std::function<void()> callback) override;
  void ShowInterstitialImmediately();
  bool IsInterstitialReady();
  bool IsInstCD() const;
  bool InsInstTipCD() const;
  // The next return to the app shows no wake-up interstitial.
  void HideInstAD() { _hideInst = true; }
  void RequestInterstitial() {}

  // [SECTION] exchange offer
  void ShowGameRewardAD();     // accepted
  void CloseTipAndShowInst();  // declined
  // (Re)starts the ad-free timer up to the profile's RemoveInstTime.
  void ShowRemoveInstTimeTip();
  void PlayInstCallback();

  // [SECTION] rewarded videos
  bool IsRewardADReady();
  void RequestRewardAD() {}
  // data: the placement's settings, or none.
  void ShowRewardedVideo(const std::string& placeID, std::optional<CloudData> data, bool showClickTip,
                         bool isShowBox);
  void ShowRewardVideoImmediately();

  // [SECTION] SDK listeners
  void onRewardedVideoAdPlayStart(const std::string& adEntry) override;
  void onRewardedVideoAdPlayFail(const std::string& adEntry, const std::string& code,
                                 const std::string& message) override;
  void onRewardedVideoAdPlayClosed(const std::string& adEntry, bool isReward) override;
  void onRewardedVideoAdPlayClicked(const std::string& adEntry) override;
  void onInterstitialAdShow(const std::string& adEntry) override;
  void onInterstitialAdClose(const std::string& adEntry) override;
  void onInterstitialAdClick(const std::string&) override {}
  void onAdImpress(const std::string&) override {}
  void onAdClick(const std::string&) override {}

  // [SECTION] state, for the screens and tests
  const std::string& RewardADPlace() const { return _rewardADPlace; }
  bool HideInst() const { return _hideInst; }
  bool HasPendingInstAction() const { return static_cast<bool>(_instAction); }
  bool ExchangeOfferOpen() const { return _exchangeOfferOpen; }
  bool AdFreeTimerRunning() const { return _host.IsRunning(_adFreeTimer); }
  // Routines alive on this service (the ad-free timer and pending REWARDs).
  size_t RoutineCount() const { return _host.RoutineCount(); }
  const AdRunState& RunState() const { return *_runState; }

 private:
  void OnPurchase(PurchaseSignal& signal);
  void OnADInst(ADInstSignal& signal);
  void OnRewardAD(RewardADSignal& signal);
  void RunInstAction();
  int32_t ClickReward() const { return _rewardCloudData ? _rewardCloudData->clickReward : 0; }
  CloudData InstAD() const;
  engine::Routine DeliverReward(std::string place);
  engine::Routine AdFreeTimer(int64_t seconds);

  engine::SignalBus* _signalBus = nullptr;
  GlobalDataController* _globalDataController = nullptr;
  IServiceTrace* _trace = nullptr;
  IAdPlacements* _placements = nullptr;
  IInstTutorial* _tutorial = nullptr;
  AdFacade* _ads = nullptr;
  std::unique_ptr<AdFacade> _ownedAds;
  AdRunState* _runState = nullptr;
  AdRunState _ownRunState;

  std::string _rewardADPlace;
  int64_t _rewardPlayStartTime = 0;
  std::optional<CloudData> _rewardCloudData;
  bool _canGivenReward = false;
  bool _videoOpen = false;  // a video was handed to the SDK and has no outcome yet
  bool _hideInst = false;
  bool _exchangeOfferOpen = false;
  std::function<void()> _instAction;

  engine::RoutineHost _host;
  engine::RoutineHandle _adFreeTimer;
  engine::ScopedSignalToken _purchaseToken, _adInstToken, _rewardToken;
};

}  // namespace tessary
