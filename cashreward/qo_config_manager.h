#pragma once
// Loads the rule configuration once per run: a signed POST of the rule request; a reply that
// parses is cached in "qo_config.dat" and ends the sequence; otherwise the cached reply is
// used; otherwise, while tries remain, it waits and asks again; at the end the completion
// gets the configuration or none.
#include <functional>
#include <optional>
#include <string>

#include "cashreward/qo_config.h"
#include "cashreward/qo_ui_interface.h"
#include "engine/net/http_request_handle.h"

namespace tessary {

class QoSdk;

class QoConfigManager {
 public:
  using Finish = std::function<void(std::optional<QoConfig>)>;

  QoConfigManager(QoSdk& mono, Finish loadConfigFinish, InitInfo initInfo);
  void Init() { LoadConfig(); }
  void LoadConfig();
  // The rule request body for the current time.
  std::string RequestBody() const;
  int TriesLeft() const { return tryTimes; }

  static inline const std::string fileName = "qo_config.dat";

 private:
  void OnReply(const std::string& text);
  void FromCache();
  void Retry();

  QoSdk& mono;
  InitInfo initInfo;
  Finish loadConfigFinish;
  int tryTimes;
  engine::HttpOwner _http;
};

}  // namespace tessary
