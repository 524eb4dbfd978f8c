#pragma once
// What the host gives the cash-reward module: its start-up record and its UI side.
#include <string>

namespace tessary {

struct QoConfig;
struct CanShowResult;
class QoCallbackManager;

struct InitInfo {
  std::string gameId;
  std::string gameVersion;
  std::string deviceId;
  std::string channel;
};

// The host's UI side. The module calls it on the main thread; the references it passes stay
// valid while the module's object lives.
class QoUIInterface {
 public:
  virtual ~QoUIInterface() = default;
  virtual void OpenQo(const QoConfig& config, QoCallbackManager& qoCallbackManager) = 0;
  virtual void ShowCollectPanel(const std::string& name, const CanShowResult& result) = 0;
  virtual void CollectAdFinish(bool isSuccess) = 0;
  // Names the UI side in the "open qo for" log line.
  virtual std::string Name() const { return "UI side"; }
};

}  // namespace tessary
