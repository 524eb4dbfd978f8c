/*
 * Connects the game to the cash-reward module in both directions. Initialize registers the
 * delegates and this object as the module's UI side, then waits for the install attribution, which
 * starts the module through GetAttribution. Game events go out through Ask; an offer comes back as
 * ShowCollectPanel, which stores it and opens its screen. Collecting, directly or after a rewarded
 * ad, ends in CollectCash, which credits the stored offer once. The config and callback manager
 * from OpenQo are kept as plain pointers, and the operations that need them do nothing or return
 * empty until it has been called.
 */
#include "services/qo_controller.h"

#include <map>
#include <memory>
#include <utility>

#include "cashreward/qo_achievement_manager.h"
#include "cashreward/qo_base.h"
#include "cashreward/qo_callback_manager.h"
#include "cashreward/qo_sdk.h"
#include "data/signals.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/port.h"
#include "engine/platform/attribution.h"
#include "engine/platform/device_info.h"
#include "engine/routine/frame_waits.h"
#include "services/ad_controller.h"
#include "services/qo_event_data.h"
#include "services/rule_data.h"
#include "services/sdk_attribution.h"
#include "services/service_ports.h"

namespace tessary {

namespace {
constexpr const char* kLog = "QoController";
}  // namespace

QoController::QoController() = default;
// Dispose may therefore run twice, once by the container and once here; its flags and null checks
// make the second run harmless.
QoController::~QoController() { Dispose(); }

void QoController::Inject(engine::Container& container) {
  _signalBus = container.Resolve<engine::SignalBus>();
  _ad = container.TryResolve<ADController>();
  if (!_ad) engine::LogWarning("ADController is not bound; the module is told no ad is ready", kLog);
  _eventLog = engine::ResolvePort<IEventLog>(container, kLog, "the module's events are dropped");
  // The platform's attribution and device services are looked up only without this port, so
  // _attribution and _device stay null when it is bound.
  _sdk = container.TryResolve<ISdkAttribution>();
  if (!_sdk) {
    _attribution = container.TryResolve<engine::Attribution>();
    _device = container.TryResolve<engine::DeviceInfo>();
  }
}

void QoController::Initialize() {
  if (!_signalBus) {
    engine::LogError("no signal bus; cash rewards are off", kLog);
    return;
  }
  // Returning here leaves _registered false, which makes Ask refuse every event without touching
  // the module.
  if (!QoSdk::Instance()) {
    engine::LogWarning("the cash-reward object is not in the run; cash rewards are off", kLog);
    return;
  }
  QoSdk::SetShowAdDelegate([this](const std::string& eventName) { ShowAd(eventName); });
  QoSdk::SetCollectLogDelegate([this](const std::string& eventName, const std::map<std::string, std::string>& param) {
    if (_eventLog) _eventLog->Log(eventName, param);
  });
  // The delegates and the UI side are set before any attribution listener, because that listener
  // leads to QoSdk::Init and the module may call back from then on.
  QoSdk::SetQoUIInterface(this);
  _registered = true;
  if (_sdk) {
    _sdk->SetAttributionInfoListener([this](const engine::AttributionInfo& info) { GetAttribution(info); });
  } else if (_attribution) {
    if (_attribution->Reported())
      engine::LogWarning("the install attribution was reported before the bridge listened; the module is not started",
                         kLog);
    _attribution->SetListener([this](const engine::AttributionInfo& info) { GetAttribution(info); });
    // Started only after the listener is set, so a report that arrives at once is not missed.
    _attribution->Start();
    _listening = true;
  } else {
    engine::LogWarning("no install attribution in the run; the module is not started", kLog);
  }
  _rewardToken = _signalBus->SubscribeScoped<RewardADSignal>([this](RewardADSignal& s) { OnRewardAD(s); });
}

void QoController::Dispose() {
  _rewardToken.Reset();
  _host.StopAllRoutines();
  // Ends a DailyReward that is still waiting.
  _disposed.Cancel();
  if (_listening && _attribution) _attribution->SetListener(nullptr);
  _listening = false;
  // The module object may already be gone when the scene is torn down, so it is checked again
  // before the registrations are cleared.
  if (_registered && QoSdk::Instance()) {
    QoSdk::SetQoUIInterface(nullptr);
    QoSdk::SetShowAdDelegate(nullptr);
    QoSdk::SetCollectLogDelegate(nullptr);
  }
  _registered = false;
}

void QoController::GetAttribution(const engine::AttributionInfo& info) {
  SdkStaticInfo staticInfo = _sdk ? _sdk->GetStaticInfo() : SdkStaticInfo{};
  // The install id stands in for the device id only without the port; the other static fields then
  // keep their defaults.
  if (!_sdk && _device) staticInfo.deviceid = _device->InstallId();
  engine::Log("initInfo.channel : " + info.network, kLog);
  QoSdk::Init(InitInfo{staticInfo.gameName, kGameVersion, staticInfo.deviceid, info.network});
  QoBase::SetLanguageName("en");
}

// [SECTION] events

bool QoController::Ask(const std::string& name) {
  if (!_registered) return false;
  const int before = _offers;
  QoSdk::ShowCollectWithEvent(name);
  return _offers != before;
}

bool QoController::MissionComplete() { return Ask(LEVEL_COMPLETE); }
bool QoController::PPNewPlayer() { return Ask(PP_NEW_PLAYER); }
bool QoController::PPAirDrop() { return Ask(AIR_DROP); }
// The success flag is not used; the event is asked for either way.
bool QoController::PPLevelCard(bool) { return Ask(LEVEL_CARD); }

bool QoController::SendEvent(const std::string& eventName) {
  engine::Log("send event " + eventName, kLog);
  return Ask(eventName);
}

engine::Task<> QoController::DailyReward() {
  if (!Ask(DAILY_REWARD)) co_return;  // no offer comes: nothing to wait for
  co_await engine::WaitUntil([this] { return _result.has_value(); }, _disposed.Token());
}

bool QoController::HasQo() const { return QoSdk::HasQo(); }

std::string QoController::CashStr(bool flag) const {
  QoAchievementManager* achievements = QoSdk::GetAchievementManager();
  const std::string text = QoBase::CentToString(achievements ? achievements->GetCash() : 0);
  return flag ? "$" + text : text;
}

// [SECTION] for the cash screens

int32_t QoController::Cash() const {
  QoAchievementManager* achievements = QoSdk::GetAchievementManager();
  return achievements ? achievements->GetCash() : 0;
}

std::optional<int32_t> QoController::FirstTargetValue() const {
  // Both a missing config and an empty target list end as a null item, so callers get one "no
  // target" answer.
  const QoItem* item = _config ? _config->GetQoItemByIndex(0) : nullptr;
  if (!item) return std::nullopt;
  return item->value;
}

std::string QoController::CentToString(int32_t cents) { return QoBase::CentToString(cents); }
bool QoController::CheckEmail(std::string_view email) { return QoBase::CheckEmail(email); }
// The namespace is needed: inside this class the plain name means the accessor
// QoCallbackManager(), which hides the type.
bool QoController::IsPlainReviewId(const std::string& id) { return tessary::QoCallbackManager::IsPlainReviewId(id); }
void QoController::ModuleLog(std::string_view line) { QoBase::Log(line); }

void QoController::TryToPlayAd(const std::string& eventName) {
  if (!_callbacks) {
    engine::LogWarning("an ad for an offer before the feature opened; ignored", kLog);
    return;
  }
  _callbacks->TryToPlayAd(eventName);
}

bool QoController::SendReview(engine::CancellationToken host, const std::string& email, const std::string& account,
                              std::function<void(std::string reviewId)> success,
                              std::function<void(int64_t code, std::string message)> fail) {
  // Always takes the first target, the same one FirstTargetValue shows, so the amount on screen
  // and the amount sent agree.
  const QoItem* item = _config ? _config->GetQoItemByIndex(0) : nullptr;
  if (!_callbacks || !item) {
    engine::LogWarning("a cash-out without the feature or a target; nothing is sent", kLog);
    return false;
  }
  _callbacks->SendReview(std::move(host), email, account, *item, std::move(success), std::move(fail));
  return true;
}

// [SECTION] collect

void QoController::CollectCash() {
  if (!_offerPending || !_result || !_callbacks) {
    engine::LogWarning("collect without an offer to credit; ignored", kLog);
    return;
  }
  // Cleared before the credit, so a repeated or nested call stops at the check above. _result
  // stays set, and screens can still read the collected offer.
  _offerPending = false;
  _callbacks->CollectCash(_result->value);
  _host.StartRoutine(RefreshAfterCollect());
}

engine::Routine QoController::RefreshAfterCollect() {
  engine::Log("Collect RefreshSignal", kLog);
  // The two frames put the signals after the current call chain, and the routine belongs to _host,
  // so Dispose can stop it in between.
  co_await engine::NextFrames(2);
  _signalBus->Fire(QoCollectSignal{true});
  _signalBus->Fire(QoCashRefreshSignal{});
}

void QoController::ShowTixian() {
  if (_signalBus) _signalBus->Fire(UISignal("QoTixian", EState::EShow));
}

void QoController::OpenRule(const std::string& preUI) {
  if (_signalBus) _signalBus->Fire(UISignal("Rule", EState::EShow, std::make_shared<RuleData>(preUI)));
}

// [SECTION] the module's calls

void QoController::OpenQo(const QoConfig& config, tessary::QoCallbackManager& qoCallbackManager) {
  // Only addresses are kept, so the module's config and manager must outlive their use here. The
  // signal then lets screens read the balance and target again.
  _config = &config;
  _callbacks = &qoCallbackManager;
  if (_signalBus) _signalBus->Fire(QoCashRefreshSignal{});
}

void QoController::ShowCollectPanel(const std::string& name, const CanShowResult& result) {
  // All offer state is written before the signal, so a screen opened by it already sees this offer
  // as pending. A new offer replaces an uncollected one, which can then no longer be credited.
  _result = result;
  _eventName = name;
  _offerPending = true;
  ++_offers;
  if (_signalBus)
    _signalBus->Fire(UISignal("QoEvent", EState::EShow, std::make_shared<QoEventData>(result, _callbacks, name)));
}

void QoController::CollectAdFinish(bool isSuccess) {
  // A failed ad leaves the offer pending, so it can still be collected later.
  if (isSuccess) CollectCash();
}

// The event name is dropped: every ad for the module plays under LEVEL_COMPLETE, the placement
// OnRewardAD listens for. With no ad ready the module is told of the failure at once, so it is not
// left waiting for a reward.
void QoController::ShowAd(const std::string&) {
  if (_ad && _ad->IsRewardADReady()) {
    _ad->ShowRewardedVideo(LEVEL_COMPLETE, std::nullopt, false, false);
  } else {
    QoSdk::CollectAdFinish(false);
  }
}

void QoController::OnRewardAD(RewardADSignal& signal) {
  // The signal is shared by all rewarded ads, so other placements and other stages of the ad are
  // passed over silently.
  if (signal.ADStatus != ADStatus::REWARD || signal.PlaceID != LEVEL_COMPLETE) return;
  if (!_offerPending) {
    engine::LogWarning("a reward for \"LEVEL_COMPLETE\" without an offer to credit; ignored", kLog);
    return;
  }
  // Reported to the module rather than credited here; the credit follows when the module calls
  // CollectAdFinish on this object.
  QoSdk::CollectAdFinish(true);
}

}  // namespace tessary
