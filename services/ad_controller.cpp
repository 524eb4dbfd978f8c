/*
 * Decides when interstitials, rewarded videos and the banner may show, and turns the ad facade's
 * callbacks into RewardADSignal outcomes. Inject picks the facade and run state, Initialize
 * registers this object as listener and subscribes to signals, and Dispose undoes both. A
 * level-end action is parked in _instAction while an offer is open and taken out by RunInstAction.
 * Rewarded videos share _rewardADPlace, _rewardCloudData and _videoOpen from request to outcome,
 * so they describe one video at a time. Cool-downs are stored in the profile as absolute times and
 * compared with Now().
 */
#include "services/ad_controller.h"

#include <string>
#include <utility>

#include "data/global_data_controller.h"
#include "data/shop_config.h"
#include "data/signals.h"
#include "data/time_helper.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/port.h"
#include "engine/platform/ad_network.h"
#include "engine/routine/frame_waits.h"
#include "services/network_ad_facade.h"
#include "services/service_ports.h"

namespace tessary {

namespace {

constexpr const char* kLog = "ADController";
constexpr const char* kInstKind = "插屏广告";

// One clock for all deadlines here; AdFreeTimer waits the difference of two such values as
// seconds.
int64_t Now() { return TimeHelper::GetTimeStamp(true); }

std::string Flag(bool value) { return value ? "True" : "False"; }

}  // namespace

// The run state points at the controller's own copy until Inject finds a shared one, so it can be
// read without a null check.
ADController::ADController() : _runState(&_ownRunState) {}

ADController::~ADController() {
  // The facade holds raw pointers to this object. After Dispose _ads is null and nothing is left
  // to do here.
  if (_ads) {
    _ads->SetRewardedVideoListener(nullptr);
    _ads->SetInterstitialListener(nullptr);
    _ads->SetBannerListener(nullptr);
  }
}

void ADController::Inject(engine::Container& container) {
  _signalBus = container.Resolve<engine::SignalBus>();
  _globalDataController = container.Resolve<GlobalDataController>();
  if (auto* run = container.TryResolve<AdRunState>()) {
    _runState = run;
  } else {
    engine::LogWarning("AdRunState is not bound; the interstitial cool-down lasts only this scene", kLog);
  }
  // A bound facade is used as it is and stays owned elsewhere. Only when there is none is a
  // wrapper over the network made and owned here; _ads then points into _ownedAds.
  _ads = container.TryResolve<AdFacade>();
  if (!_ads) {
    if (auto* network = container.TryResolve<engine::AdNetwork>()) {
      _ownedAds = std::make_unique<NetworkAdFacade>(*network);
      _ads = _ownedAds.get();
    } else {
      engine::LogWarning("neither AdFacade nor AdNetwork is bound; no ad is ever ready", kLog);
    }
  }
  _trace = engine::ResolvePort<IServiceTrace>(container, kLog, "ad records are skipped");
  _placements = engine::ResolvePort<IAdPlacements>(container, kLog, "the exchange offer uses its defaults");
  _tutorial = engine::ResolvePort<IInstTutorial>(container, kLog, "the interstitial tutorial is not shown");
}

void ADController::Initialize() {
  if (!_signalBus || !_globalDataController) {
    engine::LogError("no signal bus or profile; ads are off", kLog);
    return;
  }
  _purchaseToken = _signalBus->SubscribeScoped<PurchaseSignal>([this](PurchaseSignal& s) { OnPurchase(s); });
  if (_ads) {
    // Listeners are set before the first requests below, so a callback that comes during a request
    // already reaches this object.
    _ads->SetBannerListener(this);
    _ads->SetRewardedVideoListener(this);
    _ads->SetInterstitialListener(this);
  }
  ShowBanner();
  RequestInterstitial();
  RequestRewardAD();
  _hideInst = false;
  _adInstToken = _signalBus->SubscribeScoped<ADInstSignal>([this](ADInstSignal& s) { OnADInst(s); });
  _rewardToken = _signalBus->SubscribeScoped<RewardADSignal>([this](RewardADSignal& s) { OnRewardAD(s); });
  // Resumes the ad-free countdown from the end time kept in the profile, if that time is still
  // ahead.
  ShowRemoveInstTimeTip();
}

void ADController::Dispose() {
  _purchaseToken.Reset();
  _adInstToken.Reset();
  _rewardToken.Reset();
  _host.StopAllRoutines();  // the ad-free timer and any REWARD still waiting for its frames
  // The listeners are cleared while the facade still exists; _ownedAds may be that facade and is
  // released only afterwards.
  if (_ads) {
    _ads->SetRewardedVideoListener(nullptr);
    _ads->SetInterstitialListener(nullptr);
    _ads->SetBannerListener(nullptr);
  }
  _ownedAds.reset();
  _ads = nullptr;
  _instAction = nullptr;
}

// [SECTION] banner

void ADController::ShowBanner() {
  if (_ads && _globalDataController && _globalDataController->ShowBanner()) _ads->ShowBanner(BannerPlace::BOTTOM);
}

void ADController::HideBanner() {
  if (_ads) _ads->HideBanner();
}

// [SECTION] interstitials

void ADController::ShowInterstitial(int32_t type, std::function<void()> callback) {
  if (!_globalDataController) {
    if (callback) callback();
    return;
  }
  if (_globalDataController->RemoveADs()) {
    if (callback) callback();
    return;
  }
  // Showing an ad sets _hideInst, because coming back from the ad looks like a wake-up. The flag
  // swallows one such wake-up and is then spent.
  if (type == 0 && _hideInst) {
    _hideInst = false;
    return;
  }
  // Has to stand above the assignment to _instAction: a wake-up passing this point would overwrite
  // the level-end action that the open offer still has to run.
  if (type == 0 && _exchangeOfferOpen) {
    engine::Log("[AD] wake-up while the exchange offer is open; the level-end action stays", kLog);
    return;
  }
  _instAction = std::move(callback);
  if (_globalDataController->CurrentLevel() >= kInstLevelGate) {
    // A wake-up counts only within the window after the last active time; later ones show nothing.
    if (type == 0 && Now() > _globalDataController->LastActiveTime() + kWakeUpWindow) return;
    const bool ready = IsInterstitialReady();
    const bool cd = IsInstCD();
    const CloudData inst = InstAD();
    // The exchange offer goes ahead of the interstitial and needs a rewarded video ready, since
    // that is what the player trades for. The action stays parked until the offer is answered.
    if (type == 1 && inst.open == 1 && InsInstTipCD() && IsRewardADReady()) {
      _exchangeOfferOpen = true;
      _signalBus->Fire(UILockSignal(false));
      _signalBus->Fire(UISignal("InstTipPanel", EState::EShow));
      return;
    }
    if (ready && cd) {
      // Stored before the ad starts, because the log entry and the close callback both read the
      // type from the run state.
      _runState->instType = type;
      if (type == 0) {
        _signalBus->Fire(UISignal("InstTip", EState::EShow));
        return;
      }
      ShowInterstitialImmediately();
      // The action does not wait for the ad to close; the level-end flow moves on as soon as the
      // ad has been asked for.
      RunInstAction();
      return;
    }
  }
  // Reached below the level gate, or when no ad is ready or the cool-down still runs.
  if (type == 1) RunInstAction();
}

void ADController::ShowInterstitialImmediately() {
  _hideInst = true;
  engine::Log("[AD]  ShowInterstitialImmediately", kLog);
  if (_trace) _trace->T0S(kInstKind, 1, 1);
  const std::string entry = _runState->instType != 0 ? "level_pass" : "wake_up";
  if (_trace) _trace->ShowInterstitialEventLog(entry);
  if (_ads) _ads->ShowInterstitial(entry);
}

bool ADController::IsInterstitialReady() { return _ads && _ads->HasInterstitial(); }

bool ADController::IsInstCD() const {
  const int64_t now = Now();
  const int64_t next = _globalDataController ? _globalDataController->NextInstTime() : 0;
  engine::Log("Inst CD : time :  " + std::to_string(now) + ", lastTime : " + std::to_string(next), kLog);
  // The moment itself counts as ready: with a next time of 500, 499 is too early and 500 passes.
  // Without a profile the next time is 0.
  return now >= next;
}

bool ADController::InsInstTipCD() const {
  return _globalDataController && Now() >= _globalDataController->NextInstTipTime();
}

void ADController::onInterstitialAdShow(const std::string&) {
  // The cool-down starts when the ad is really shown, not when it is requested, so a request that
  // fails costs nothing. The gap is read from the run state, where ShowGameRewardAD may have
  // changed it.
  if (_globalDataController) _globalDataController->SetInstTime(Now() + _runState->instADStamp);
}

void ADController::onInterstitialAdClose(const std::string&) {
  // Only a level-end ad leads to the tutorial. It is marked as seen before it is shown, and is
  // marked even when no tutorial port is bound.
  if (_globalDataController && _globalDataController->ShowInstTutorial() && _runState->instType == 1) {
    _globalDataController->SetInstTutorial();
    if (_tutorial) _tutorial->ShowInstADTutorial();
  }
}

void ADController::OnADInst(ADInstSignal& signal) {
  if (signal.Show) ShowInterstitialImmediately();
}

// [SECTION] exchange offer

CloudData ADController::InstAD() const { return _placements ? _placements->InstAD() : DefaultInstAD(); }

// The player accepted the exchange. The place is set before the video starts because OnRewardAD
// recognises the reward by it, and the parked action runs right away instead of waiting for the
// video to end.
void ADController::ShowGameRewardAD() {
  _exchangeOfferOpen = false;
  _hideInst = true;
  _runState->instADStamp = InstAD().exchangeSeconds;
  _rewardADPlace = GAME_INST_REWARD_AD;
  const bool ready = IsRewardADReady();
  if (_trace) _trace->T0O(GAME_INST_REWARD_AD, ready ? 1 : 0, 1);
  ShowRewardVideoImmediately();
  RunInstAction();
}

void ADController::CloseTipAndShowInst() {
  _exchangeOfferOpen = false;
  // Declining delays only the next offer; the interstitial's own cool-down is left alone.
  if (_globalDataController) _globalDataController->SetInstTipTime(Now() + InstAD().cdSeconds);
  RunInstAction();
}

void ADController::OnRewardAD(RewardADSignal& signal) {
  // Every rewarded place sends this signal, so other places and the SHOW and CLOSE states are
  // filtered out.
  if (signal.ADStatus != ADStatus::REWARD || signal.PlaceID != GAME_INST_REWARD_AD) return;
  // One end time serves all three deadlines: at 1000 with exchangeSeconds 600, interstitials,
  // offers and the ad-free period all run to 1600, and the timer below waits about 600 s.
  const int64_t t = Now() + InstAD().exchangeSeconds;
  _signalBus->Fire(TipSignal{"Enjoy your uninterrupted experience.", 3});
  if (_globalDataController) {
    _globalDataController->SetInstTime(t);
    _globalDataController->SetInstTipTime(t);
    _globalDataController->SetRemoveInstTime(t);
  }
  RunInstAction();
  ShowRemoveInstTimeTip();
}

void ADController::ShowRemoveInstTimeTip() {
  // A running timer is stopped first, so extending the ad-free time leaves one timer and one
  // closing tip.
  _host.StopRoutine(_adFreeTimer);
  if (!_globalDataController) return;
  const int64_t remaining = _globalDataController->RemoveInstTime() - Now();
  if (remaining <= 0) return;
  _adFreeTimer = _host.StartRoutine(AdFreeTimer(remaining));
}

engine::Routine ADController::AdFreeTimer(int64_t seconds) {
  co_await engine::WaitRealSeconds(static_cast<float>(seconds));
  _signalBus->Fire(TipSignal{"", 4});
}

void ADController::PlayInstCallback() { RunInstAction(); }

void ADController::RunInstAction() {
  // Moved out and cleared before the call, so the action runs once and may itself call
  // ShowInterstitial and park a new action without losing it. With nothing parked the call does
  // nothing.
  auto action = std::move(_instAction);
  _instAction = nullptr;
  if (action) action();
}

// [SECTION] rewarded videos

bool ADController::IsRewardADReady() { return _ads && _ads->HasReward(); }

void ADController::ShowRewardedVideo(const std::string& placeID, std::optional<CloudData> data, bool showClickTip,
                                     bool isShowBox) {
  const bool ready = IsRewardADReady();
  if (_trace) _trace->T0O(placeID, ready ? 1 : 0, 1);
  // The caller gets a tip but no RewardADSignal here, so code waiting for an outcome must not
  // count on one when no video is ready.
  if (!ready) {
    _signalBus->Fire(TipSignal{"NO ADS", 1});
    return;
  }
  _hideInst = true;
  _rewardADPlace = placeID;
  _rewardCloudData = std::move(data);
  if (_rewardCloudData && showClickTip && _rewardCloudData->clickReward == 1) {
    // The panel gets its own copy of the data. The video does not start yet; place and data are
    // already stored for a later ShowRewardVideoImmediately.
    UIInduceAdPanelSignal panel(std::make_shared<CloudData>(*_rewardCloudData), placeID);
    panel.IsShowBox = isShowBox;
    _signalBus->Fire(panel);
    return;
  }
  ShowRewardVideoImmediately();
}

void ADController::ShowRewardVideoImmediately() {
  _canGivenReward = false;
  _hideInst = true;
  _rewardPlayStartTime = Now();
  // Must be set before the facade is called: the failure path below reports straight back, and an
  // outcome arriving while the flag is false is ignored.
  _videoOpen = true;
  if (_trace) _trace->ShowRewardEventLog(_rewardADPlace);
  engine::Log("ShowRewardVideoImmediately : " + _rewardADPlace, kLog);
  if (_ads) {
    _ads->ShowReward(_rewardADPlace);
  } else {
    onRewardedVideoAdPlayFail(_rewardADPlace, "no_sdk", "no ad facade");
  }
}

void ADController::onRewardedVideoAdPlayStart(const std::string&) {
  if (_trace) _trace->T0R(_rewardADPlace, 1, 1, 1);
  _signalBus->Fire(RewardADSignal{_rewardADPlace, ADStatus::SHOW});
  engine::Log("OnRewardedVideoShownEvent : " + _rewardADPlace, kLog);
}

void ADController::onRewardedVideoAdPlayClicked(const std::string&) {
  if (_rewardCloudData && _rewardCloudData->clickReward == 1) _canGivenReward = true;
  engine::Log("OnRewardedVideoClickEvent : " + _rewardADPlace + ", _canGivenReward :" + Flag(_canGivenReward), kLog);
}

void ADController::onRewardedVideoAdPlayClosed(const std::string& adEntry, bool isReward) {
  // A video has one outcome. The first close or failure clears the flag, so a repeated callback
  // cannot grant a second reward.
  if (!_videoOpen) {
    engine::LogWarning("a second close of the video \"" + adEntry + "\" is ignored", kLog);
    return;
  }
  _videoOpen = false;
  // Copied because a handler of the signal fired below may start another video and change
  // _rewardADPlace before the last log line.
  const std::string place = _rewardADPlace;
  if (isReward) {
    _canGivenReward = !(_rewardCloudData && _rewardCloudData->clickReward != 0);
    engine::Log("OnRewardedVideoReceivedRewardEvent : " + place + ", _canGivenReward :" + Flag(_canGivenReward),
                kLog);
  }
  // Time since the video was requested, used where the stored data allows a reward for watching
  // longer than kClickRewardWatch.
  const int64_t elapsed = Now() - _rewardPlayStartTime;
  const bool reward = _canGivenReward || (_rewardCloudData && elapsed > kClickRewardWatch && ClickReward() == 1);
  if (reward) {
    _host.StartRoutine(DeliverReward(place));
  } else {
    _signalBus->Fire(RewardADSignal{place, ADStatus::CLOSE});
  }
  engine::Log("OnRewardedVideoClosedEvent : " + place + ", _canGivenReward :" + Flag(_canGivenReward) +
                  ", ad stamp : " + std::to_string(elapsed),
              kLog);
}

void ADController::onRewardedVideoAdPlayFail(const std::string& adEntry, const std::string& code,
                                             const std::string& message) {
  if (!_videoOpen) {
    engine::LogWarning("a play failure of \"" + adEntry + "\" after its outcome is ignored", kLog);
    return;
  }
  // Cleared before the signal, so a handler that starts a new video at once sets the flag again
  // and keeps it.
  _videoOpen = false;
  engine::LogWarning("the video \"" + _rewardADPlace + "\" did not play (" + code + ": " + message + ")", kLog);
  // A failure ends as CLOSE, the same as a video left without reward, so listeners need no
  // separate case.
  _signalBus->Fire(RewardADSignal{_rewardADPlace, ADStatus::CLOSE});
}

// The place is taken by value because the routine outlives the caller's string. The reward comes
// two frames after the close, and Dispose drops it if it is still waiting.
engine::Routine ADController::DeliverReward(std::string place) {
  co_await engine::NextFrames(2);
  _signalBus->Fire(RewardADSignal{place, ADStatus::REWARD});
}

// [SECTION] purchases

void ADController::OnPurchase(PurchaseSignal& signal) {
  // Purchases without shop data, or with a row whose removeads is not 1, leave the banner as it
  // is.
  if (signal.ShopConfigData && signal.ShopConfigData->removeads == 1) HideBanner();
}

}  // namespace tessary
