#pragma once
// The entry of the cash-reward module: a behaviour the app puts on one object of the
// start-up scene; it keeps that object across scene loads. The host talks to the module only
// through its static operations, its UI side (QoUIInterface) and two callbacks.
//
// [SECTION] Rules
//  - Inject takes the run's HttpClient and Preferences and the settings (QoSettings when
//    bound, else the "cashReward" part of RemoteSettings). Closed settings: one log line at
//    creation, and the module sends nothing for the run.
//  - A second object destroys itself at creation. Static calls made while no object exists,
//    or that need a UI side none registered, log one line and do nothing.
//  - Init acts once; the configuration loads once per run; the feature, once open, stays
//    open. Nothing is thrown to the host.
//
//   auto* node = world.CreateNode("QoSdk");
//   node->AddComponent<QoSdk>();                 // injected and awoken with its scene
//   QoSdk::SetQoUIInterface(&bridge);
//   QoSdk::Init({gameName, version, deviceId, network});
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "cashreward/qo_config.h"
#include "cashreward/qo_settings.h"
#include "cashreward/qo_ui_interface.h"
#include "engine/scene/behaviour.h"

namespace engine {
class HttpClient;
namespace store {
class Preferences;
}
}  // namespace engine

namespace tessary {

class QoAchievementManager;
class QoCallbackManager;
class QoConfigManager;
class QoPopManager;

class QoSdk : public engine::Behaviour {
 public:
  using ShowRewardAd = std::function<void(const std::string& eventName)>;
  using CollectLog =
      std::function<void(const std::string& eventName, const std::map<std::string, std::string>& param)>;

  static inline const std::string LEVEL_ACHIEVEMENT = "level_up";
  static inline const std::string MISSION_COMPLETE = "mission_complete";
  static inline const std::string QO_SDK_VERSION = "0.0.1";
  // The three endpoints; set from the settings when the object is created.
  static std::string RUlE_URL;
  static std::string CASH_URL;
  static std::string TIME_UTL;

  QoSdk();
  ~QoSdk() override;

  bool debug = false;  // copied into QoBase at creation (settings can switch it on too)

  void Inject(engine::Container& container) override;

  static void SetShowAdDelegate(ShowRewardAd callback);
  static void SetCollectLogDelegate(CollectLog callback);
  static void SetQoUIInterface(QoUIInterface* ui);
  static void Init(const InitInfo& info);
  static void ShowCollectWithEvent(const std::string& name);
  static void CollectAdFinish(bool isSuccess);
  static bool HasQo();
  static QoAchievementManager* GetAchievementManager();
  static InitInfo GetInitInfo();
  static void UploadLog(const std::string& eventName, const std::map<std::string, std::string>& param);
  // The one live object, or null.
  static QoSdk* Instance();

  void TryToPlayAd(const std::string& eventName);

  // For the module's own parts.
  const QoSettings& Settings() const { return _settings; }
  engine::HttpClient* Http() const { return _http; }
  const InitInfo& Info() const { return initInfo; }
  const std::optional<QoConfig>& Config() const { return qoConfig; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void InnerInit(const InitInfo& info);
  void LoadConfigFinish(std::optional<QoConfig> config);
  void OpenQo();

  QoSettings _settings;
  engine::HttpClient* _http = nullptr;
  engine::store::Preferences* _prefs = nullptr;

  InitInfo initInfo;
  std::optional<QoConfig> qoConfig;
  bool hasInit = false;
  ShowRewardAd showRewardAdDelegate;
  CollectLog collectLog;
  std::unique_ptr<QoCallbackManager> qoCallbackManager;
  std::unique_ptr<QoAchievementManager> achievementManager;
  std::unique_ptr<QoPopManager> qoPopManager;
  std::unique_ptr<QoConfigManager> configManager;
  QoUIInterface* qoUIInterface = nullptr;
};

}  // namespace tessary
