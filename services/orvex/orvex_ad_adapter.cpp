/*
 * Keeps the three kinds of ad loading through the mediation port and turns its events into log
 * events and listener calls. Load marks a type LOADING, and the callbacks set up in Init move it
 * on to SUCCESS, FAILED or UNKNOW. Update looks for missing ads at intervals, while a closed ad is
 * replaced straight away. Everything that touches the mediation after Init is guarded by _started,
 * which is taken from the result of its Start.
 */
#include "services/orvex/orvex_ad_adapter.h"

#include "engine/di/port.h"
#include "services/orvex/orvex.h"
#include "services/orvex/orvex_platform.h"

namespace tessary {
namespace {

constexpr std::string_view kLog = "OrvexAdAdapter";
constexpr int64_t kLoadInterval = 30;  // Unix seconds between load attempts

// The mediation's keys that "ad_show" and "ad_click" carry, in order.
constexpr const char* kInfoKeys[] = {
    "network_firm_id",          "adsource_id",       "adsource_index", "adsource_price",
    "adsource_isheaderbidding", "publisher_revenue", "network_type",   "network_placement_id"};

}  // namespace

const char* OrvexAdTypeName(OrvexAdType type) {
  switch (type) {
    case OrvexAdType::Reward:
      return "reward";
    case OrvexAdType::Interstitial:
      return "interstitial";
    case OrvexAdType::Banner:
      return "banner";
  }
  // Reached only by a value outside the enum.
  return "";
}

void OrvexAdAdapter::Inject(engine::Container& container) {
  _orvex = container.Resolve<Orvex>();
  _device = container.TryResolve<IOrvexDevice>();
  _mediation = engine::ResolvePort<IOrvexMediation>(container, kLog, "no ad is ever loaded");
}

void OrvexAdAdapter::Init(const OrvexConfig& config) {
  // A zero or negative size in the config selects the default. This runs before the mediation
  // check, so the sizes are set even when no ads can load.
  _bannerWidth = config.bannerWidth > 0 ? config.bannerWidth : kOrvexDesignWidth - 10;
  _bannerHeight = config.bannerHeight > 0 ? config.bannerHeight : 70;
  if (!_mediation) return;
  OrvexMediationEvents events;
  events.loaded = [this](OrvexAdType type, const std::string& unitId) {
    Status(type) = OrvexLoadingStatus::SUCCESS;
    LogAdEvent("ad_load", type, unitId, nullptr);
  };
  events.loadFailed = [this](OrvexAdType type, const std::string& unitId, const std::string& code,
                             const std::string& message) {
    Status(type) = OrvexLoadingStatus::FAILED;
    LogAdEvent("ad_load_fail", type, unitId, nullptr, &code, &message);
  };
  // Logs first, then tells the listener of that type. Reward and interstitial listeners get the
  // entry the ad was shown for; the banner listener gets the unit id.
  events.shown = [this](OrvexAdType type, const std::string& unitId, const std::string& entry,
                        const OrvexAdInfo& info) {
    LogAdEvent("ad_show", type, unitId, &info);
    if (type == OrvexAdType::Reward && _reward) _reward->onRewardedVideoAdPlayStart(entry);
    if (type == OrvexAdType::Interstitial && _inter) _inter->onInterstitialAdShow(entry);
    if (type == OrvexAdType::Banner && _banner) _banner->onAdImpress(unitId);
  };
  events.playFailed = [this](OrvexAdType type, const std::string&, const std::string& entry,
                             const std::string& code, const std::string& message) {
    // A banner keeps its status, because UNKNOW would make Update load it again.
    if (type != OrvexAdType::Banner) Status(type) = OrvexLoadingStatus::UNKNOW;
    if (type == OrvexAdType::Reward && _reward) _reward->onRewardedVideoAdPlayFail(entry, code, message);
  };
  events.clicked = [this](OrvexAdType type, const std::string& unitId, const std::string& entry,
                          const OrvexAdInfo& info) {
    LogAdEvent("ad_click", type, unitId, &info);
    if (type == OrvexAdType::Reward && _reward) _reward->onRewardedVideoAdPlayClicked(entry);
    if (type == OrvexAdType::Interstitial && _inter) _inter->onInterstitialAdClick(entry);
    if (type == OrvexAdType::Banner && _banner) _banner->onAdClick(unitId);
  };
  // The listener hears of the close before the replacement load begins. That load goes straight to
  // Load, so it does not wait for the interval in Update.
  events.closed = [this](OrvexAdType type, const std::string&, const std::string& entry, bool rewarded,
                         const OrvexAdInfo&) {
    if (type == OrvexAdType::Banner) return;
    Status(type) = OrvexLoadingStatus::UNKNOW;
    if (type == OrvexAdType::Reward && _reward) _reward->onRewardedVideoAdPlayClosed(entry, rewarded);
    if (type == OrvexAdType::Interstitial && _inter) _inter->onInterstitialAdClose(entry);
    Load(type);
  };
  // _started is still false while Start runs, so a Load triggered by an event raised inside it
  // returns without loading.
  _started = _mediation->Start(config, std::move(events));
  if (!_started) engine::LogWarning("the ads stand-in did not start; no ad is loaded", kLog);
}

void OrvexAdAdapter::Update() {
  if (!_started) return;
  const int64_t now = OrvexTimestamp();
  // _attempted lets the first call through whatever the clock says. After an attempt at second
  // 1000, calls up to 1029 return here and 1030 tries again.
  if (_attempted && now - _lastAttempt < kLoadInterval) return;
  _attempted = true;
  // Recorded before anything is loaded, so an attempt that Load refuses for lack of a network also
  // uses up the interval.
  _lastAttempt = now;
  if (!_mediation->IsReady(OrvexAdType::Reward)) Load(OrvexAdType::Reward);
  if (!_mediation->IsReady(OrvexAdType::Interstitial)) Load(OrvexAdType::Interstitial);
  // The banner is judged by its status instead of IsReady: while it is LOADING or SUCCESS it is
  // left alone.
  const OrvexLoadingStatus banner = Status(OrvexAdType::Banner);
  if (banner == OrvexLoadingStatus::FAILED || banner == OrvexLoadingStatus::UNKNOW) Load(OrvexAdType::Banner);
}

void OrvexAdAdapter::Load(OrvexAdType type) {
  // Keeps a second request from being sent while one is under way.
  if (!_started || Status(type) == OrvexLoadingStatus::LOADING) return;
  // Returns with the status unchanged, so a later attempt is not blocked by a load that never
  // began.
  if (_device && !_device->HasNetwork()) return;
  // Set before the call: if the mediation reported the result from inside Load, setting it
  // afterwards would overwrite SUCCESS with LOADING and block later loads of this type.
  Status(type) = OrvexLoadingStatus::LOADING;
  _mediation->Load(type);
}

// _started is tested first because _mediation may be null when no port is bound.
bool OrvexAdAdapter::HasReward() { return _started && _mediation->IsReady(OrvexAdType::Reward); }
void OrvexAdAdapter::ShowReward(const std::string& adEntry) {
  if (_started) _mediation->Show(OrvexAdType::Reward, adEntry);
}
bool OrvexAdAdapter::HasInter() { return _started && _mediation->IsReady(OrvexAdType::Interstitial); }
void OrvexAdAdapter::ShowInter(const std::string& adEntry) {
  if (_started) _mediation->Show(OrvexAdType::Interstitial, adEntry);
}
void OrvexAdAdapter::ShowOrReShowBanner(BannerPos pos) {
  if (_started) _mediation->ShowBanner(pos, _bannerWidth, _bannerHeight);
}
void OrvexAdAdapter::HideBanner() {
  if (_started) _mediation->HideBanner();
}
void OrvexAdAdapter::RemoveBanner() {
  if (!_started) return;
  _mediation->RemoveBanner();
  // Makes Update load a banner again at its next attempt.
  Status(OrvexAdType::Banner) = OrvexLoadingStatus::UNKNOW;
}

std::map<std::string, std::string> OrvexAdAdapter::GetLoadingStatusSummary() {
  std::map<std::string, std::string> summary;
  for (OrvexAdType type : {OrvexAdType::Reward, OrvexAdType::Interstitial, OrvexAdType::Banner}) {
    // The value is the enum's number as text, so a loaded rewarded video reads "reward" with "1".
    summary[OrvexAdTypeName(type)] = std::to_string(static_cast<int>(Status(type)));
  }
  return summary;
}

// Builds the parameters in a fixed order: mediation keys, unit id, ad type, then code and message.
// With info there are ten entries, a plain "ad_load" has two and "ad_load_fail" four.
void OrvexAdAdapter::LogAdEvent(const char* name, OrvexAdType type, const std::string& unitId,
                                const OrvexAdInfo* info, const std::string* code,
                                const std::string* message) {
  if (!_orvex) return;
  OrvexParams params;
  if (info) {
    for (const char* key : kInfoKeys) {
      const auto it = info->find(key);
      // A key the mediation did not supply is kept with no value, so the entries and their order
      // stay the same for each shown or clicked ad.
      params.emplace_back(key, it == info->end() ? std::nullopt : std::optional<std::string>(it->second));
    }
  }
  params.emplace_back("unitId", unitId);
  params.emplace_back("adtype", OrvexAdTypeName(type));
  if (code) params.emplace_back("code", *code);
  if (message) params.emplace_back("message", *message);
  _orvex->Log(name, params);
}

}  // namespace tessary
