/*
 * Holds the one live cash-reward object and routes the host's static calls to it. Inject chooses
 * the settings, Awake claims the instance and builds the managers, and Init starts loading the
 * configuration. When that arrives with code 0 and a UI side is registered, the feature opens and
 * events can lead to offers. File-level state records the live object and whether the feature is
 * open, and OnDestroy resets both, so a later object starts closed.
 */
#include "cashreward/qo_sdk.h"

#include "cashreward/qo_achievement_manager.h"
#include "cashreward/qo_base.h"
#include "cashreward/qo_callback_manager.h"
#include "cashreward/qo_config_manager.h"
#include "cashreward/qo_pop_manager.h"
#include "cashreward/qo_store.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/net/http_client.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/store/preferences.h"
#include "framework/remote_settings.h"

namespace tessary {

namespace {

constexpr const char* kContext = "QoSdk";

QoSdk* g_instance = nullptr;
// Set in OpenQo and cleared only when the live object is destroyed. It gates the offer and ad
// calls, which return without a log line while it is false.
bool g_hasQo = false;

// The live object, or null after one line naming the call that came too early.
QoSdk* Live(const char* operation) {
  if (!g_instance)
    engine::LogWarning(std::string(operation) + " before the cash-reward object exists; skipped", kContext);
  return g_instance;
}

}  // namespace

// Empty until Awake fills them from the settings, so they are of no use before an object exists.
std::string QoSdk::RUlE_URL;
std::string QoSdk::CASH_URL;
std::string QoSdk::TIME_UTL;

QoSdk::QoSdk() = default;
QoSdk::~QoSdk() = default;

// Bound QoSettings win over RemoteSettings. The remote branch returns early because it logs its
// own reason, and falling through would report the closed state twice.
void QoSdk::Inject(engine::Container& container) {
  _http = container.Resolve<engine::HttpClient>();
  _prefs = container.Resolve<engine::store::Preferences>();
  if (auto* settings = container.TryResolve<QoSettings>()) {
    _settings = *settings;
  } else if (auto* remote = container.TryResolve<RemoteSettings>()) {
    std::string why;
    _settings = QoSettings::FromRemote(remote->cashReward, &why);
    if (!_settings.enabled) engine::Log("cash rewards are off: " + why, kContext);
    return;
  }
  if (!_settings.enabled) engine::Log("cash rewards are off: no cash-reward server is set", kContext);
}

void QoSdk::Awake() {
  // A duplicate leaves before it touches the store binding, the endpoints or the instance pointer,
  // all of which belong to the first object.
  if (g_instance && g_instance != this) {
    QoBase::Log("qo:object exists!");
    GetNode().Destroy();
    return;
  }
  GetWorld().DontDestroyOnLoad(GetNode());
  g_instance = this;
  QoBase::SetDebug(debug || _settings.debug);
  RUlE_URL = _settings.Url("/v1/rule/get");
  CASH_URL = _settings.Url("/v1/cash/review");
  TIME_UTL = _settings.Url("/timestamp");
  if (!_prefs) engine::LogError("no preferences to keep the cash balance in; cash rewards are off", kContext);
  // Cleared before the managers are built and before InnerInit tests it, so a missing client or
  // store closes the module in the same way as closed settings.
  if (!_http || !_prefs) _settings.enabled = false;
  QoStore::Bind(_prefs);
  qoCallbackManager = std::make_unique<QoCallbackManager>(*this);
  achievementManager = std::make_unique<QoAchievementManager>(*this);
}

void QoSdk::OnDestroy() {
  // A duplicate that destroyed itself in Awake also comes through here and must not tear down the
  // live object's state.
  if (g_instance != this) return;
  // The requests end with their owners, before the store goes.
  configManager.reset();
  achievementManager.reset();
  qoCallbackManager.reset();
  QoStore::Bind(nullptr);
  g_instance = nullptr;
  g_hasQo = false;
}

QoSdk* QoSdk::Instance() { return g_instance; }

// The callback is kept in the live object, so one set before the object exists is dropped and has
// to be set again afterwards.
void QoSdk::SetShowAdDelegate(ShowRewardAd callback) {
  if (auto* sdk = Live("SetShowAdDelegate")) sdk->showRewardAdDelegate = std::move(callback);
}

void QoSdk::SetCollectLogDelegate(CollectLog callback) {
  if (auto* sdk = Live("SetCollectLogDelegate")) sdk->collectLog = std::move(callback);
}

void QoSdk::SetQoUIInterface(QoUIInterface* ui) {
  auto* sdk = Live("SetQoUIInterface");
  if (!sdk) return;
  QoBase::Log("set UI interface");
  // The pointer is not owned, so the UI side must outlive the calls the module makes to it.
  sdk->qoUIInterface = ui;
}

void QoSdk::Init(const InitInfo& info) {
  if (auto* sdk = Live("Init")) sdk->InnerInit(info);
}

void QoSdk::InnerInit(const InitInfo& info) {
  if (hasInit) return;
  initInfo = info;
  QoBase::Log("qo:init the sdk object!");
  // Set before the enabled check, so Init acts once even when closed, and the info stays readable
  // through GetInitInfo.
  hasInit = true;
  if (!_settings.enabled) return;  // closed: no request this run
  configManager = std::make_unique<QoConfigManager>(
      *this, [this](std::optional<QoConfig> config) { LoadConfigFinish(std::move(config)); }, initInfo);
  configManager->Init();
}

void QoSdk::LoadConfigFinish(std::optional<QoConfig> config) {
  // Without a configuration nothing is uploaded, not even a qo_open event with "0". That event is
  // kept for a configuration that did arrive, whatever its code.
  if (!config) return;
  qoConfig = std::move(config);
  UploadLog("qo_open", {{"is_open", qoConfig->code == 0 ? "1" : "0"}});
  if (qoConfig->code != 0) return;
  // Checked only when the configuration arrives, so the UI side must be registered by then. A
  // later registration does not open the feature, because Init will not load again.
  if (!qoUIInterface) {
    engine::LogWarning("the rules arrived but no UI side is registered; cash rewards stay off", kContext);
    return;
  }
  OpenQo();
  nlohmann::ordered_json all = nlohmann::ordered_json::object();
  for (auto& [key, value] : achievementManager->GetAllAchievement()) all[key] = value;
  UploadLog("qo_status", {{"archieves", QoBase::JsonText(all)}});
}

void QoSdk::OpenQo() {
  engine::Log("open qo for " + qoUIInterface->Name(), kContext);
  engine::Log("config " + qoConfig->configVersion, kContext);
  engine::Log("callbacks QoCallbackManager", kContext);
  // Set before the UI is called, so HasQo is already true inside its OpenQo. The pop manager comes
  // after that call, so an event reported from within it is silently ignored.
  g_hasQo = true;
  qoUIInterface->OpenQo(*qoConfig, *qoCallbackManager);
  qoPopManager = std::make_unique<QoPopManager>(*qoConfig);
}

void QoSdk::ShowCollectWithEvent(const std::string& name) {
  auto* sdk = Live("ShowCollectWithEvent");
  if (!sdk || !g_hasQo || !sdk->qoPopManager || !sdk->qoUIInterface) return;
  // Asking is not a free query: a decision may draw a random number or move an interval's
  // cool-down, so it is made once per reported event.
  CanShowResult result = sdk->qoPopManager->CanShow(name);
  if (result.canShow)
    sdk->qoUIInterface->ShowCollectPanel(name, result);
  else
    QoBase::Log("event " + name + " can't show as the poprule block.besause " + result.reason);
}

void QoSdk::CollectAdFinish(bool isSuccess) {
  auto* sdk = Live("CollectAdFinish");
  if (!sdk || !g_hasQo) return;
  if (isSuccess) {
    // Both ad counters go into one batch, which is committed before Save and closed before the UI
    // is told. The UI can therefore credit cash from inside CollectAdFinish. A failed ad changes
    // no counter but is still reported.
    auto batch = QoStore::BeginBatch();
    sdk->achievementManager->AddAchievement(QoAchievementManager::SHOW_AD_NUMBER, 1)
        .AddAchievement(QoAchievementManager::TODAY_SHOW_AD_NUMBER, 1);
    batch.Commit();
    sdk->achievementManager->Save();
  }
  if (sdk->qoUIInterface) sdk->qoUIInterface->CollectAdFinish(isSuccess);
}

bool QoSdk::HasQo() { return g_hasQo; }

QoAchievementManager* QoSdk::GetAchievementManager() {
  // Gives null without a log line when no object exists, unlike the operations that go through
  // Live.
  return g_instance ? g_instance->achievementManager.get() : nullptr;
}

InitInfo QoSdk::GetInitInfo() {
  auto* sdk = Live("GetInitInfo");
  return sdk ? sdk->initInfo : InitInfo{};
}

void QoSdk::UploadLog(const std::string& eventName, const std::map<std::string, std::string>& param) {
  auto* sdk = Live("UploadLog");
  if (!sdk) return;
  // The JSON text serves only the debug line, so it is not built otherwise. The host's callback
  // gets the original map either way.
  if (QoBase::Debug()) {
    nlohmann::ordered_json text = nlohmann::ordered_json::object();
    for (auto& [key, value] : param) text[key] = value;
    QoBase::Log("upload log:" + eventName + " " + QoBase::JsonText(text));
  }
  if (sdk->collectLog) sdk->collectLog(eventName, param);
}

void QoSdk::TryToPlayAd(const std::string& eventName) {
  if (showRewardAdDelegate) showRewardAdDelegate(eventName);
}

}  // namespace tessary
