#pragma once
// Device helpers: the advertising id read once at start ("" on every platform the game
// runs on: the device gives none), and the game's store page for the rate dialog, opened in
// the browser from the "store" section of services.json (not set: nothing opens, logged).
//
// A singleton of the game scene. Inject reads the device (engine::DeviceInfo) and the
// remote settings (RemoteSettings), both from the start-up context.
#include <string>

#include "engine/di/lifecycle.h"

namespace engine {
class Container;
class DeviceInfo;
}  // namespace engine

namespace tessary {

struct RemoteSettings;

class ToolController : public engine::IInitializable, public engine::IDisposable {
 public:
  void Inject(engine::Container& container);
  void Initialize() override { ADID = GetAdvertisingID(); }
  void Dispose() override {}

  std::string GetAdvertisingID() const;
  void OpenAppStoreForRate() { OpenAndroidRate(); }
  // True when the store page was handed to the browser.
  bool OpenAndroidRate();

  std::string ADID;

 private:
  engine::DeviceInfo* _device = nullptr;
  const RemoteSettings* _remote = nullptr;
};

// Constants of the makers' SDK; nothing reads them.
struct SDKConst {
  static constexpr const char* pid = "600204";
  static constexpr const char* channel_id = "32400";
};

}  // namespace tessary
