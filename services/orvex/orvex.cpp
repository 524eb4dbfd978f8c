/*
 * Starts the analytics for a run, feeds it events and hands the install attribution to one
 * listener. Initialize builds the upload object, and every event then passes through Queue, which
 * stamps it with the time and a running index. Log is closed until _started is set at the end of
 * Initialize, so the SDK's own first events call Queue directly. Tick drives the heartbeat, the
 * upload and the ads in that order. Without a config _upload stays null and _started false, which
 * makes the later calls do nothing.
 */
#include "services/orvex/orvex.h"
#include "services/orvex/orvex_sdk_attribution.h"

#include <algorithm>
#include <cctype>
#include <random>

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/wall_clock.h"
#include "engine/di/port.h"
#include "engine/net/http_client.h"
#include "framework/remote_settings.h"
#include "services/orvex/orvex_ad.h"
#include "services/orvex/orvex_ad_adapter.h"
#include "services/orvex/orvex_log_item.h"
#include "services/orvex/orvex_platform.h"

namespace tessary {
namespace {

constexpr std::string_view kLog = "Orvex";
constexpr double kMaxHeartbeatWait = 300;

int RandomBelow(int bound) {
  std::random_device device;
  return std::uniform_int_distribution<int>(0, bound - 1)(device);
}

// Gives 32 hex digits, four random bits each. It serves only when no device port is bound, so such
// an id lasts for one run.
std::string RandomInstallId() {
  std::random_device device;
  std::string id;
  constexpr char kHex[] = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) id += kHex[device() % 16];
  return id;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

}  // namespace

int64_t OrvexTimestamp() { return engine::Wall().NowUnixSeconds(); }

Orvex::Orvex() = default;
Orvex::~Orvex() = default;

void Orvex::Inject(engine::Container& container) {
  if (const auto* options = container.TryResolve<OrvexOptions>()) _options = *options;
  _http = container.TryResolve<engine::HttpClient>();
  // With analytics disabled, or no remote settings bound, the URL stays empty and Initialize
  // chooses the local file.
  if (const auto* remote = container.TryResolve<RemoteSettings>(); remote && remote->analytics.enabled) {
    _uploadUrl = remote->analytics.uploadUrl;
  }
  _ad = container.Resolve<OrvexAd>();
  _device = engine::ResolvePort<IOrvexDevice>(container, kLog,
                                              "a new install id for this run and a network always");
  _attribution =
      engine::ResolvePort<IOrvexAttribution>(container, kLog, "the install attribution never arrives");
}

void Orvex::Initialize() {
  const std::filesystem::path file = _options.configFile.empty()
                                         ? engine::StreamingAssetsPath() / kOrvexConfigFileName
                                         : _options.configFile;
  _config = LoadOrvexConfig(file);
  if (!_config) {
    engine::Log("Orvex fail to get any config from file or code", kLog);
    return;
  }
  const std::string provider = _attribution ? _attribution->ProviderName() : std::string();
  const std::string version = std::string(kOrvexSdkVersion) + Lower(provider);
  engine::Log("init sdk with " + version, kLog);
  // Must come before the upload is built and "game_start" is queued, since both use _info.
  MakeStaticInfo();

  OrvexUploadSettings upload = _options.upload;
  upload.url = _uploadUrl;
  if (_uploadUrl.empty()) {
    const std::filesystem::path dir =
        _options.dataDir.empty() ? engine::PersistentDataPath() : _options.dataDir;
    upload.localFile = dir / kOrvexLocalLogFile;
    engine::Log("analytics upload is off; events are kept in " + upload.localFile.string(), kLog);
  }
  // Receives the address of _info, which is declared before _upload and therefore destroyed after
  // it. A null HTTP client goes with the local file.
  _upload = std::make_unique<OrvexUpload>(_uploadUrl.empty() ? nullptr : _http, std::move(upload), &_info);
  _upload->SetDebug(_config->debug);
  if (_device) _upload->SetNetworkCheck([device = _device] { return device->HasNetwork(); });

  if (_ad) _ad->InitAdapter(*_config);
  if (_attribution) _attribution->Start([this](const AttributionInfo& info) { OnAttribution(info); });
  Heartbeat();
  const OrvexParams start{{"model", _info.model}, {"band", _info.band}, {"version", version}};
  Queue("game_start", &start);
  // Set last, so Log calls made by the ad adapter or an attribution listener during start-up are
  // refused; "heartbeat" gets index 0 and "game_start" index 1.
  _started = true;
}

void Orvex::MakeStaticInfo() {
  _info = StaticInfo{};
  _info.gameName = _config->gameName;
  _info.pn = _options.packageName;
  _info.deviceid = _device ? _device->InstallId() : RandomInstallId();
  _info.sessionId = MakeSessionId(_info.deviceid, OrvexTimestamp(), RandomBelow(100));
  if (_device) {
    _info.model = _device->Model();
    _info.systemVersion = _device->SystemVersion();
  }
  // The condition groups as (no device, or device has a network), so a missing device port counts
  // as connected.
  _info.network = !_device || _device->HasNetwork() ? "wifi" : "none";
}

void Orvex::Tick() {
  if (!_started) return;
  const float delta = engine::Time().DeltaTime();
  _heartbeatIn -= delta;
  // At most one heartbeat is sent a frame; after a very long frame the overdue ones follow on the
  // next frames.
  if (_heartbeatIn <= 0) Heartbeat();
  _upload->Step(delta);
  if (_ad) _ad->UpdateAdapter();
}

void Orvex::Heartbeat() {
  const auto passTime = static_cast<int64_t>(engine::Time().Time());
  const OrvexParams params{{"passTime", std::to_string(passTime)}};
  Queue("heartbeat", &params);
  // The wait doubles while it is below 300: 10, 20, 40, 80, 160, 320, and then stays at 300. The
  // one step to 320 comes from testing before doubling.
  _heartbeatWait = _heartbeatWait < kMaxHeartbeatWait ? _heartbeatWait * 2 : kMaxHeartbeatWait;
  // Adding keeps the overshoot: a heartbeat 0.02 seconds late makes the next wait 9.98 instead of
  // 10, so delays do not pile up.
  _heartbeatIn += _heartbeatWait;
}

void Orvex::Dispose() {
  // Dropped before Stop, so a result delivered while stopping finds no listener to call.
  _listener = nullptr;
  if (_attribution) _attribution->Stop();
  if (_upload) _upload->Stop();
}

bool Orvex::Log(std::string_view eventName, const OrvexParams& params) {
  return _started && Queue(eventName, &params);
}

bool Orvex::Log(std::string_view eventName) { return _started && Queue(eventName, nullptr); }

void Orvex::Log(const std::string& eventName, const std::map<std::string, std::string>& param) {
  OrvexParams params(param.begin(), param.end());
  Log(std::string_view(eventName), params);
}

bool Orvex::Queue(std::string_view eventName, const OrvexParams* params) {
  if (!_upload) return false;
  // The index advances even when Enqueue refuses the event, so a full queue leaves a gap in the
  // numbering.
  return _upload->Enqueue(MakeOrvexLogItem(eventName, params, OrvexTimestamp(), _logIndex++));
}

// Until the result arrives a later listener replaces the earlier one, and an empty one clears it.
void Orvex::SetAttributionInfoListener(AttributionListener listener) {
  if (_listenerCalled) return;
  _listener = std::move(listener);
  if (_listener && _attributionInfo) {
    // The flag is set and the listener moved to a local before the call, so a listener that calls
    // this method again returns at the top and cannot replace the function being run.
    _listenerCalled = true;
    auto call = std::move(_listener);
    _listener = nullptr;
    call(*_attributionInfo);
  }
}

void Orvex::OnAttribution(const AttributionInfo& info) {
  // The first result stands for the run; later ones are ignored even if no listener has been
  // called yet.
  if (_attributionInfo) return;
  _attributionInfo = info;
  if (_listener && !_listenerCalled) {
    _listenerCalled = true;
    auto call = std::move(_listener);
    _listener = nullptr;
    call(info);
  }
}

void Orvex::DebugLog(std::string_view text) const {
  if (IsDebug()) engine::Log("OR:" + std::string(text), kLog);
}

// These objects refer to each other in a ring: Orvex takes OrvexAd, which takes the adapter port,
// and the adapter takes Orvex for its log events.
void BindOrvexServices(engine::Container& container) {
  container.Bind<OrvexAdAdapter>().As<IOrvexAdAdapter>();
  container.Bind<OrvexAd>().As<AdFacade>();
  container.Bind<Orvex>().As<IEventLog>();
  container.Bind<OrvexSdkAttribution>().As<ISdkAttribution>();
}

}  // namespace tessary
