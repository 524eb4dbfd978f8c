#pragma once
// Where the cash-reward module talks to and how long it waits. The server address and the
// signing secret come from the remote settings ("cashReward" in services.json: serverUrl and
// secretFile); without them the feature stays closed and sends nothing.
#include <chrono>
#include <string>
#include <string_view>

#include "framework/secret.h"

namespace tessary {

struct CashRewardSettings;

struct QoSettings {
  bool enabled = false;
  std::string serverUrl;  // https, or http to loopback; no trailing "/"
  Secret secret;          // appended to a request body before hashing
  std::string packageId = "org.tessary.game";
  bool debug = false;  // the module's "qo:" debug lines
  std::chrono::milliseconds ruleTimeout = std::chrono::seconds(15);
  std::chrono::milliseconds reviewTimeout = std::chrono::seconds(15);
  std::chrono::milliseconds timeTimeout = std::chrono::seconds(5);
  std::chrono::milliseconds retryWait = std::chrono::seconds(10);  // between rule requests
  int tryTimes = 3;                                                // rule requests per run

  // Open when the section is on, its URL allowed and its secret present; otherwise closed,
  // and `why` (when given) says which, without a byte of the secret.
  static QoSettings FromRemote(const CashRewardSettings& remote, std::string* why = nullptr);
  // The server address followed by a path ("/v1/rule/get").
  std::string Url(std::string_view path) const { return serverUrl + std::string(path); }
};

}  // namespace tessary
