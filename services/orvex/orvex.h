#pragma once
// The SDK object: one per run, bound in the start-up context (BindOrvexServices), so it is
// kept across scene loads and holds no process-wide state.
//
// [SECTION] Start-up (Initialize)
//  - Reads OrvexConfig.json. With none the SDK stays inactive for the run: no device
//    information, no ads, no attribution, nothing queued or sent.
//  - Otherwise: the debug switch; the device information; the ad adapter's Init; the
//    attribution request; the first "heartbeat"; "game_start"; started.
// [SECTION] Frame (Tick)
//  - The heartbeat clock, then the upload step (OrvexUpload), then the ad adapter's Update.
//    Heartbeats come at 0, 10, 30, 70, 150, 310, 630 game seconds, then every 300.
// [SECTION] Attribution
//  - A listener is called at most once a run: at once if the attribution is known when it is
//    set, else when it arrives. After that call neither a new listener nor a new result calls
//    anything. Dispose drops the listener and stops the request.
// [SECTION] What is sent
//  - The game's events and the SDK's own, each with the device entries; the install id (also
//    inside sessionId) is the only id: the advertising, vendor, user and Android ids are "".
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/di/container.h"
#include "engine/di/lifecycle.h"
#include "services/orvex/orvex_config.h"
#include "services/orvex/orvex_types.h"
#include "services/orvex/orvex_upload.h"
#include "services/service_ports.h"

namespace engine {
class HttpClient;
}  // namespace engine

namespace tessary {

class IOrvexAttribution;
class IOrvexDevice;
class OrvexAd;

inline constexpr std::string_view kOrvexSdkVersion = "v0.1.5-";
inline constexpr std::string_view kOrvexLocalLogFile = "analytics.jsonl";

// Where the SDK reads and writes; bind one to override the defaults.
struct OrvexOptions {
  std::filesystem::path configFile;  // empty: <streaming assets>/OrvexConfig.json
  std::filesystem::path dataDir;     // empty: the player's data folder (analytics.jsonl)
  std::string packageName = "tessary";
  OrvexUploadSettings upload;  // url and localFile are filled in from the settings
};

// UTC Unix seconds, 64-bit.
int64_t OrvexTimestamp();

class Orvex final : public IEventLog,
                    public engine::IInitializable,
                    public engine::ITickable,
                    public engine::IDisposable {
 public:
  using AttributionListener = std::function<void(const AttributionInfo&)>;

  Orvex();
  ~Orvex() override;

  void Inject(engine::Container& container);
  void Initialize() override;
  void Tick() override;
  void Dispose() override;

  // Queues an event; false when the SDK is inactive or the queue is full.
  bool Log(std::string_view eventName, const OrvexParams& params);
  // An event with no parameter map (its value is "{}").
  bool Log(std::string_view eventName);
  // The services' event log ("shop", ...): the pairs in key order.
  void Log(const std::string& eventName, const std::map<std::string, std::string>& param) override;

  void SetAttributionInfoListener(AttributionListener listener);
  // The device information; null while the SDK is inactive.
  const StaticInfo* GetStaticInfo() const { return _started ? &_info : nullptr; }

  bool IsStarted() const { return _started; }
  bool IsDebug() const { return _config && _config->debug; }
  // A debug line with the SDK's prefix, written only while the debug switch is on.
  void DebugLog(std::string_view text) const;
  // The events waiting in the queue.
  size_t Queued() const { return _upload ? _upload->Queued() : 0; }

 private:
  bool Queue(std::string_view eventName, const OrvexParams* params);
  void MakeStaticInfo();
  void Heartbeat();
  void OnAttribution(const AttributionInfo& info);

  engine::HttpClient* _http = nullptr;
  OrvexAd* _ad = nullptr;
  IOrvexDevice* _device = nullptr;
  IOrvexAttribution* _attribution = nullptr;
  OrvexOptions _options;
  std::string _uploadUrl;

  std::optional<OrvexConfig> _config;
  StaticInfo _info;
  std::unique_ptr<OrvexUpload> _upload;
  bool _started = false;
  int64_t _logIndex = 0;

  double _heartbeatIn = 0;    // game seconds to the next heartbeat
  double _heartbeatWait = 5;  // half the base interval of 10 s; doubled before use

  AttributionListener _listener;
  std::optional<AttributionInfo> _attributionInfo;
  bool _listenerCalled = false;
};

// Binds the SDK's run-wide objects in the start-up context: the ad adapter, OrvexAd (as the
// ad service's AdFacade), Orvex (as the services' IEventLog) and the cash-reward bridge's
// attribution source (ISdkAttribution).
void BindOrvexServices(engine::Container& container);

}  // namespace tessary
