/*
 * Carries each outcome of the rule request to the next step until loadConfigFinish is called.
 * LoadConfig leads to OnReply when a text arrives and to FromCache when the request fails; a reply
 * that doesn't parse also goes to FromCache. From there the path ends in the completion or in
 * Retry, which schedules LoadConfig again or gives up. tryTimes bounds this loop. The callbacks
 * and the waiting routine capture the manager, so it must still exist when they run.
 */
#include "cashreward/qo_config_manager.h"

#include <sys/utsname.h>

#include <cstdlib>

#include "cashreward/qo_base.h"
#include "cashreward/qo_sdk.h"
#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/routine/frame_waits.h"

namespace tessary {

namespace {

constexpr size_t kMaxDeviceText = 64;

std::string Capped(std::string text) {
  if (text.size() > kMaxDeviceText) text.resize(kMaxDeviceText);
  return text;
}

// The locale the platform reports: "en_US.UTF-8" and the like.
std::string Locale() {
  // The order follows the POSIX precedence of these variables. One that is set but empty counts as
  // unset, and the next is tried.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return "";
}

// Takes the two characters after the underscore: "en_US.UTF-8" gives "US", while "C" or a text
// ending right after the underscore gives "".
std::string Country() {
  std::string locale = Locale();
  size_t under = locale.find('_');
  if (under == std::string::npos) return "";
  std::string country = locale.substr(under + 1, 2);
  return country.size() == 2 ? country : "";
}

std::string Language() {
  std::string locale = Locale();
  // With none of the separators present, find_first_of returns npos and substr keeps the whole
  // text, so "en" and "en_US" both give "en".
  std::string code = locale.substr(0, locale.find_first_of("_.@"));
  if (code == "zh")
    return locale.find("TW") != std::string::npos || locale.find("HK") != std::string::npos
               ? "ChineseTraditional"
               : "ChineseSimplified";
  static const std::pair<const char*, const char*> kNames[] = {
      {"en", "English"},    {"de", "German"},    {"fr", "French"},   {"es", "Spanish"}, {"it", "Italian"},
      {"pt", "Portuguese"}, {"ru", "Russian"},   {"ja", "Japanese"}, {"ko", "Korean"},  {"nl", "Dutch"},
      {"sv", "Swedish"},    {"pl", "Polish"},    {"tr", "Turkish"},  {"ar", "Arabic"},  {"th", "Thai"},
      {"vi", "Vietnamese"}, {"id", "Indonesian"}};
  for (auto& [c, name] : kNames)
    if (code == c) return name;
  return "Unknown";
}

// The parameters are taken by value because they are used after the suspension, when a temporary
// passed by the caller would be gone.
engine::Routine WaitThen(float seconds, std::function<void()> then) {
  co_await engine::WaitRealSeconds(seconds);
  then();
}

}  // namespace

QoConfigManager::QoConfigManager(QoSdk& host, Finish finish, InitInfo info)
    : mono(host),
      initInfo(std::move(info)),
      loadConfigFinish(std::move(finish)),
      tryTimes(host.Settings().tryTimes) {}

std::string QoConfigManager::RequestBody() const {
  struct utsname system {};
  uname(&system);
  nlohmann::ordered_json body;
  body["device_id"] = initInfo.deviceId;
  body["isVPN"] = "false";
  body["timezone"] = QoBase::GetTimeZone();
  body["channel"] = initInfo.channel;
  auto& device = body["device_info"] = nlohmann::ordered_json::object();
  device["country"] = Country();
  device["language"] = Language();
  device["brand"] = "";
  device["model"] = Capped(system.machine);
  device["system"] = "android";
  device["system_ver"] = Capped(std::string(system.sysname) + " " + system.release);
  // Adding a member to an ordered_json can move the earlier ones, so device has to be complete
  // before this line and must not be used after it.
  auto& package = body["package_info"] = nlohmann::ordered_json::object();
  package["pn"] = mono.Settings().packageId;
  package["game_version"] = initInfo.gameVersion;
  package["game_id"] = initInfo.gameId;
  body["sdk_version"] = QoSdk::QO_SDK_VERSION;
  body["timestamp"] = std::to_string(QoBase::ToTimestamp(engine::Wall().NowUnixSeconds()) * 1000);
  return QoBase::JsonText(body);
}

void QoConfigManager::LoadConfig() {
  if (!mono.Http()) return;
  std::string body = RequestBody();
  QoBase::Log("read to send " + QoSdk::RUlE_URL + " " + body);
  QoBase::HttpPostJson(
      *mono.Http(), _http, QoSdk::RUlE_URL, body, &mono.Settings().secret,
      [this](std::string text) { OnReply(text); },
      [this](int64_t code, std::string message) {
        QoBase::Log("load http config error" + std::to_string(code) + " " + message);
        FromCache();
      },
      mono.Settings().ruleTimeout);
}

// The raw text is saved, and only after it has parsed, so FromCache can read it back with the same
// Parse. A value handed to the completion means only that the text parsed; IsOK tells whether its
// code is zero.
void QoConfigManager::OnReply(const std::string& text) {
  auto config = QoConfig::Parse(text);
  if (!config) return FromCache();
  QoBase::Log("save config to file " + fileName);
  QoBase::SaveFile(fileName, text);
  loadConfigFinish(std::move(config));
}

void QoConfigManager::FromCache() {
  QoBase::Log("load config from file " + fileName);
  auto text = QoBase::LoadFile(fileName);
  if (!text) {
    QoBase::Log("load from file error");
    return Retry();
  }
  auto config = QoConfig::Parse(*text);
  if (!config) {
    QoBase::Log("parse file error");
    return Retry();
  }
  QoBase::Log("load from file success");
  loadConfigFinish(std::move(config));
}

void QoConfigManager::Retry() {
  // The request that just failed is counted first. Starting from 3, the count goes to 2, 1 and 0,
  // and the last stops the loop, so three requests are sent in all.
  tryTimes -= 1;
  auto wait = mono.Settings().retryWait;
  QoBase::Log("wait " + std::to_string(wait.count() / 1000) + " seconds and try again. try times " +
              std::to_string(tryTimes));
  if (tryTimes >= 1) {
    mono.StartRoutine(WaitThen(static_cast<float>(wait.count()) / 1000.0f, [this] { LoadConfig(); }));
    return;
  }
  QoBase::Log("load config fail with try all times");
  engine::LogWarning("the cash-reward rules could not be loaded; cash rewards are off for this run", "QoSdk");
  loadConfigFinish(std::nullopt);
}

}  // namespace tessary
